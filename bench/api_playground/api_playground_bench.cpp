// api_playground_bench <mode> [options]
//   response <bytes>   Serves a JSON body of about that size from a local python http.server, sends it from
//                      the playground, and prints Send-to-painted, the longest gap between 5 ms timer ticks
//                      (how long the window stopped answering), peak memory, and `curl -s URL | jq .` on the
//                      same URL.
//   open <tabs>        Stores that many tabs, then times opening the playground until its tabs and editor
//                      are painted.
//   type <tabs>        Stores that many POST tabs, opens the playground and types 600 characters into the
//                      selected tab's body, one every 8 ms through real key events; prints the longest UI
//                      stall meanwhile (saves and feed deliveries included) and the longest keystroke.
//   close <bytes>      Two tabs; the first shows a JSON response of about that size, then is closed. Prints
//                      the resident memory before Send, with the response shown, and after the close.
#include "platform/cells/container.h"
#include "src/api_playground/api_tool.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_header.h"
#include "src/api_playground/screens/api_tool_instace_manager.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/request_body.h"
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
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Records the longest gap between ticks of a 5 ms timer: the longest time the event loop did not answer.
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
    void start()
    {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        timer_.start();
    }
    double longestMs() const { return double(longest_) / 1e6; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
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
        QTest::qWait(50);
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
    (void)QTest::qWaitFor([&] { return app.toolView()->currentScreenIndex() == index; });
}

int benchResponse(qint64 bytes)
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

    // curl | jq on the same URL, first.
    QElapsedTimer jqClock;
    jqClock.start();
    QProcess jq;
    jq.start(QStringLiteral("bash"),
             {QStringLiteral("-c"), QStringLiteral("curl -s '%1' | jq . > /dev/null").arg(url)});
    jq.waitForFinished(600000);
    const double jqMs = double(jqClock.nsecsElapsed()) / 1e6;

    LocalDb::setDefaultOptions({folder.filePath(QStringLiteral("store")), QStringLiteral("default")});
    App app;
    app.resize(1100, 700);
    app.show();
    (void)QTest::qWaitForWindowExposed(&app);
    openTool(app, 0);
    (void)QTest::qWaitFor([&] { return playground(app) && playground(app)->editor(); });
    ApiPlaygroundTool* editor = playground(app)->editor();
    editor->urlInput()->setText(url);
    editor->urlInput()->textEdited(url);
    QTest::qWait(200);
    const long baseKb = statusKb("VmRSS:");

    PaintProbe probe(
        editor->responseWidget()->panel()->editor()->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")),
        editor->responseWidget());
    StallMeter stalls;
    QElapsedTimer clock;
    stalls.start();
    clock.start();
    QTest::mouseClick(editor->sendButton(), Qt::LeftButton);
    const bool done = QTest::qWaitFor([&] { return probe.painted(); }, 600000);
    const double paintedMs = double(clock.nsecsElapsed()) / 1e6;
    // Keep measuring a while: scrolling and highlighting happen after the first paint.
    QTest::qWait(500);
    const double stallMs = stalls.longestMs();
    const long peakKb = statusKb("VmHWM:");

    std::printf("response body        %.1f MB\n", double(size) / 1e6);
    std::printf("send to painted      %.0f ms%s\n", paintedMs, done ? "" : " (NOT PAINTED)");
    std::printf("curl -s | jq .       %.0f ms   ratio %.2fx\n", jqMs, paintedMs / jqMs);
    std::printf("longest stall        %.1f ms\n", stallMs);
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
    (void)QTest::qWaitFor([&] { return stored == tabs; }, 60000);

    App app;
    app.resize(1100, 700);
    app.show();
    (void)QTest::qWaitForWindowExposed(&app);
    openTool(app, 3);
    QTest::qWait(200);

    double best = 1e9;
    double worst = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(app.navigator()->option(0)->button(), Qt::LeftButton);
        (void)QTest::qWaitFor(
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
        QTest::qWait(100);
    }
    std::printf("open with %d stored tabs: best %.1f ms, worst %.1f ms (5 rounds)\n", tabs, best, worst);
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
    (void)QTest::qWaitFor([&] { return stored == tabs; }, 60000);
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
    (void)QTest::qWaitFor(
        [&] {
            ApiToolWindow* w = playground(app);
            return w && w->editor() && w->editor()->isVisible() &&
                   w->tabStrip()->shownRecords().size() == std::size_t(tabs);
        },
        20000);
    ApiPlaygroundTool* editor = playground(app)->editor();
    QWidget* body = editor->requestBody()->panel()->editor();
    body->setFocus();
    QTest::qWait(300);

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
    (void)QTest::qWaitFor([&] { return typed == keystrokes; }, 120000);
    // Saves still due after the last keystroke count too.
    QTest::qWait(600);
    const double totalMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf(
        "typing %d keys into a body, %d stored tabs: longest UI stall %.1f ms, longest keystroke %.1f ms "
        "(%.0f ms in all)\n",
        keystrokes, tabs, stalls.longestMs(), double(longestKey) / 1e6, totalMs);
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
    (void)QTest::qWaitFor(
        [&] {
            ApiToolWindow* w = playground(app);
            return w && w->editor() && w->editor()->isVisible() && w->tabStrip()->shownRecords().size() == 2;
        },
        20000);
    ApiPlaygroundTool* editor = playground(app)->editor();
    const std::int64_t first = *playground(app)->tabStrip()->shownRecords().front().id();
    const std::int64_t second = *playground(app)->tabStrip()->shownRecords().back().id();
    editor->urlInput()->setText(url);
    editor->urlInput()->textEdited(url);
    QTest::qWait(300);
    const long beforeKb = statusKb("VmRSS:");
    QTest::mouseClick(editor->sendButton(), Qt::LeftButton);
    const bool shown = QTest::qWaitFor(
        [&] {
            return editor->sendButton()->isEnabled() && !editor->responseWidget()->isLoadingShown() &&
                   !editor->responseWidget()->shownText().isEmpty();
        },
        600000);
    QTest::qWait(300);
    const long shownKb = statusKb("VmRSS:");
    QTest::mouseClick(playground(app)->tabStrip()->headerFor(first)->closeButton(), Qt::LeftButton);
    (void)QTest::qWaitFor(
        [&] { return playground(app)->editor() && playground(app)->editor()->tab()->tool.id() == second; }, 20000);
    QTest::qWait(1000);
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
    return benchResponse(amount);
}
