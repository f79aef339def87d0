/*
 * Builds labelled JSON and Dart texts for exercising a syntax highlighter, from fixed literals and
 * from seeded random generators. Random JSON grows by mutual recursion between a value function
 * and the object and array functions, which pass a depth along to keep the result finite; token
 * soup strings fragments together with no regard for grammar. The two sample functions list their
 * literals first and then append generated texts, the random ones drawn from one local generator
 * passed by reference. Those draws are chained, so changing a loop count or a fragment list also
 * changes the random texts that come after it.
 */
#include "corpus.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace highlight_corpus {
namespace {

using highlight::Language;

// The upper bound is inclusive, hence size() - 1; on an empty list that would wrap to the largest
// size_t, so items must hold at least one entry. The result is a copy, which lets callers pass a
// temporary list.
std::string pick(std::mt19937& rng, const std::vector<std::string>& items)
{
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

// Gives 0 to n - 1, so roll(rng, 3) is non-zero two times in three. n must be at least 1.
int roll(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

const std::vector<std::string> kJsonStrings = {
    "\"plain\"",           "\"\"",
    "\"esc \\\" quote\"",  "\"back\\\\slash\"",
    "\"line\\nbreak\\t\"", "\"\\u00e9\\uD83D\\uDE00\"",
    "\"é中文😀\"",          "\"with // and /* inside */\"",
    "\"TODO: not a tag\"", "\"trailing\\\\\"",
    "\"a\u2028b\"",        "\"\\/\\b\\f\\r\"",
};
// Mixes proper JSON numbers with near misses such as 01, +1, .5 and 1e. jsonValue draws from this
// list whether or not allowBroken is set, so that flag governs structure and stray tokens, not how
// numbers are spelled.
const std::vector<std::string> kJsonNumbers = {
    "0",     "-0",   "1",        "42",      "-17",    "3.14", "-0.5",
    "1e10",  "1E-7", "6.02e+23", "-1.5E+3", "0.0001", "1.",   "-.5",
    ".5",    "01",   "+1",       "0x1F",    "1e",     "2.e5", "123456789012345678901234567890",
    "1_000",
};
// Used where a value is expected or just before an object's closing brace. Some entries also
// change how the text after them reads: an unterminated quote or a line comment can take in the
// brackets that follow.
const std::vector<std::string> kJsonBroken = {
    "truex", "nul", "NaN", "Infinity",           "undefined",           "'single'",       "@", "#", "\\", "]", "}",
    ":",     ",,",  "/ x", "// comment TODO: x", "/* block NOTE: y */", "\"unterminated", "é", "{", "[",
};

std::string jsonValue(std::mt19937& rng, int depth, bool allowBroken);

// Keys are drawn independently, so one object may hold the same key twice. Broken pieces enter
// through a member's value or after the last member.
std::string jsonObject(std::mt19937& rng, int depth, bool allowBroken)
{
    std::string s = "{";
    // Up to depth 4 an object gets 0 to 4 members; deeper down it gets 0 or 1, which stops the
    // branching and keeps the text from growing out of hand.
    const int n = roll(rng, depth > 4 ? 2 : 5);
    for (int i = 0; i < n; ++i) {
        if (i) s += roll(rng, 2) ? ",\n" : ", ";
        s += pick(rng, kJsonStrings) + (roll(rng, 3) ? ": " : ":") + jsonValue(rng, depth + 1, allowBroken);
    }
    // With allowBroken set, about one object in six ends in a piece with no comma before it. With
    // the flag off, the short-circuit means no number is drawn here at all.
    if (allowBroken && roll(rng, 6) == 0) s += pick(rng, kJsonBroken);
    return s + "}";
}

std::string jsonArray(std::mt19937& rng, int depth, bool allowBroken)
{
    std::string s = "[";
    const int n = roll(rng, depth > 4 ? 2 : 6);
    for (int i = 0; i < n; ++i) {
        if (i) s += roll(rng, 2) ? ",\n  " : ",";
        s += jsonValue(rng, depth + 1, allowBroken);
    }
    return s + "]";
}

std::string jsonValue(std::mt19937& rng, int depth, bool allowBroken)
{
    // allowBroken widens the roll from 0-6 to 0-7, and only a 7 reaches the default branch, so
    // stray tokens are never picked while it is off.
    const int kind = roll(rng, allowBroken ? 8 : 7);
    // Ends the recursion. Kinds 0 and 1 are the only ones that recurse, so from depth 9 on they
    // turn into a plain 1; without this the number of levels would be left to chance.
    if (depth > 8 && kind < 2) return "1";
    switch (kind) {
        case 0:
            return jsonObject(rng, depth, allowBroken);
        case 1:
            return jsonArray(rng, depth, allowBroken);
        case 2:
            return pick(rng, kJsonStrings);
        case 3:
            return pick(rng, kJsonNumbers);
        case 4:
            return pick(rng, {"true", "false", "null"});
        case 5:
            return roll(rng, 2) ? "{}" : "[]";
        // Draws from the same list as case 3, so numbers come up twice as often as strings: 2
        // rolls in 7, or 2 in 8 with allowBroken.
        case 6:
            return pick(rng, kJsonNumbers);
        default:
            return pick(rng, kJsonBroken);
    }
}

// Nothing is put between fragments, so neighbours can merge into tokens that no single entry
// holds: "1", "e" and "9" in a row read as 1e9. count is a number of fragments, not bytes.
std::string soup(std::mt19937& rng, const std::vector<std::string>& fragments, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) s += pick(rng, fragments);
    return s;
}

// Besides whole tokens the list has their halves: "/" and "*" may meet to open or close a comment,
// and "\r" may meet "\n" to form a single line end.
const std::vector<std::string> kJsonSoup = {
    "{", "}", "[",      "]",    ":",   ",",       "\"",    "\\", "\\\"", "\"k\"", "true", "false", "null", "truex",
    "-", ".", "1",      "0x1F", "1e5", "-1.5E+3", "//",    "/*", "*/",   "TODO:", "\n",   "\r\n",  "\r",   " ",
    "é", "😀", "\u2028", "abc",  "_",   "e",       "NOTE:", "*",  "/",    "  ",    "\t",   "9",
};

// Quotes come in plain, triple and raw forms, and a lone "r" can land before a quote and make it
// raw. With "${", "{" and "}" in the list, interpolations open, nest and close at random points.
const std::vector<std::string> kDartSoup = {
    "'",      "\"",    "'''",        "\"\"\"",   "r'",         "r\"",       "r'''", "r\"\"\"", "${",
    "}",      "{",     "$",          "$x",       "$_a1",       "\\",        "\\'",  "\\$",     "/*",
    "*/",     "/**",   "/**/",       "///",      "//",         "\n",        "\r\n", "\r",      " ",
    "class ", "class", "interface ", "extends ", "implements", ".",         "-",    "0x1F",    "1",
    "2.5",    "e5",    "@override",  "@",        "String",     "String?",   "int?", "print",   "_print",
    "this",   "TODO:", "FIXME:",     "=>",       "(",          ")",         "<",    ">",       ",",
    ";",      "é",     "😀",          "\u2028",   "null",       "true",      "abc",  "r",       "x.class",
    "0",      "_",     "?",          "*",        "/",          ":",         "\t",   "new",     "super",
    "is",     "1x",    "Function",   "dynamic",  "List<int>",  "a.extends", "  ",
};

std::string fmt(double v)
{
    double c = std::ceil(v);
    char buf[64];
    // std::ceil(-0.4) is negative zero, which compares equal to 0, so only the sign bit tells it
    // from plain zero. Values between -1 and 0 come out as -0.0 here.
    if (c == 0 && std::signbit(c)) return "-0.0";
    std::snprintf(buf, sizeof buf, "%.1f", c);
    return buf;
}

}  // namespace

std::string generatedClass(const std::string& n, int variant)
{
    // Variants 4 to 7 repeat 0 to 3. A negative remainder matches no case and gets the default
    // shape.
    switch (variant % 4) {
        case 0:
            return "class " + n + " {\nint? id;String? name;\n\n" + n + "({this.id,this.name,});\n\n" + n +
                   ".fromJson(Map<String, dynamic> json) {\nid = json['id'];\nname = json['name']?.toString();\n}\n\n"
                   "Map<String, dynamic> toJson() {\nreturn {\n'id' : id,\n'name' : name,\n};\n}\n}\n    ";
        case 1:
            return "class " + n + " {\nList<List<" + n + "Value>?>? value;\n\n" + n + "({this.value});\n\n" + n +
                   ".fromJson(List<dynamic> json) {\nvalue = json.map((e) => (e as List).map((e) => " + n +
                   "Value.fromJson(e)).toList()).toList();\n}\n\nList<dynamic>? toJson() {\nreturn value?.map((e) => "
                   "e.map((e) => e.toJson()).toList()).toList();\n}\n}\n    ";
        case 2:
            return "class " + n + " {\ndouble? price;bool? ok;dynamic note;List<String>? labels;" + n +
                   "Owner? owner;\n\n" + n + "({this.price,this.ok,this.note,this.labels,this.owner,});\n\n" + n +
                   ".fromJson(Map<String, dynamic> json) {\nprice = json['price']?.toDouble();\nok = json['ok'];\n"
                   "note = json['note'];\nif (json['labels'] != null) {\n labels = (json['labels'] as List)"
                   ".map<String>((e) => e.toString()).toList(); \n}\nowner = json['owner'] != null ?  " +
                   n +
                   "Owner.fromJson(json['owner']) : null;\n}\n\nMap<String, dynamic> toJson() {\nreturn {\n"
                   "'price' : price,\n'ok' : ok,\n'note' : note,\n'labels' : labels,\n'owner' : owner?.toJson(),\n};"
                   "\n}\n}\n    ";
        default:
            // Formatted output, as the panel shows it.
            return "class " + n + " {\n  int? userName;\n  List<dynamic>? any;\n\n  " + n +
                   "({\n    this.userName,\n    this.any,\n  });\n\n  " + n +
                   ".fromJson(Map<String, dynamic> json) {\n    userName = json['user_name'];\n    any = "
                   "json['any'] as List;\n  }\n\n  Map<String, dynamic> toJson() {\n    return {\n      'user_name': "
                   "userName,\n      'any': any,\n    };\n  }\n}\n";
    }
}

// The arguments are not printed in parameter order: dx and dy go into the offset ahead of blur and
// spread. With seven doubles in a row, the compiler cannot catch a swapped pair.
std::string containerCode(double h, double w, double r, double blur, double spread, double dx, double dy)
{
    return "        Container(\n          height: " + fmt(h) + ",\n          width: " + fmt(w) +
           ",\n          decoration: BoxDecoration(\n            color: Colors.blue,\n            borderRadius: "
           "BorderRadius.circular(" +
           fmt(r) +
           "),\n            boxShadow: [\n              BoxShadow(\n                color: Colors.grey,\n"
           "                offset: Offset(" +
           fmt(dx) + ", " + fmt(dy) + "),\n                blurRadius: " + fmt(blur) +
           ",\n                spreadRadius: " + fmt(spread) +
           ",\n              )\n            ]\n          ),\n        ),\n      ";
}

std::vector<Sample> jsonSamples()
{
    std::vector<Sample> out = {
        {"empty", Language::Json, ""},
        {"empty containers", Language::Json, "{}\n[]\n{ }\n[ ]\n[[],{},[{}]]"},
        {"first sample", Language::Json, "{\n  \"id\": 0,\n  \"name\": \"Korvane\"\n}"},
        {"escapes", Language::Json,
         "{\"a\\\"b\": \"c\\\\\", \"u\": \"\\u00e9\\uD83D\\uDE00\", \"n\": \"x\\ny\\tz\\/\"}"},
        {"unicode", Language::Json, "{\"é中\": \"😀 \u2028 ok\", \"k😀\": [\"ß\"]}"},
        {"numbers", Language::Json,
         "[0, -0, 1, -1, 1.5, -1.5, 1e5, 1E5, 1e+5, 1e-5, -1.25E-10, 0.000, 10.0e0, 1., .5, -.5, 01, +1, 0x1F, "
         "0X1f, 1e, 2.e3, 9007199254740993, 1_0, 1.2.3]"},
        {"literals", Language::Json, "[true, false, null, True, NULL, truex, xtrue, 1true, true1, -true]"},
        {"deep nesting", Language::Json, std::string(200, '[') + "1" + std::string(200, ']')},
        {"deep objects", Language::Json,
         [] {
             // Wraps a null in 60 nested objects with keys k0 to k59. The closing loop must run as
             // often as the opening one to keep the braces balanced.
             std::string s;
             for (int i = 0; i < 60; ++i) s += "{\"k" + std::to_string(i) + "\": ";
             s += "null";
             for (int i = 0; i < 60; ++i) s += "}";
             return s;
         }()},
        {"comments", Language::Json,
         "// TODO: top\n{\n  // key comment NOTE: x\n  \"a\": 1, /* BUG: here */ \"b\": [1, // c\n 2]\n}\n/* open"},
        {"invalid", Language::Json, "{\"a\" \"b\"}\n{\"a\": 1: 2}\n[\"a\": 1]\n{1: 2}\n{true}\n{a: b}\n'x'\n"},
        {"unterminated string", Language::Json, "{\"a\": \"open\n\"b\": 2}\n[\"x"},
        {"unterminated key", Language::Json, "{\"open\n: 1}"},
        {"crlf and cr", Language::Json, "{\r\n  \"a\": 1, // c\r\n  \"b\": \"x\"\r}\r"},
        {"line separator", Language::Json, "[1, // c\u2028 2, \"\u2028\"]"},
        {"top-level scalars", Language::Json, "\"just a string\" 12 true"},
        {"closing extras", Language::Json, "]]}}{\"a\":1}}},]"},
        {"backslash at end", Language::Json, "[\"abc\\"},
    };
    // One generator feeds the three loops below in turn. Its fixed seed makes a rerun of the same
    // build give the same texts, so a failure can be repeated.
    std::mt19937 rng(20240601);
    for (int i = 0; i < 120; ++i)
        out.push_back({"random valid " + std::to_string(i), Language::Json, jsonValue(rng, 0, false)});
    for (int i = 0; i < 120; ++i)
        out.push_back({"random broken " + std::to_string(i), Language::Json, jsonValue(rng, 0, true)});
    for (int i = 0; i < 250; ++i)
        out.push_back({"soup " + std::to_string(i), Language::Json, soup(rng, kJsonSoup, 40 + roll(rng, 160))});
    return out;
}

std::vector<Sample> dartSamples()
{
    std::vector<Sample> out = {
        {"empty", Language::Dart, ""},
        {"strings", Language::Dart,
         "var a = 'single $name and ${obj.field + 1} \\' esc';\nvar b = \"double $x ${'nested ${deep}'} \\\" \";\n"
         "var c = r'raw $notsubst \\';\nvar d = r\"raw ${no}\";\nvar e = '''triple\n$multi ${line}\n''';\n"
         "var f = \"\"\"dq triple \"\" still\n\"\"\";\nvar g = r'''raw\ntriple''';\nvar h = r\"\"\"raw dq\n\"\"\";\n"
         "var i = '${1 + 2.5} ${true} ${this.x} ${new A()} ${super.y} ${null} ${a is B}';\n"},
        {"comments", Language::Dart,
         "// TODO: line\n/// Doc with *markdown* and `code` TODO: x\n/** Block doc\n * FIXME: later\n * - item\n */\n"
         "/* plain NOTE: here */\n/**/ /***/ //// four\nint x = 1; // trailing HACK: y\n"},
        {"annotations and generics", Language::Dart,
         "@override\n@JsonKey(name: 'x')\nMap<String, List<int?>?>? m;\nFuture<void> main() async {\n"
         "  final List<String?> s = <String?>[];\n  print(s);\n}\n"},
        {"nullable types", Language::Dart,
         "int? a; double? b; String? c; bool? d; num? e; dynamic f; Object? g; Never? h; Null i; Function? j;"
         " List? k; Map<String, dynamic>? l; DateTime? m;\n"},
        {"class headers", Language::Dart,
         "abstract class A<T extends Comparable<T>> extends B with C implements D, E {\n}\n"
         "class F\n  extends G {}\nx.class; y.interface; interface I {}\nclass 1abc _x2 {\n"},
        {"keywords", Language::Dart,
         "import 'package:a/a.dart' show A hide B;\nlibrary x; part 'y.dart';\nenum E { a, b }\nmixin M on A {}\n"
         "extension X on int {}\ntypedef F = void Function();\nlate final v = await f(); yield* s; sync* async*\n"
         "switch (x) { case 1: break; default: continue; }\ntry { throw e; } catch (e) { rethrow; } finally {}\n"
         "factory A.b() => A(); operator ==(o) => true; external void f(); covariant required deferred as y;\n"},
        {"numbers", Language::Dart,
         "var n = [0, 1, -1, 1.5, .5, -.5, 1e10, 1.5e-3, 0xFF, 0XAbC, 1., x-1, a1, _1, 2.toString(), 3.e];\n"},
        {"odd identifiers", Language::Dart,
         "var bar'x'; _print(); my_print(); xprint; print1; $x; String?? s; int??x; null?.a; Stringx\n"},
        {"unterminated string", Language::Dart, "var s = 'open\nvar t = 1;\nvar u = \"x\";\n"},
        {"unterminated interpolation", Language::Dart, "var s = '${a + \"b\nc\" + d';\nx\n"},
        {"unterminated comment", Language::Dart, "int a; /* open\nstill TODO: x\n"},
        {"crlf", Language::Dart, "class A {\r\n  // c\r\n  String s = 'a';\r\n}\r\n"},
        {"container initial", Language::Dart, containerCode(100, 200, 20, 0, 0, 0, 0)},
        {"container negative", Language::Dart, containerCode(57.3, 20.000001, 100, 50, 49.5, -0.4, -49.9)},
        {"widget", Language::Dart,
         "import 'package:flutter/material.dart';\n\nclass MyApp extends StatelessWidget {\n  const MyApp({super.key});"
         "\n\n  @override\n  Widget build(BuildContext context) {\n    return MaterialApp(\n      title: 'Demo',\n"
         "      home: Text(\"Hello ${name ?? 'world'}!\"),\n    );\n  }\n}\n"},
    };
    // v reaches 7, so the four shapes come round twice. Even v puts its number in the name, as in
    // Item_0 and Item_4.
    for (int v = 0; v < 8; ++v)
        out.push_back({"generated class " + std::to_string(v), Language::Dart,
                       generatedClass(v % 2 ? "KorvaneClass" : "Item_" + std::to_string(v), v)});
    std::string joined;
    // Appends v copies of X, from KorvaneClass to KorvaneClassXXX, so the four classes in the
    // joined text have different names.
    for (int v = 0; v < 4; ++v) joined += (v ? "\n\n" : "") + generatedClass("KorvaneClass" + std::string(v, 'X'), v);
    out.push_back({"generated classes joined", Language::Dart, joined});
    // Separate from the JSON generator, so a change to either set leaves the other's random texts
    // alone.
    std::mt19937 rng(1701);
    for (int i = 0; i < 20; ++i) {
        // The range takes in negative numbers; a draw between -1 and 0 leaves fmt as -0.0.
        auto value = [&] { return std::uniform_real_distribution<double>(-50, 200)(rng); };
        out.push_back({"container random " + std::to_string(i), Language::Dart,
                       containerCode(value(), value(), value(), value(), value(), value(), value())});
    }
    for (int i = 0; i < 400; ++i)
        out.push_back({"soup " + std::to_string(i), Language::Dart, soup(rng, kDartSoup, 30 + roll(rng, 200))});
    return out;
}

}  // namespace highlight_corpus
