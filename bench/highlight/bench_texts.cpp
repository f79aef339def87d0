/*
 * Builds benchmark input in memory by appending whole records or chunks until the requested size
 * is reached. The JSON text varies from record to record through a seeded generator, while the
 * Dart text repeats one fixed chunk. Neither is cut to length, so results run slightly over the
 * size asked for.
 */
#include "bench_texts.h"

#include <random>

namespace bench_texts {

std::string largeJson(std::size_t bytes)
{
    // The fixed seed gives the same text on every run of a build, so timings from separate runs
    // stay comparable.
    std::mt19937 rng(42);
    std::string s = "[\n";
    // The size is tested before each record, so the last one is always complete. With bytes at 2
    // or less no record is added and the result is still a valid empty array.
    for (int i = 0; s.size() < bytes; ++i) {
        // The separator goes before every record but the first, which leaves no trailing comma.
        s += i ? ",\n" : "";
        s += "  {\n    \"id\": " + std::to_string(i) + ",\n    \"guid\": \"" + std::to_string(rng()) + "-" +
             std::to_string(rng()) + "\",\n    \"isActive\": " + (rng() % 2 ? "true" : "false") +
             ",\n    \"balance\": " + std::to_string(rng() % 100000) + "." + std::to_string(rng() % 100) +
             ",\n    \"ratio\": -1.5e-" + std::to_string(rng() % 9) + ",\n    \"name\": \"Name \\\"" +
             std::to_string(i) +
             "\\\" \\u00e9\",\n    \"about\": \"Lorem ipsum dolor sit amet, consectetur adipiscing elit\\n\",\n"
             "    \"tags\": [\"alpha\", \"beta\", \"gamma\"],\n    \"friends\": [{\"id\": 0, \"name\": null}, "
             "{\"id\": 1, \"name\": \"Bo\"}]\n  }";
    }
    return s + "\n]\n";
}

std::string largeDart(std::size_t bytes)
{
    const std::string chunk =
        "/// A user of the service.\n///\n/// See [Account] for more TODO: link.\nclass User extends Base<String?> "
        "implements Comparable<User> {\n  int? id;\n  String? name;\n  List<Address>? addresses;\n\n"
        "  User({this.id, this.name, this.addresses});\n\n  User.fromJson(Map<String, dynamic> json) {\n"
        "    id = json['id'];\n    name = json['name']?.toString();\n    if (json['addresses'] != null) {\n"
        "      addresses = (json['addresses'] as List).map((e) => Address.fromJson(e)).toList();\n    }\n  }\n\n"
        "  @override\n  int compareTo(User other) => (id ?? 0) - (other.id ?? 0);\n\n"
        "  /* Block comment with FIXME: note */\n  String describe() => 'User $id: ${name ?? \"none\"} "
        "(${addresses?.length ?? 0})';\n  static const pattern = r'^\\d+$';\n  final text = '''\n"
        "multi-line $name\n''';\n  double ratio = 1.5e-3 + 0x1F;\n}\n\n"
        "        Container(\n          height: 100.0,\n          width: 200.0,\n          decoration: BoxDecoration(\n"
        "            color: Colors.blue,\n            borderRadius: BorderRadius.circular(20.0),\n"
        "          ),\n        ),\n";
    // Whole chunks only, so the text never ends inside a string or comment; zero bytes gives an
    // empty text.
    std::string s;
    while (s.size() < bytes) s += chunk;
    return s;
}

}  // namespace bench_texts
