// api_playground_bench <mode> [options]
//   response <bytes> [rounds]
//                      Serves a JSON body of about that size from a local python http.server, sends it from
//                      the playground (3 rounds unless told), and prints Send-to-painted with the response line
//                      (a huge text shows its first lines first) and Send-to-whole-text-in-the-panel, the
//                      longest gap between 5 ms timer ticks (how long the window stopped answering), peak memory, and
//                      `curl -s URL | jq .` on the same URL.
//   open <tabs>        Stores that many tabs, then times opening the playground until its tabs and editor
//                      are painted, over 10 rounds.
//   type <tabs>        Stores that many POST tabs, opens the playground and types 600 characters into the
//                      selected tab's body, one every 8 ms through real key events; prints the longest UI
//                      stall meanwhile (saves and feed deliveries included) and the longest keystroke.
//   headers <count>    A local Python server answers with that many header fields; times Send until the
//                      response line and the full Headers list (or the reason it cannot be read) are shown, and
//                      the longest stall, over 5 rounds. When Qt does not read that many, finds the largest
//                      count it reads and gives the same figures for it.
//   urltype <params>   A URL with that many query parameters; types 100 characters at its end through real
//                      key events and times each keystroke (the Params table follows every one).
//   close <bytes>      Two tabs; the first shows a JSON response of about that size, then is closed. Prints
//                      the resident memory before Send, with the response shown, and after the close.
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/api_playground/api_tool.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_header.h"
#include "src/api_playground/screens/api_tool_instace_manager.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/collapsible_response.h"
#include "src/api_playground/screens/headers_table.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/request_body.h"
#include "src/api_playground/screens/request_options_panel.h"
#include "src/api_playground/screens/response_line.h"
#include "src/api_playground/screens/response_widget.h"
#include "src/api_playground/screens/url_input.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/app/app.h"
#include "src/app/memory_policy.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Waits as the app runs, in an event loop, checking the condition every 5 ms. QTest's waits sleep between their
// passes over the events, and those sleeps would count as stalls of the window.
bool waitInLoop(const std::function<bool()>& done, int timeoutMs = 5000)
{
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// "min a / median b / max c" of a set of figures in ms.
QByteArray spread(std::vector<double> ms)
{
    if (ms.empty()) return "no figures";
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("min %1 / median %2 / max %3 ms")
        .arg(ms.front(), 0, 'f', 1)
        .arg(ms[ms.size() / 2], 0, 'f', 1)
        .arg(ms.back(), 0, 'f', 1)
        .toUtf8();
}

long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Records the longest gap between ticks of a 5 ms timer: the longest time the event loop did not answer. Beside
// it, a thread of its own that only sleeps 2 ms at a time notes its longest gap: on a busy (or virtual) machine the
// whole process may get no CPU for a while, and that part of a stall is the machine's, not the window's.
class StallMeter final : public QObject {
public:
    StallMeter()
    {
        timer_.setInterval(5);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (now - last_ > 100'000'000 && qEnvironmentVariableIsSet("KORVANE_BENCH_STALLS"))
                std::printf("  stall %.0f ms ending at %.0f ms\n", double(now - last_) / 1e6, double(now) / 1e6);
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    ~StallMeter() override { stopIdle(); }
    void start()
    {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        timer_.start();
        stopIdle();
        idleRunning_ = true;
        idleLongest_ = 0;
        idle_ = std::thread([this] {
            auto last = std::chrono::steady_clock::now();
            while (idleRunning_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const auto now = std::chrono::steady_clock::now();
                idleLongest_ = std::max<qint64>(idleLongest_, (now - last).count());
                last = now;
            }
        });
    }
    double longestMs() const { return double(longest_) / 1e6; }
    // The idle thread's longest gap so far (ms).
    double machineMs() const { return double(idleLongest_.load()) / 1e6; }

private:
    void stopIdle()
    {
        idleRunning_ = false;
        if (idle_.joinable()) idle_.join();
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    std::thread idle_;
    std::atomic<bool> idleRunning_ = false;
    std::atomic<qint64> idleLongest_ = 0;
};

// Notes when the response panel has been painted with its text.
class PaintProbe final : public QObject {
public:
    PaintProbe(QWidget* viewport, ResponseWidget* response) : viewport_(viewport), response_(response)
    {
        viewport_->installEventFilter(this);
    }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != viewport_ || event->type() != QEvent::Paint || painted_ || response_->isLoadingShown() ||
            !response_->isVisible())
            return false;
        // Let the paint run, then count it as done.
        static_cast<QObject*>(viewport_)->event(event);
        painted_ = true;
        return true;
    }

private:
    QWidget* viewport_;
    ResponseWidget* response_;
    bool painted_ = false;
};

QByteArray makeJson(qint64 bytes)
{
    QByteArray out;
    out.reserve(bytes + 256);
    out.append('[');
    for (int i = 0; out.size() < bytes; ++i) {
        if (i) out.append(',');
        out.append(QStringLiteral(R"({"id":%1,"name":"item number %1","price":%2.25,"tags":["alpha","beta","gamma"],)"
                                  R"("active":true,"owner":{"login":"user%1","score":1.5e3,"note":null}})")
                       .arg(i)
                       .arg(i % 1000)
                       .toUtf8());
    }
    out.append(']');
    return out;
}

bool waitForPort(quint16 port)
{
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (probe.waitForConnected(100)) return true;
        spin(50);
    }
    return false;
}

// Serves `folder` on a loopback port with Python's file server; gives the URL of its body.json, empty when the
// server did not come up.
QString serveFolder(QProcess& server, const QString& folder)
{
    const quint16 port = quint16(20000 + (QCoreApplication::applicationPid() % 20000));
    server.setWorkingDirectory(folder);
    server.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
                                             QStringLiteral("--bind"), QStringLiteral("127.0.0.1")});
    if (!waitForPort(port)) return {};
    return QStringLiteral("http://127.0.0.1:%1/body.json").arg(port);
}

ApiToolWindow* playground(App& app) { return dynamic_cast<ApiToolWindow*>(app.toolView()->currentScreen()); }

void openTool(App& app, int index)
{
    QTest::mouseClick(app.navigator()->option(index)->button(), Qt::LeftButton);
    (void)waitInLoop([&] { return app.toolView()->currentScreenIndex() == index; });
}

// Shows the window at its first-start size with the API Playground open, and gives its request editor.
ApiPlaygroundTool* showPlayground(App& app)
{
    app.resize(1100, 700);
    app.show();
    (void)QTest::qWaitForWindowExposed(&app);
    openTool(app, 0);
    (void)waitInLoop([&] { return playground(app) && playground(app)->editor(); });
    return playground(app)->editor();
}

// Puts a URL in the field as typing would.
void enterUrl(ApiPlaygroundTool* editor, const QString& url)
{
    editor->urlInput()->setText(url);
    editor->urlInput()->textEdited(url);
}

int benchResponse(qint64 bytes, int askedRounds)
{
    QTemporaryDir folder;
    QFile data(folder.filePath(QStringLiteral("body.json")));
    {
        const QByteArray body = makeJson(bytes);
        data.open(QIODevice::WriteOnly);
        data.write(body);
        data.close();
    }
    const qint64 size = data.size();
    QProcess server;
    const QString url = serveFolder(server, folder.path());
    if (url.isEmpty()) {
        std::printf("server did not start\n");
        return 1;
    }

    LocalDb::setDefaultOptions({folder.filePath(QStringLiteral("store")), QStringLiteral("default")});
    App app;
    ApiPlaygroundTool* editor = showPlayground(app);
    enterUrl(editor, url);
    spin(200);
    const long baseKb = statusKb("VmRSS:");

    const int rounds = qEnvironmentVariableIntValue("KORVANE_BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("KORVANE_BENCH_ROUNDS")
                           : (askedRounds > 0 ? askedRounds : 3);
    std::vector<double> jqTimes, paintedTimes, wholeTimes, ratios, wholeRatios, stallTimes, machineTimes;
    bool done = true;
    for (int round = 0; round < rounds && done; ++round) {
        // curl | jq on the same URL, in the same run, before each Send.
        QElapsedTimer jqClock;
        jqClock.start();
        QProcess jq;
        jq.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral("curl -s '%1' | jq . > /dev/null").arg(url)});
        jq.waitForFinished(600000);
        const double jqMs = double(jqClock.nsecsElapsed()) / 1e6;

        // The panel is emptied first, so the probe sees this round's text and not the last one's.
        PaintProbe probe(
            editor->responseWidget()->panel()->editor()->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")),
            editor->responseWidget());
        StallMeter stalls;
        QElapsedTimer clock;
        stalls.start();
        clock.start();
        QTest::mouseClick(editor->sendButton(), Qt::LeftButton);
        done = waitInLoop(
            [&] {
                return probe.painted() && editor->responseLine()->isVisible() &&
                       editor->responseLine()->statusLabel()->text() == QLatin1String("200 OK");
            },
            600000);
        const double paintedMs = double(clock.nsecsElapsed()) / 1e6;
        // A huge text shows its first lines first: the whole of it is in the panel a little later.
        done = done && waitInLoop([&] { return !editor->responseWidget()->panel()->codePanel()->isLoading(); }, 600000);
        const double wholeMs = double(clock.nsecsElapsed()) / 1e6;
        // Keep measuring a while: scrolling and highlighting happen after the first paint.
        spin(500);
        jqTimes.push_back(jqMs);
        paintedTimes.push_back(paintedMs);
        wholeTimes.push_back(wholeMs);
        ratios.push_back(paintedMs / jqMs * 1000.0);  // spread() prints ms; the ratio is shown x1000
        wholeRatios.push_back(wholeMs / jqMs * 1000.0);
        stallTimes.push_back(stalls.longestMs());
        machineTimes.push_back(stalls.machineMs());
        std::printf(
            "round %d: send to painted %.0f ms, whole text in the panel %.0f ms, curl | jq %.0f ms, ratio %.2fx "
            "(whole text %.2fx), longest stall %.1f ms (idle thread %.1f ms)\n",
            round + 1, paintedMs, wholeMs, jqMs, paintedMs / jqMs, wholeMs / jqMs, stalls.longestMs(),
            stalls.machineMs());
    }
    const long peakKb = statusKb("VmHWM:");
    std::sort(ratios.begin(), ratios.end());
    std::sort(wholeRatios.begin(), wholeRatios.end());
    const double target = size >= 50'000'000 ? 0.3 : 0.25;

    std::printf("response body        %.1f MB\n", double(size) / 1e6);
    std::printf("send to painted      %s%s\n", spread(paintedTimes).constData(), done ? "" : " (NOT PAINTED)");
    std::printf("send to whole text   %s\n", spread(wholeTimes).constData());
    std::printf("curl -s | jq .       %s\n", spread(jqTimes).constData());
    std::printf("ratio                min %.2fx / median %.2fx / max %.2fx (target <= %.2fx)\n", ratios.front() / 1000,
                ratios[ratios.size() / 2] / 1000, ratios.back() / 1000, target);
    std::printf("ratio, whole text    min %.2fx / median %.2fx / max %.2fx\n", wholeRatios.front() / 1000,
                wholeRatios[wholeRatios.size() / 2] / 1000, wholeRatios.back() / 1000);
    std::printf("longest stall        %s (target <= 100 ms)\n", spread(stallTimes).constData());
    std::printf("idle thread's gap    %s (the machine's share: no CPU for the whole process)\n",
                spread(machineTimes).constData());
    std::printf("memory before send   %.0f MB\n", double(baseKb) / 1024);
    std::printf("peak memory          %.0f MB = %.2fx body (%.2fx body above the level before Send)\n",
                double(peakKb) / 1024, double(peakKb) * 1024 / double(size),
                double(peakKb - baseKb) * 1024 / double(size));
    std::printf("shown lines          %lld\n",
                (long long)editor->responseWidget()->shownText().count(QLatin1Char('\n')));
    server.kill();
    server.waitForFinished();
    return done ? 0 : 1;
}

int benchOpen(int tabs)
{
    QTemporaryDir folder;
    LocalDb::setDefaultOptions({folder.path(), QStringLiteral("default")});
    auto db = cells::Container::global().read(localDbProvider);
    int stored = 0;
    QObject context;
    for (int i = 0; i < tabs; ++i) db->addApiToolInstance(ApiTool::newTab(), &context, [&](std::int64_t) { ++stored; });
    (void)waitInLoop([&] { return stored == tabs; }, 60000);

    App app;
    app.resize(1100, 700);
    app.show();
    (void)QTest::qWaitForWindowExposed(&app);
    openTool(app, 3);
    spin(200);

    double best = 1e9;
    double worst = 0;
    constexpr int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(app.navigator()->option(0)->button(), Qt::LeftButton);
        (void)waitInLoop(
            [&] {
                ApiToolWindow* w = playground(app);
                return w && w->editor() && w->editor()->isVisible() &&
                       w->tabStrip()->shownRecords().size() == std::size_t(tabs);
            },
            10000);
        app.repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        best = std::min(best, ms);
        worst = std::max(worst, ms);
        openTool(app, 3);
        spin(100);
    }
    std::printf("open with %d stored tabs: best %.1f ms, worst %.1f ms (%d rounds)\n", tabs, best, worst, rounds);
    return 0;
}

// Stores `tabs` records through the store, all POST with a small body.
void storeTabs(int tabs, RequestType type = RequestType::post)
{
    auto db = cells::Container::global().read(localDbProvider);
    int stored = 0;
    QObject context;
    for (int i = 0; i < tabs; ++i)
        db->addApiToolInstance(ApiTool::newTab().copyWith(QStringLiteral("{\"n\":%1}").arg(i), type), &context,
                               [&](std::int64_t) { ++stored; });
    (void)waitInLoop([&] { return stored == tabs; }, 60000);
}

int benchType(int tabs)
{
    QTemporaryDir folder;
    LocalDb::setDefaultOptions({folder.path(), QStringLiteral("default")});
    storeTabs(tabs);
    App app;
    app.resize(1100, 700);
    app.show();
    (void)QTest::qWaitForWindowExposed(&app);
    openTool(app, 0);
    (void)waitInLoop(
        [&] {
            ApiToolWindow* w = playground(app);
            return w && w->editor() && w->editor()->isVisible() &&
                   w->tabStrip()->shownRecords().size() == std::size_t(tabs);
        },
        20000);
    ApiPlaygroundTool* editor = playground(app)->editor();
    QWidget* body = editor->requestBody()->panel()->editor();
    body->setFocus();
    spin(300);

    constexpr int keystrokes = 600;
    StallMeter stalls;
    stalls.start();
    QElapsedTimer clock;
    clock.start();
    QTimer typing;
    typing.setTimerType(Qt::PreciseTimer);
    typing.setInterval(8);
    int typed = 0;
    qint64 longestKey = 0;
    QObject::connect(&typing, &QTimer::timeout, &typing, [&] {
        QElapsedTimer key;
        key.start();
        QTest::keyClick(body, char('a' + typed % 26));
        longestKey = std::max(longestKey, key.nsecsElapsed());
        if (++typed == keystrokes) typing.stop();
    });
    typing.start();
    (void)waitInLoop([&] { return typed == keystrokes; }, 120000);
    // Saves still due after the last keystroke count too.
    spin(600);
    const double totalMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf(
        "typing %d keys into a body, %d stored tabs: longest UI stall %.1f ms (idle thread %.1f ms), longest "
        "keystroke %.1f ms (%.0f ms in all)\n",
        keystrokes, tabs, stalls.longestMs(), stalls.machineMs(), double(longestKey) / 1e6, totalMs);
    return 0;
}

// A Python server on a loopback port whose answer to /h?n=N carries N extra headers besides the four it always
// sends (Server, Date, Content-Type, Content-Length); gives the URL without the count.
QString serveHeaders(QProcess& server)
{
    const quint16 port = quint16(20000 + ((QCoreApplication::applicationPid() + 7) % 20000));
    const QString script = QStringLiteral(
        "import http.server, sys, urllib.parse\n"
        "class H(http.server.BaseHTTPRequestHandler):\n"
        "    protocol_version = 'HTTP/1.1'\n"
        "    def do_GET(self):\n"
        "        q = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)\n"
        "        n = int(q.get('n', ['0'])[0])\n"
        "        self.send_response(200)\n"
        "        for i in range(n): self.send_header('X-Header-%d' % i, 'value %d' % i)\n"
        "        self.send_header('Content-Type', 'application/json')\n"
        "        self.send_header('Content-Length', '2')\n"
        "        self.end_headers()\n"
        "        self.wfile.write(b'{}')\n"
        "    def log_message(self, *a): pass\n"
        "http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])), H).serve_forever()\n");
    server.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, QString::number(port)});
    if (!waitForPort(port)) return {};
    return QStringLiteral("http://127.0.0.1:%1/h?n=").arg(port);
}

// One Send of an answer with `extra` headers: whether its headers were listed (else the reason shown), the time
// until the line or the reason was on screen, and the longest stall meanwhile and 300 ms after.
struct HeadersRound {
    bool listed = false;
    QString shown;
    double ms = 0;
    double stallMs = 0;
};

HeadersRound sendForHeaders(ApiPlaygroundTool* editor, const QString& url, int extra)
{
    enterUrl(editor, url + QString::number(extra));
    spin(50);
    // The next round starts from an empty list and no reason on show; the end of the request draws them again.
    editor->responseSection()->headers()->showHeaders({});
    editor->errorLine()->hide();
    HeadersRound round;
    StallMeter stalls;
    QElapsedTimer clock;
    stalls.start();
    clock.start();
    QTest::mouseClick(editor->sendButton(), Qt::LeftButton);
    (void)waitInLoop(
        [&] {
            if (editor->sendButton()->text() != QLatin1String("Send")) return false;
            round.listed = editor->responseLine()->statusLabel()->text() == QLatin1String("200 OK") &&
                           editor->responseSection()->headers()->rowCount() >= extra + 4;
            return round.listed || editor->errorLine()->isVisible();
        },
        60000);
    round.ms = double(clock.nsecsElapsed()) / 1e6;
    if (qEnvironmentVariableIsSet("KORVANE_BENCH_DEBUG"))
        std::printf("  %d extra: send '%s' status '%s' rows %d error '%s'\n", extra,
                    qPrintable(editor->sendButton()->text()), qPrintable(editor->responseLine()->statusLabel()->text()),
                    editor->responseSection()->headers()->rowCount(), qPrintable(editor->errorLine()->text()));
    round.shown = round.listed
                      ? QStringLiteral("%1 headers listed").arg(editor->responseSection()->headers()->rowCount())
                      : editor->errorLine()->text();
    spin(300);
    round.stallMs = stalls.longestMs();
    return round;
}

int benchHeaders(int count)
{
    QTemporaryDir folder;
    QProcess server;
    const QString url = serveHeaders(server);
    if (url.isEmpty()) {
        std::printf("server did not start\n");
        return 1;
    }
    LocalDb::setDefaultOptions({folder.filePath(QStringLiteral("store")), QStringLiteral("default")});
    App app;
    ApiPlaygroundTool* editor = showPlayground(app);
    // The Headers side of the switch is the one on show, so the list is built and painted.
    QTest::mouseClick(editor->responseSection()->headersSwitch(), Qt::LeftButton);
    spin(300);

    // What the window does with `count` header fields in all.
    std::vector<double> shownTimes, stallTimes;
    HeadersRound asked;
    for (int round = 0; round < 5; ++round) {
        asked = sendForHeaders(editor, url, std::max(0, count - 4));
        shownTimes.push_back(asked.ms);
        stallTimes.push_back(asked.stallMs);
    }
    std::printf("answer with %d header fields: %s\n", count, qPrintable(asked.shown));
    std::printf("answer with %d header fields: send to shown %s\n", count, spread(shownTimes).constData());
    std::printf("answer with %d header fields: longest stall %s (target <= 50 ms)\n", count,
                spread(stallTimes).constData());
    if (asked.listed) {
        server.kill();
        server.waitForFinished();
        return 0;
    }

    // The largest count Qt reads, by halving, and the window with that many.
    int low = 0;  // extra headers known to be read
    int high = std::max(0, count - 4);
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (sendForHeaders(editor, url, middle).listed ? low : high) = middle;
    }
    shownTimes.clear();
    stallTimes.clear();
    bool listed = true;
    for (int round = 0; round < 5; ++round) {
        const HeadersRound largest = sendForHeaders(editor, url, low);
        listed = listed && largest.listed;
        shownTimes.push_back(largest.ms);
        stallTimes.push_back(largest.stallMs);
    }
    std::printf("largest answer Qt reads: %d header fields%s\n", low + 4, listed ? "" : " (NOT ALWAYS LISTED)");
    std::printf("answer with %d header fields: send to shown %s\n", low + 4, spread(shownTimes).constData());
    std::printf("answer with %d header fields: longest stall %s (target <= 50 ms)\n", low + 4,
                spread(stallTimes).constData());
    server.kill();
    server.waitForFinished();
    return listed ? 0 : 1;
}

int benchUrlTyping(int params)
{
    QTemporaryDir folder;
    LocalDb::setDefaultOptions({folder.filePath(QStringLiteral("store")), QStringLiteral("default")});
    App app;
    ApiPlaygroundTool* editor = showPlayground(app);
    QString url = QStringLiteral("http://127.0.0.1:9/search?");
    for (int i = 0; i < params; ++i)
        url += QStringLiteral("%1key%2=value%20%2").arg(i ? QStringLiteral("&") : QString()).arg(i);
    editor->urlInput()->setFocus();
    enterUrl(editor, url);
    editor->urlInput()->end(false);
    spin(300);

    constexpr int keystrokes = 100;
    std::vector<double> keys;
    StallMeter stalls;
    stalls.start();
    QTimer typing;
    typing.setTimerType(Qt::PreciseTimer);
    typing.setInterval(20);
    int typed = 0;
    QObject::connect(&typing, &QTimer::timeout, &typing, [&] {
        QElapsedTimer key;
        key.start();
        // Every tenth key starts a new parameter; the others grow the last value.
        QTest::keyClick(editor->urlInput(), typed % 10 == 0 ? '&' : char('a' + typed % 26));
        keys.push_back(double(key.nsecsElapsed()) / 1e6);
        if (++typed == keystrokes) typing.stop();
    });
    typing.start();
    (void)waitInLoop([&] { return typed == keystrokes; }, 60000);
    spin(600);
    std::printf(
        "typing %d keys at the end of a URL with %d params: each keystroke %s (target < 16 ms); "
        "longest UI stall %.1f ms (idle thread %.1f ms); params rows %d\n",
        keystrokes, params, spread(keys).constData(), stalls.longestMs(), stalls.machineMs(),
        int(editor->requestOptions()->options().params.size()));
    return 0;
}

int benchClose(qint64 bytes)
{
    QTemporaryDir folder;
    QFile data(folder.filePath(QStringLiteral("body.json")));
    {
        const QByteArray body = makeJson(bytes);
        data.open(QIODevice::WriteOnly);
        data.write(body);
        data.close();
    }
    QProcess server;
    const QString url = serveFolder(server, folder.path());
    if (url.isEmpty()) {
        std::printf("server did not start\n");
        return 1;
    }
    LocalDb::setDefaultOptions({folder.filePath(QStringLiteral("store")), QStringLiteral("default")});
    storeTabs(2, RequestType::get);
    App app;
    app.resize(1100, 700);
    app.show();
    (void)QTest::qWaitForWindowExposed(&app);
    openTool(app, 0);
    (void)waitInLoop(
        [&] {
            ApiToolWindow* w = playground(app);
            return w && w->editor() && w->editor()->isVisible() && w->tabStrip()->shownRecords().size() == 2;
        },
        20000);
    ApiPlaygroundTool* editor = playground(app)->editor();
    const std::int64_t first = *playground(app)->tabStrip()->shownRecords().front().id();
    const std::int64_t second = *playground(app)->tabStrip()->shownRecords().back().id();
    enterUrl(editor, url);
    spin(300);
    const long beforeKb = statusKb("VmRSS:");
    QTest::mouseClick(editor->sendButton(), Qt::LeftButton);
    const bool shown = waitInLoop(
        [&] {
            return editor->sendButton()->isEnabled() && !editor->responseWidget()->isLoadingShown() &&
                   !editor->responseWidget()->shownText().isEmpty();
        },
        600000);
    spin(300);
    const long shownKb = statusKb("VmRSS:");
    QTest::mouseClick(playground(app)->tabStrip()->headerFor(first)->closeButton(), Qt::LeftButton);
    (void)waitInLoop([&] { return playground(app)->editor() && playground(app)->editor()->tab()->tool.id() == second; },
                     20000);
    spin(1000);
    const long afterKb = statusKb("VmRSS:");
    std::printf(
        "close a tab showing a %.0f MB response: memory before Send %.0f MB, shown %.0f MB, after the close "
        "%.0f MB = %.2fx before%s\n",
        double(data.size()) / 1e6, double(beforeKb) / 1024, double(shownKb) / 1024, double(afterKb) / 1024,
        double(afterKb) / double(beforeKb), shown ? "" : " (RESPONSE NOT SHOWN)");
    server.kill();
    server.waitForFinished();
    return shown ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    memory_policy::returnLargeBlocksToTheSystem();
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("response");
    const qint64 amount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 10'000'000;
    if (mode == QLatin1String("open")) return benchOpen(int(amount));
    if (mode == QLatin1String("type")) return benchType(int(amount));
    if (mode == QLatin1String("close")) return benchClose(amount);
    if (mode == QLatin1String("headers")) return benchHeaders(int(amount));
    if (mode == QLatin1String("urltype")) return benchUrlTyping(int(amount));
    return benchResponse(amount, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0);
}
