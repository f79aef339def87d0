// Throughput of the highlighter beside highlight.js (run with node from tests/oracle/node_modules).
#include <QDir>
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

double bestSeconds(highlight::Language language, const std::string& text, int runs)
{
    std::vector<highlight::Scope> scopes(text.size());
    std::vector<highlight::LineState> states;
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        highlight::Highlighter highlighter(language);
        states.clear();
        const auto t0 = std::chrono::steady_clock::now();
        highlighter.highlight(text, highlight::kInitialState, scopes.data(), &states);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main()
{
    const std::string json = bench_texts::largeJson(10 * 1024 * 1024);
    const std::string dart = bench_texts::largeDart(1024 * 1024);
    const double jsonSeconds = bestSeconds(highlight::Language::Json, json, 7);
    const double dartSeconds = bestSeconds(highlight::Language::Dart, dart, 15);
    const auto mbps = [](std::size_t bytes, double s) { return bytes / s / 1e6; };

    QTemporaryDir dir;
    const QString jsonPath = dir.filePath("large.json");
    const QString dartPath = dir.filePath("large.dart");
    for (const auto& [path, text] : {std::pair{jsonPath, &json}, std::pair{dartPath, &dart}}) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text->data(), qint64(text->size()));
    }
    QProcess node;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("NODE_PATH", QStringLiteral(KORVANE_SOURCE_DIR "/tests/oracle/node_modules"));
    node.setProcessEnvironment(env);
    node.start("node", {QStringLiteral(KORVANE_SOURCE_DIR "/bench/highlight/hljs_throughput.js"), "json:" + jsonPath,
                        "dart:" + dartPath});
    node.waitForFinished(600000);
    double hljsJson = 0, hljsDart = 0;
    for (const QByteArray& line : node.readAllStandardOutput().split('\n')) {
        const auto parts = line.split(' ');
        if (parts.size() == 3) (parts[0] == "json" ? hljsJson : hljsDart) = parts[2].toDouble();
    }

    std::printf("%-6s %10s %12s %12s %12s %8s\n", "text", "bytes", "ours MB/s", "hljs MB/s", "ours ms", "ratio");
    std::printf("%-6s %10zu %12.1f %12.2f %12.1f %7.0fx\n", "json", json.size(), mbps(json.size(), jsonSeconds),
                hljsJson > 0 ? mbps(json.size(), hljsJson) : 0.0, jsonSeconds * 1e3,
                hljsJson > 0 ? hljsJson / jsonSeconds : 0.0);
    std::printf("%-6s %10zu %12.1f %12.2f %12.1f %7.0fx\n", "dart", dart.size(), mbps(dart.size(), dartSeconds),
                hljsDart > 0 ? mbps(dart.size(), hljsDart) : 0.0, dartSeconds * 1e3,
                hljsDart > 0 ? hljsDart / dartSeconds : 0.0);
    if (hljsJson <= 0 || hljsDart <= 0)
        std::printf("highlight.js did not run: %s\n", node.readAllStandardError().constData());
    return 0;
}
