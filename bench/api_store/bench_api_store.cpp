// Figures for the API Playground's store and sending:
//   1. opening the store and loading with 100 stored records;
//   2. a 10 MB JSON answer from a local server, Send to response text ready, beside curl | jq on the same
//      URL, and the longest stall of the UI thread meanwhile;
//   3. a 100 MB JSON answer: time and the peak memory it adds, against the body size.
// The server is python3's http.server in a child process, so its memory is not counted here.
#include "platform/cells/container.h"
#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/app/console.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Handles this thread's events while it waits, so timers and callbacks go on running. The
// condition is tested before the first event and before the timeout, so one that already holds
// returns true at once.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

qint64 statusValueKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The key must include the colon. "VmHWM:   123456 kB" loses the key, is trimmed to
        // "123456 kB" and yields 123456. A missing line or file gives -1.
        if (line.startsWith(key)) return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here sets the peak (VmHWM) back to the present resident size. If the
    // file cannot be opened, the peak goes on covering the whole life of the process.
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

QByteArray bigJson(qint64 bytes)
{
    QByteArray out;
    // The spare 256 bytes take the last item, which may pass the target, and the closing text, so
    // the buffer never has to grow and be copied.
    out.reserve(bytes + 256);
    out.append("{\"items\": [");
    for (qint64 i = 0; out.size() < bytes; ++i) {
        if (i > 0) out.append(", ");
        out.append(QStringLiteral("{\"id\": %1, \"name\": \"item \\u00e9 %1\", \"price\": %2, \"tags\": [\"a\", "
                                  "\"b\"], \"ok\": true, \"none\": null}")
                       .arg(i)
                       .arg(double(i) / 8.0 + 0.5)
                       .toUtf8());
    }
    out.append("], \"count\": 1}");
    return out;
}

// Takes a copy, so the caller's order is kept. The list must not be empty; for an even count the
// upper of the two middle values is returned.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void benchStore(const QString& folder)
{
    {
        // The inner block closes this store before the timed runs, each of which opens its own.
        LocalDb db({folder, QStringLiteral("default")});
        int written = 0;
        QObject context;
        for (int i = 0; i < 100; ++i) {
            db.addApiToolInstance(
                ApiTool(std::nullopt, QStringLiteral("New"), QStringLiteral("url"), 0,
                        QStringLiteral("{\"body\": %1}").arg(i), RequestType::post, QStringLiteral("response")),
                &context, [&](std::int64_t) { ++written; });
        }
        // The adds report back by callback, so the store must stay alive until all 100 have
        // answered.
        waitFor([&] { return written == 100; }, 10000);
    }
    std::vector<double> loads;
    std::vector<double> feeds;
    for (int run = 0; run < 15; ++run) {
        QObject context;
        QElapsedTimer timer;
        // Started before the store is constructed, so both figures include opening it.
        timer.start();
        LocalDb db({folder, QStringLiteral("default")});
        // -1 stands for "not answered yet"; the wait below ends once both values are 0 or more.
        double loaded = -1;
        double fed = -1;
        std::size_t count = 0;
        db.getAllApiToolInstances(&context, [&](ApiToolList list) {
            loaded = double(timer.nsecsElapsed()) / 1e6;
            count = list.size();
        });
        auto feed =
            db.listenApiInstances(&context, [&](const ApiToolList&) { fed = double(timer.nsecsElapsed()) / 1e6; });
        waitFor([&] { return loaded >= 0 && fed >= 0; }, 10000);
        // The load is expected to return 30 of the 100 stored records. Another count is only
        // reported; the run's times are still used.
        if (count != 30) std::printf("unexpected load size %zu\n", count);
        loads.push_back(loaded);
        feeds.push_back(fed);
    }
    std::printf(
        "store: open + load of 30 (100 stored): median %.2f ms, worst %.2f ms; open + feed of 100: median "
        "%.2f ms\n",
        median(loads), *std::max_element(loads.begin(), loads.end()), median(feeds));
}

struct SendFigures {
    double ms = 0;
    double worstStallMs = 0;
    qsizetype responseBytes = 0;
};

SendFigures send(const QString& url)
{
    // A new container for each call gives each send its own controller, with no state from the
    // send before. It must outlive the reference taken from it.
    cells::Container container;
    ApiToolController& controller = apiControllerFor(container, ApiTool::newTab());
    // The UI thread's heartbeat: the longest gap between ticks is the longest stall.
    QElapsedTimer beat;
    qint64 last = 0;
    qint64 worst = 0;
    QTimer ticker;
    // Sets the resolution of the stall figure: an idle thread already shows gaps of about 2 ms.
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // With ticks at 2, 4 and 34 ms the worst gap is 30 ms. As last starts at 0, the first gap
        // is measured from the start of beat.
        const qint64 now = beat.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    QElapsedTimer timer;
    timer.start();
    beat.start();
    ticker.start();
    controller.sendRequest(url);
    // The wait looks at requestState before it handles events, so it relies on sendRequest having
    // set it by the time it returns.
    waitFor([&] { return !controller.state().requestState; }, 600000);
    SendFigures figures;
    figures.ms = double(timer.nsecsElapsed()) / 1e6;
    ticker.stop();
    figures.worstStallMs = double(worst) / 1e6;
    figures.responseBytes = controller.state().response.size();
    return figures;
}

// The time covers starting bash, the download, and jq parsing and reformatting the JSON. The URL
// is put between single quotes, so it must not contain one.
double curlJq(const QString& url)
{
    QProcess shell;
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), QStringLiteral("curl -s '%1' | jq . > /dev/null").arg(url)});
    shell.waitForFinished(600000);
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // An empty sink drops console output, so it does not mix with the printed figures.
    console::setSink([](console::Stream, std::string_view) {});
    QTemporaryDir dir;
    benchStore(dir.filePath(QStringLiteral("store")));

    const QString served = dir.filePath(QStringLiteral("served"));
    QDir().mkpath(served);
    // The shifts give 10,485,760 and 104,857,600 bytes as targets; bigJson goes slightly over
    // them.
    for (const auto& [name, bytes] :
         {std::pair{"10mb.json", qint64{10} << 20}, std::pair{"100mb.json", qint64{100} << 20}}) {
        // Local to the loop, so each file is flushed and closed before the server starts.
        QFile file(QDir(served).filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bigJson(bytes));
    }
    QProcess server;
    server.setWorkingDirectory(served);
    // Port 0 lets the system pick a free port, so the number has to be read from the server's
    // banner.
    server.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                                             QStringLiteral("--bind"), QStringLiteral("127.0.0.1")});
    QByteArray banner;
    waitFor(
        [&] {
            banner += server.readAllStandardOutput();
            return banner.contains("port ");
        },
        10000);
    const qsizetype at = banner.indexOf("port ") + 5;
    // Takes what stands between "port " and the next space: "port 43210 (" gives 43210.
    const int port = banner.mid(at, banner.indexOf(' ', at) - at).toInt();
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);

    send(base + QStringLiteral("10mb.json"));  // warm-up: connection, thread pool, page cache
    std::vector<double> times;
    std::vector<double> stalls;
    for (int run = 0; run < 5; ++run) {
        const SendFigures f = send(base + QStringLiteral("10mb.json"));
        times.push_back(f.ms);
        stalls.push_back(f.worstStallMs);
    }
    std::vector<double> curl;
    for (int run = 0; run < 3; ++run) curl.push_back(curlJq(base + QStringLiteral("10mb.json")));
    std::printf(
        "10 MB JSON: Send to response ready median %.0f ms (worst UI stall %.1f ms); curl | jq . median %.0f ms\n",
        median(times), *std::max_element(stalls.begin(), stalls.end()), median(curl));

    // The order matters: note the resident size, reset the peak, then send, so that the peak
    // belongs to this request. For example, 60,000 kB before and a peak of 367,200 kB add 300 MB,
    // about 3.00x the body.
    const qint64 before = statusValueKb("VmRSS:");
    resetPeakMemory();
    const SendFigures big = send(base + QStringLiteral("100mb.json"));
    const qint64 peak = statusValueKb("VmHWM:");
    // Measured on disk, because the file is a little larger than its target size.
    const double body = double(QFile(QDir(served).filePath(QStringLiteral("100mb.json"))).size());
    std::printf(
        "100 MB JSON: %.0f ms, worst UI stall %.1f ms, response %lld bytes, peak added %.0f MB = %.2fx the body\n",
        big.ms, big.worstStallMs, static_cast<long long>(big.responseBytes), double(peak - before) / 1024.0,
        double(peak - before) * 1024.0 / body);
    std::printf("100 MB curl | jq . : %.0f ms\n", curlJq(base + QStringLiteral("100mb.json")));
    // The server runs until it is stopped. Waiting for its end lets the process go before the
    // temporary folder it serves from is removed.
    server.kill();
    server.waitForFinished();
    return 0;
}
