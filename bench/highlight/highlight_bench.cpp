// Throughput of the highlighter beside highlight.js (run with node from tests/oracle/node_modules). Both run the
// same number of times on the same texts, each in a fresh process; the first call is the cold one (first touch of
// every table and buffer, highlight.js before its JIT warmed), the others are warm. Prints min/median/max.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_texts.h"
#include "platform/highlight/highlighter.h"

namespace {

constexpr int kRuns = 7;  // the first cold, the rest warm

// Returns seconds in call order, and row() relies on that: element 0 is the cold run. Buffers and
// highlighter are built anew inside the timed span of each run, but the clock is read before they
// are destroyed, so freeing them is not counted.
std::vector<double> timesOf(highlight::Language language, const std::string& text)
{
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        // Buffers are part of the work: a caller styling a text has to have them.
        std::vector<highlight::Scope> scopes(text.size());
        std::vector<highlight::LineState> states;
        highlight::Highlighter highlighter(language);
        highlighter.highlight(text, highlight::kInitialState, scopes.data(), &states);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return seconds;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

// Takes a copy because sorting would lose the call order. For an even count the median is the
// upper of the two middle values: with six warm runs it is v[3], the fourth smallest.
Spread spreadOf(std::vector<double> v)
{
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void row(const char* text, const char* who, std::size_t bytes, const std::vector<double>& seconds,
         const std::vector<double>& reference)
{
    // Without results from node the hljs row is left out, while our own row still prints.
    if (seconds.empty()) return;
    const Spread warm = spreadOf({seconds.begin() + 1, seconds.end()});
    // Fewer than two reference runs leave the median at 0, which suppresses the comparison below
    // and keeps front() off an empty vector.
    const Spread refWarm = reference.size() > 1 ? spreadOf({reference.begin() + 1, reference.end()}) : Spread{};
    // Times are seconds, printed as milliseconds; throughput is in decimal megabytes, so 10485760
    // bytes in 0.1 s gives 104.9.
    std::printf("%-5s %-5s %9zu %9.2f %9.2f %9.2f %9.2f %10.1f", text, who, bytes, seconds.front() * 1e3,
                warm.min * 1e3, warm.median * 1e3, warm.max * 1e3, bytes / warm.median / 1e6);
    // The hljs rows pass one vector as both arguments, so comparing addresses skips a ratio
    // against itself. Above 1x means `who` is faster: a reference of 2 s against 0.1 s prints 20x.
    if (&seconds != &reference && refWarm.median > 0)
        std::printf("  %6.0fx cold %6.0fx warm", reference.front() / seconds.front(), refWarm.median / warm.median);
    std::printf("\n");
}

}  // namespace

int main()
{
    const std::string json = bench_texts::largeJson(10 * 1024 * 1024);
    const std::string dart = bench_texts::largeDart(1024 * 1024);
    const std::vector<double> oursJson = timesOf(highlight::Language::Json, json);
    const std::vector<double> oursDart = timesOf(highlight::Language::Dart, dart);

    // Deletes the folder when main returns, so it has to outlive the node process that reads from
    // it.
    QTemporaryDir dir;
    const QString jsonPath = dir.filePath("large.json");
    const QString dartPath = dir.filePath("large.dart");
    // Each QFile closes at the end of its iteration, so both texts are completely written before
    // node starts.
    for (const auto& [path, text] : {std::pair{jsonPath, &json}, std::pair{dartPath, &dart}}) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text->data(), qint64(text->size()));
    }
    QProcess node;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("NODE_PATH", QStringLiteral(KORVANE_SOURCE_DIR "/tests/oracle/node_modules"));
    node.setProcessEnvironment(env);
    node.start("node", {QStringLiteral(KORVANE_SOURCE_DIR "/bench/highlight/hljs_throughput.js"),
                        QString::number(kRuns), "json:" + jsonPath, "dart:" + dartPath});
    // Waits up to 20 minutes. The result is not checked here: a node that failed to start leaves
    // the vectors empty, which the end of main reports.
    node.waitForFinished(1200000);
    std::vector<double> hljsJson, hljsDart;
    // Expects a line such as "json 10485760 0.9 0.2": the text's name, a field that is skipped,
    // then seconds per run with the cold one first. Shorter lines, including the empty piece after
    // the final newline, are ignored.
    for (const QByteArray& line : node.readAllStandardOutput().split('\n')) {
        const auto parts = line.split(' ');
        if (parts.size() < 3) continue;
        std::vector<double>& out = parts[0] == "json" ? hljsJson : hljsDart;
        for (qsizetype i = 2; i < parts.size(); ++i) out.push_back(parts[i].toDouble());
    }

    std::printf("highlighter vs highlight.js 10.7.3, %d runs each: the first (cold) and min/median/max of the rest\n",
                kRuns);
    std::printf("%-5s %-5s %9s %9s %9s %9s %9s %10s\n", "text", "who", "bytes", "cold ms", "min ms", "median", "max",
                "MB/s warm");
    row("json", "ours", json.size(), oursJson, hljsJson);
    row("json", "hljs", json.size(), hljsJson, hljsJson);
    row("dart", "ours", dart.size(), oursDart, hljsDart);
    row("dart", "hljs", dart.size(), hljsDart, hljsDart);
    if (hljsJson.empty() || hljsDart.empty())
        std::printf("highlight.js did not run: %s\n", node.readAllStandardError().constData());
    return 0;
}
