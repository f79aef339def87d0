// Times DartCodeGenerator::generate (decode, analyse, write, format) on generated samples.
//   classgen_bench write <dir>   writes the samples as <dir>/<name>.json
//   classgen_bench time <dir>    times generate on every sample in <dir> (also the ones only we take), with the
//                                default options and with every option of the options bar on
//   classgen_bench cold <file>   times the first generate of a fresh process on one sample, and a warm (third)
//                                one beside it (run it several times)
#include "classgen/dart_code_generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string record(int i)
{
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  R"({"id":%d,"name":"user %d","email":"u%d@example.com","active":%s,"score":%d.5,)"
                  R"("address":{"street":"%d Main St","city":"Town","zip":"%05d","geo":{"lat":51.5,"lng":-0.12}},)"
                  R"("tags":["a","b","c"],"orders":[{"id":%d,"total":19.99,"items":[{"sku":"X","qty":2}]}],)"
                  R"("manager":null})",
                  i, i, i, i % 2 ? "true" : "false", i, i, i % 100000, i * 10);
    return buf;
}

std::string records(std::size_t targetBytes)
{
    std::string out = "[";
    for (int i = 0; out.size() < targetBytes; ++i) {
        if (i) out += ",";
        out += record(i);
    }
    return out + "]";
}

std::string wideObject(int keys)
{
    std::string out = "{";
    for (int i = 0; i < keys; ++i) out += (i ? ",\"key_" : "\"key_") + std::to_string(i) + "\":" + std::to_string(i);
    return out + "}";
}

// Objects nested `depth` deep, each under the same key, or under a key of its own ("level0", "level1", ...).
std::string deepObjects(int depth, bool sameKey)
{
    std::string out;
    for (int i = 0; i < depth; ++i)
        out += sameKey ? std::string("{\"child\":") : "{\"level" + std::to_string(i) + "\":";
    out += "{\"leaf\":1}";
    out += std::string(static_cast<std::size_t>(depth), '}');
    return out;
}

std::string distinctShapes(int shapes)
{
    std::string out = "{";
    for (int i = 0; i < shapes; ++i) {
        const std::string n = std::to_string(i);
        out += (i ? ",\"shape_" : "\"shape_") + n + "\":{\"a_" + n + "\":1,\"b_" + n + "\":\"x\",\"c\":{\"d_" + n +
               "\":true}}";
    }
    return out + "}";
}

std::string deepLists(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + "1.5" +
           std::string(static_cast<std::size_t>(depth), ']');
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Every choice of the options bar that adds work: the plain style writes the most members itself.
classgen::GeneratorOptions allOptions()
{
    classgen::GeneratorOptions options;
    options.fields = classgen::FieldMode::RequiredWhenPresent;
    options.finalFields = true;
    options.copyWith = true;
    options.equality = true;
    options.toStringMethod = true;
    options.dates = true;
    options.sortMembers = true;
    return options;
}

double timeOnce(const std::string& json, const classgen::GeneratorOptions& options, std::size_t& outputSize)
{
    classgen::DartCodeGenerator generator;
    generator.rootClassName = "KorvaneClass";
    generator.options = options;
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const std::string code = generator.generate(json, out, err);
    const auto end = std::chrono::steady_clock::now();
    outputSize = code.size();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: classgen_bench write|time <dir> | cold <file>\n");
        return 2;
    }
    const std::string mode = argv[1];
    const fs::path dir = argv[2];
    if (mode == "write") {
        fs::create_directories(dir);
        writeFile(dir / "records_1KB.json", records(1024));
        writeFile(dir / "records_100KB.json", records(100 * 1024));
        writeFile(dir / "records_1MB.json", records(1024 * 1024));
        writeFile(dir / "records_10MB.json", records(10 * 1024 * 1024));
        writeFile(dir / "wide_5000_keys.json", wideObject(5000));
        writeFile(dir / "deep_200_objects.json", deepObjects(200, true));
        writeFile(dir / "shapes_2000.json", distinctShapes(2000));
        writeFile(dir / "ours_only_lists_1000_deep.json", deepLists(1000));
        writeFile(dir / "ours_only_objects_1000_deep.json", deepObjects(1000, true));
        writeFile(dir / "ours_only_objects_1000_deep_own_keys.json", deepObjects(1000, false));
        return 0;
    }
    if (mode == "cold") {
        const std::string json = readFile(dir);
        std::size_t outputSize = 0;
        // Processor time beside the wall time: on a shared machine the wall time also counts waiting for a core.
        double wall[3], cpu[3];
        for (int i = 0; i < 3; ++i) {
            const std::clock_t c0 = std::clock();
            wall[i] = timeOnce(json, {}, outputSize);
            cpu[i] = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        }
        std::printf(
            "%-34s %-8s %12zu %10.3f %10s %10s %10zu   processor %.1f ms; third run %.3f ms (processor %.1f "
            "ms): cold/warm %.2fx (processor %.2fx)\n",
            dir.stem().string().c_str(), "cold", json.size(), wall[0], "", "", outputSize, cpu[0], wall[2], cpu[2],
            wall[0] / wall[2], cpu[0] / cpu[2]);
        return 0;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::printf("%-34s %-8s %12s %10s %10s %10s %10s\n", "sample", "options", "bytes", "min ms", "median ms", "max ms",
                "out bytes");
    const std::pair<const char*, classgen::GeneratorOptions> modes[] = {{"default", {}}, {"all", allOptions()}};
    for (const fs::path& file : files) {
        const std::string json = readFile(file);
        // The same counts as quicktype_bench.js, whose wide and many-shape samples take tens of seconds a run.
        const std::string stem = file.stem().string();
        const bool slowForThem = stem.rfind("wide", 0) == 0 || stem.rfind("shapes", 0) == 0;
        const int runs = slowForThem ? 3 : json.size() > 5'000'000 ? 5 : json.size() > 500'000 ? 11 : 31;
        double medians[2] = {};
        for (int m = 0; m < 2; ++m) {
            std::vector<double> times;
            std::size_t outputSize = 0;
            timeOnce(json, modes[m].second, outputSize);  // warm-up
            for (int i = 0; i < runs; ++i) times.push_back(timeOnce(json, modes[m].second, outputSize));
            std::sort(times.begin(), times.end());
            medians[m] = times[times.size() / 2];
            std::printf("%-34s %-8s %12zu %10.3f %10.3f %10.3f %10zu\n", file.stem().string().c_str(), modes[m].first,
                        json.size(), times.front(), medians[m], times.back(), outputSize);
        }
        std::printf("%-34s %-8s all/default %.2fx\n", "", "", medians[1] / medians[0]);
    }
    return 0;
}
