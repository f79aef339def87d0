// Longest stall of the window while a read-only panel is handed texts that are hard to lay out: one line of
// 50 MB, and a million nested arrays on one line and one bracket a line. A 5 ms timer ticks the whole time; the
// longest gap between two ticks is how long the window stopped answering, measured while the text loads and is
// painted, then while the view jumps to the end of the text (and of its last line), then while the panel is
// resized three times. Usage: code_panel_long_line_bench [line size in MB, default 50]
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/code_panel/code_panel.h"

namespace {

using Sci = QsciScintillaBase;

struct Stalls {
    double shownMs = 0;
    double load = 0;
    double toEnd = 0;
    double resize = 0;
};

// Runs `step` from inside the event loop and keeps ticking until `done` holds (and at least `settleMs` passed);
// answers the longest gap between ticks meanwhile.
double worstGap(const std::function<void()>& step, const std::function<bool()>& done, double settleMs = 200)
{
    QElapsedTimer clock;
    clock.start();
    double last = 0, worst = 0;
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        worst = std::max(worst, now - last);
        last = now;
        if (now > settleMs && done()) loop.quit();
        if (now > 120000) loop.quit();
    });
    ticker.start();
    QTimer::singleShot(0, [&] {
        const double before = clock.nsecsElapsed() / 1e6;
        step();
        worst = std::max(worst, clock.nsecsElapsed() / 1e6 - before);
    });
    loop.exec();
    return worst;
}

Stalls runCase(const QByteArray& text)
{
    Stalls s;
    code_panel::CodePanelConfig config;
    config.readOnly = true;
    code_panel::CodePanel panel(config);
    panel.resize(800, 600);
    panel.show();
    QApplication::processEvents();
    QsciScintilla* ed = panel.editor();

    QElapsedTimer shown;
    shown.start();
    s.load = worstGap(
        [&] {
            panel.setUtf8Text(text);
            ed->viewport()->repaint();
        },
        [&] {
            if (panel.isLoading()) return false;
            if (s.shownMs == 0) {
                ed->viewport()->repaint();
                s.shownMs = shown.nsecsElapsed() / 1e6;
            }
            return true;
        });
    s.toEnd = worstGap(
        [&] {
            ed->SendScintilla(Sci::SCI_DOCUMENTEND);
            ed->SendScintilla(Sci::SCI_LINEEND);
            ed->viewport()->repaint();
        },
        [] { return true; }, 500);
    int step = 0;
    const QSize sizes[] = {{1200, 800}, {500, 300}, {800, 600}};
    s.resize = worstGap(
        [&] {
            panel.resize(sizes[0]);
            panel.repaint();
        },
        [&] {
            if (++step % 10 == 0 && step / 10 < 3) {
                panel.resize(sizes[step / 10]);
                panel.repaint();
            }
            return step >= 40;
        });
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    struct Case {
        const char* name;
        QByteArray text;
    };
    std::vector<Case> cases;
    cases.push_back({"one line of JSON string", "[\"" + QByteArray(megabytes * 1000 * 1000 - 4, 'a') + "\"]"});
    constexpr int depth = 1'000'000;
    cases.push_back({"1e6 nested arrays, one line", QByteArray(depth, '[') + QByteArray(depth, ']')});
    QByteArray perLine;
    for (int i = 0; i < depth; ++i) perLine += "[\n";
    for (int i = 0; i < depth; ++i) perLine += "]\n";
    cases.push_back({"1e6 nested arrays, a line each", perLine});

    std::printf("read-only JSON panel, 800x600, platform %s; longest gap between 5 ms timer ticks\n",
                qPrintable(QApplication::platformName()));
    std::printf("%-32s %10s %10s %12s %14s %14s\n", "", "MB", "shown", "worst gap", "worst gap", "worst gap");
    std::printf("%-32s %10s %10s %12s %14s %14s\n", "", "", "", "(loading)", "(to the end)", "(resizing)");
    for (const Case& c : cases) {
        const Stalls s = runCase(c.text);
        std::printf("%-32s %10.1f %7.0f ms %9.1f ms %11.1f ms %11.1f ms\n", c.name, c.text.size() / 1e6, s.shownMs,
                    s.load, s.toEnd, s.resize);
        std::fflush(stdout);
    }
    return 0;
}
