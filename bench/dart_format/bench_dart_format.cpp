// Times the formatter on generated class texts of about 10 KB, 100 KB and 1 MB, and the reference
// formatter in node on the first two (bench_oracle.js), when node and the oracle are there.
#include "dart_formatter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string generatedClass(int index)
{
    const std::string n = "KorvaneClassGeneratedNumber" + std::to_string(index);
    return "class " + n + " {\nint? id;String? veryLongMemberNameThatForcesSplitsInThisClass;List<List<" + n +
           "Items>?>? items;\n\n" + n +
           "({this.id,this.veryLongMemberNameThatForcesSplitsInThisClass,this.items,});\n\n" + n +
           ".fromJson(Map<String, dynamic> json) {\nid = json['id'];\nveryLongMemberNameThatForcesSplitsInThisClass = "
           "json['very_long_member_name_that_forces_splits_in_this_class']?.toString();\nif (json['items'] != null) "
           "{\n "
           "items = (json['items'] as List).map((e) => (e as List).map((e) => " +
           n +
           "Items.fromJson(e)).toList()).toList(); \n}\n}\n\nMap<String, dynamic> toJson() {\nreturn {\n'id' : id,\n"
           "'very_long_member_name_that_forces_splits_in_this_class' : veryLongMemberNameThatForcesSplitsInThisClass,\n"
           "'items' : items?.map((e) => e.map((e) => e.toJson()).toList()).toList(),\n};\n}\n}\n    ";
}

std::string textOfSize(std::size_t bytes)
{
    std::string s;
    for (int i = 0; s.size() < bytes; ++i) {
        if (i) s += "\n\n";
        s += generatedClass(i);
    }
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main()
{
    const std::size_t sizes[] = {10 * 1024, 100 * 1024, 1024 * 1024};
    std::vector<std::string> texts;
    for (std::size_t size : sizes) {
        texts.push_back(textOfSize(size));
        const std::string path = "/tmp/korvane_bench_dart_" + std::to_string(size / 1024) + "k.dart";
        std::ofstream(path, std::ios::binary) << texts.back();
    }
    // Rounds that format every size once, so that a busy spell of a shared machine hits all sizes alike;
    // medians, not minima: the best of many short runs would be compared with the best of a few long ones.
    constexpr int kRounds = 9;
    std::vector<std::vector<double>> wall(texts.size()), cpu(texts.size());
    std::vector<double> growth;  // 1 MB time over 100 KB time, per round
    bool ok = true;
    for (int r = 0; r < kRounds; ++r) {
        std::vector<double> roundCpu;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::clock_t c0 = std::clock();
            const auto t0 = std::chrono::steady_clock::now();
            const dart_format::FormatResult res = dart_format::format(texts[i]);
            const auto t1 = std::chrono::steady_clock::now();
            const std::clock_t c1 = std::clock();
            ok = ok && res.ok;
            wall[i].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            cpu[i].push_back(1000.0 * static_cast<double>(c1 - c0) / CLOCKS_PER_SEC);
            roundCpu.push_back(cpu[i].back());
        }
        growth.push_back(roundCpu[2] / roundCpu[1]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // On a shared machine the processor time is the steadier figure; wall time includes waiting for a core.
        std::printf("ours  %5zu KB: %9.2f ms (processor %8.2f ms)%s\n", texts[i].size() / 1024, median(wall[i]),
                    median(cpu[i]), ok ? "" : " (rejected!)");
        if (sizes[i] <= 100 * 1024) {
            const std::string path = "/tmp/korvane_bench_dart_" + std::to_string(sizes[i] / 1024) + "k.dart";
            const std::string cmd = "node " KORVANE_SOURCE_DIR "/bench/dart_format/bench_oracle.js " + path;
            std::fflush(stdout);
            if (std::system(cmd.c_str()) != 0) std::printf("node   (oracle not available)\n");
        }
    }
    std::printf("ours  1 MB over 100 KB: %.1fx (median of %d rounds; the text grows %.1fx)\n", median(growth), kRounds,
                static_cast<double>(texts[2].size()) / static_cast<double>(texts[1].size()));
    return 0;
}
