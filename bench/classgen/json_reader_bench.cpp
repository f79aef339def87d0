// Times the generator's JSON reader beside simdjson on the same samples: is a library faster at the work the
// generator needs (kinds, member names in order, the literal text of every scalar)?
//   json_reader_bench <dir>   every *.json in <dir> (classgen_bench write <dir> makes them)
// Columns: our one-pass reader (CompactJson::read, which allocates what it needs on every call), simdjson's DOM
// parse alone (validates and builds its tape, but keeps no literal text), simdjson On-Demand walking every value
// and taking each scalar's raw token (the same information CompactJson keeps, before any tree of our own is
// built), both with a parser kept from run to run, and the same walk with a new parser and padded copy per run,
// as a generator run in a fresh process or on a new sample pays: simdjson's index takes about five bytes per
// byte of text, and touching fresh pages is what a first run costs. Each: min / median / max ms over the same
// number of runs, after one unmeasured run.
#include "classgen/compact_json.h"

#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Figures {
    double min = 0, median = 0, max = 0;
};

Figures timeRuns(int runs, const std::function<bool()>& work)
{
    if (!work()) return {-1, -1, -1};
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

// Visits every value, keeping a count of scalars and the bytes of their raw tokens so nothing is optimised away.
simdjson::error_code walk(simdjson::ondemand::value value, std::size_t& tokens, int depth)
{
    if (depth > 1000) return simdjson::DEPTH_ERROR;
    simdjson::ondemand::json_type type;
    if (auto error = value.type().get(type)) return error;
    switch (type) {
        case simdjson::ondemand::json_type::object: {
            simdjson::ondemand::object object;
            if (auto error = value.get_object().get(object)) return error;
            for (auto field : object) {
                std::string_view key;
                if (auto error = field.unescaped_key().get(key)) return error;
                tokens += key.size();
                simdjson::ondemand::value member;
                if (auto error = field.value().get(member)) return error;
                if (auto error = walk(member, tokens, depth + 1)) return error;
            }
            return simdjson::SUCCESS;
        }
        case simdjson::ondemand::json_type::array: {
            simdjson::ondemand::array array;
            if (auto error = value.get_array().get(array)) return error;
            for (auto element : array) {
                simdjson::ondemand::value item;
                if (auto error = element.get(item)) return error;
                if (auto error = walk(item, tokens, depth + 1)) return error;
            }
            return simdjson::SUCCESS;
        }
        default:
            tokens += value.raw_json_token().size();
            return simdjson::SUCCESS;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: json_reader_bench <dir with *.json samples>\n");
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::printf("simdjson %d.%d.%d, implementation %s\n", int(simdjson::SIMDJSON_VERSION_MAJOR),
                int(simdjson::SIMDJSON_VERSION_MINOR), int(simdjson::SIMDJSON_VERSION_REVISION),
                simdjson::get_active_implementation()->name().c_str());
    std::printf("%-40s %10s  %-28s %-28s %-28s %-28s\n", "sample", "bytes", "CompactJson::read ms",
                "simdjson DOM parse ms", "On-Demand walk ms", "On-Demand, new parser ms");
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        const int runs = text.size() > 5'000'000 ? 9 : text.size() > 500'000 ? 21 : 51;
        const Figures ours = timeRuns(runs, [&] { return classgen::CompactJson::read(text).has_value(); });
        simdjson::dom::parser domParser;
        if (domParser.allocate(text.size(), 1024)) return 1;
        const simdjson::padded_string padded(text);
        const Figures dom = timeRuns(runs, [&] {
            simdjson::dom::element root;
            return domParser.parse(padded).get(root) == simdjson::SUCCESS;
        });
        simdjson::ondemand::parser onDemandParser(text.size());
        const Figures onDemand = timeRuns(runs, [&] {
            simdjson::ondemand::document document;
            if (onDemandParser.iterate(padded).get(document)) return false;
            simdjson::ondemand::value root;
            if (document.get_value().get(root)) return false;
            std::size_t tokens = 0;
            return walk(root, tokens, 0) == simdjson::SUCCESS && tokens > 0;
        });
        const Figures fresh = timeRuns(runs, [&] {
            const simdjson::padded_string copy(text);
            simdjson::ondemand::parser parser(copy.size());
            simdjson::ondemand::document document;
            if (parser.iterate(copy).get(document)) return false;
            simdjson::ondemand::value root;
            if (document.get_value().get(root)) return false;
            std::size_t tokens = 0;
            return walk(root, tokens, 0) == simdjson::SUCCESS && tokens > 0;
        });
        auto cell = [](const Figures& f) {
            char out[64];
            if (f.min < 0)
                std::snprintf(out, sizeof out, "not read");
            else
                std::snprintf(out, sizeof out, "%.3f / %.3f / %.3f", f.min, f.median, f.max);
            return std::string(out);
        };
        std::printf("%-40s %10zu  %-28s %-28s %-28s %-28s\n", file.filename().string().c_str(), text.size(),
                    cell(ours).c_str(), cell(dom).c_str(), cell(onDemand).c_str(), cell(fresh).c_str());
    }
    return 0;
}
