// Responsiveness while a huge response is shown: a 5 ms timer ticks the whole time a 10 MB and a 100 MB JSON text
// are handed to a read-only panel, painted, scrolled to the end and painted again; the longest gap between two
// ticks is how long the window stopped answering. "end styled" is how long after the jump the last screen was
// styled. Ctrl+End afterwards (caret moved to the end) is timed on its own. Peak memory is read from the kernel
// (VmHWM), reset before each size. Usage: code_panel_load_bench [sizes in MB, default 10 100]
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_texts.h"
#include "platform/code_panel/code_panel.h"

namespace {

using Sci = QsciScintillaBase;

// Linux only, as benchmarks may be: /proc/self/status figures in bytes; writing 5 to clear_refs resets VmHWM.
double procStatusBytes(const char* key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toDouble() * 1024.0;
    }
    return 0;
}

void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly)) file.write("5");
}

std::uint64_t fnv1a(const char* data, std::size_t size)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    return h;
}

struct Result {
    double bytes = 0;
    double shownMs = 0;       // from handing the text over until it is in the editor and painted
    double worstLoadGap = 0;  // longest tick gap until then
    double worstEndGap = 0;   // longest tick gap while jumping to the end and painting the styled last screen
    double endStyledMs = 0;
    double statesMs = -1;    // from shown until the line states are known
    double caretEndMs = 0;   // Ctrl+End once the view is at the end: caret moved and painted
    double peakOverall = 0;  // VmHWM above the process before the text existed, over the text size
    double peakPanel = 0;    // VmHWM above the process holding the text and an empty panel, over the text size
    double heldAfter = 0;    // VmRSS once shown and the caller's copy is gone, above the same base
    bool exact = false;
};

// jumpAfterStates: the jump to the end waits for the line states, instead of 200 ms after the text shows.
Result runCase(std::size_t megabytes, bool jumpAfterStates)
{
    Result r;
    const double rssBeforeText = procStatusBytes("VmRSS:");
    QByteArray body;
    std::uint64_t checksum = 0;
    {
        const std::string text = bench_texts::largeJson(megabytes * 1024 * 1024);
        body = QByteArray(text.data(), qsizetype(text.size()));
        checksum = fnv1a(text.data(), text.size());
    }
    r.bytes = double(body.size());

    code_panel::CodePanelConfig config;
    config.readOnly = true;
    config.darkTheme = &highlight::themes::atelierDuneDark();
    config.lightTheme = &highlight::themes::a11yLight();
    code_panel::CodePanel panel(config);
    panel.resize(800, 600);
    panel.show();
    QApplication::processEvents();
    QsciScintilla* ed = panel.editor();
    const double rssWithText = procStatusBytes("VmRSS:");
    resetPeak();

    QElapsedTimer clock;
    clock.start();
    double lastTick = 0, worstGap = 0, phaseStart = 0;
    double shownAt = 0, statesAt = -1;
    int phase = 0;  // 0 settle, 1 loading, 2 shown, 3 jumped to the end, 4 done
    const long expectedLength = long(body.size());
    QEventLoop loop;
    QObject::connect(&panel, &code_panel::CodePanel::lineStatesFound, [&] { statesAt = clock.nsecsElapsed() / 1e6; });
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        worstGap = std::max(worstGap, now - lastTick);
        lastTick = now;
        switch (phase) {
            case 0:
                if (now > 100) {
                    phase = 1;
                    worstGap = 0;
                    phaseStart = now;
                    // As the API Playground does: hand the text over and drop its own copy.
                    QTimer::singleShot(0, &panel, [&] {
                        panel.setUtf8Text(body);
                        body = QByteArray();
                    });
                }
                break;
            case 1:
                if (ed->SendScintilla(Sci::SCI_GETLENGTH) == expectedLength && body.isEmpty()) {
                    ed->viewport()->repaint();
                    r.shownMs = clock.nsecsElapsed() / 1e6 - phaseStart;
                    r.worstLoadGap = std::max(worstGap, clock.nsecsElapsed() / 1e6 - now);
                    phase = 2;
                    phaseStart = shownAt = clock.nsecsElapsed() / 1e6;
                }
                break;
            case 2:
                if (now - phaseStart > 200 && (!jumpAfterStates || statesAt >= 0 || panel.isUncoloured())) {
                    phase = 3;
                    worstGap = 0;
                    phaseStart = now;
                    // The scroll bar's end, as a drag of its thumb gets there; the caret stays.
                    ed->verticalScrollBar()->setValue(ed->verticalScrollBar()->maximum());
                    ed->viewport()->update();
                }
                break;
            case 3: {
                const long firstVisible = ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
                const long visibleStart =
                    ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstVisible));
                if (ed->SendScintilla(Sci::SCI_GETENDSTYLED) >= std::max(0L, expectedLength - 1) && visibleStart > 0) {
                    r.endStyledMs = now - phaseStart;
                    phase = 4;
                    phaseStart = now;
                } else if (now - phaseStart > 60000) {
                    std::printf("  the end was never styled\n");
                    phase = 4;
                }
                break;
            }
            default:
                if (now - phaseStart > 200) {
                    r.worstEndGap = worstGap;
                    // Ctrl+End: the caret goes too, which QScintilla reports to screen readers as a count of the
                    // characters before it.
                    QElapsedTimer caret;
                    caret.start();
                    ed->SendScintilla(Sci::SCI_DOCUMENTEND);
                    ed->viewport()->repaint();
                    r.caretEndMs = caret.nsecsElapsed() / 1e6;
                    loop.quit();
                }
        }
    });
    ticker.start();
    loop.exec();
    ticker.stop();
    if (statesAt >= 0) r.statesMs = statesAt - shownAt;

    const double peak = procStatusBytes("VmHWM:");
    r.peakOverall = (peak - rssBeforeText) / r.bytes;
    r.peakPanel = (peak - rssWithText) / r.bytes;
    r.heldAfter = (procStatusBytes("VmRSS:") - rssBeforeText) / r.bytes;
    const auto* shown = static_cast<const char*>(ed->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    r.exact = shown && fnv1a(shown, std::size_t(expectedLength)) == checksum;
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::size_t(std::max(1, std::atoi(argv[i]))));
    if (sizes.empty()) sizes = {10, 100};

    std::printf("read-only JSON panel, 800x600, platform %s; gaps between 5 ms timer ticks\n",
                qPrintable(QApplication::platformName()));
    std::printf("jump: 200 ms after the text shows (early) or once its line states are known (states)\n");
    std::printf("%8s %7s %10s %11s %14s %12s %14s %12s %12s %12s %12s %6s\n", "size", "jump", "shown", "states",
                "worst gap", "end styled", "worst gap", "Ctrl+End", "peak/text", "panel peak", "held after", "exact");
    std::printf("%8s %7s %10s %11s %14s %12s %14s %12s %12s %12s %12s %6s\n", "", "", "", "after shown", "(loading)",
                "", "(to end)", "stall", "overall", "/text", "/text", "");
    for (std::size_t mb : sizes) {
        for (bool jumpAfterStates : {false, true}) {
            const Result r = runCase(mb, jumpAfterStates);
            std::printf(
                "%6zu MB %7s %7.0f ms %8.0f ms %11.1f ms %9.0f ms %11.1f ms %9.0f ms %11.2fx %11.2fx %11.2fx "
                "%6s\n",
                mb, jumpAfterStates ? "states" : "early", r.shownMs, r.statesMs, r.worstLoadGap, r.endStyledMs,
                r.worstEndGap, r.caretEndMs, r.peakOverall, r.peakPanel, r.heldAfter, r.exact ? "yes" : "NO");
            std::fflush(stdout);
        }
    }
    return 0;
}
