// A 10 MB JSON response in a read-only panel: time to set it and paint the first screen (beside a bare
// QsciScintilla with the same text and font), time to jump to the end and paint, and memory held. A text this
// large loads stepwise off the UI thread; the first figure waits until it is in the editor. Each figure is
// min/median/max over the same runs for both; the first run of each is also shown alone (cold: fresh process).
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef __linux__
#include <time.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "bench_texts.h"
#include "platform/code_panel/code_panel.h"

namespace {

using Sci = QsciScintillaBase;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

long heapBytes()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

code_panel::CodePanelConfig responseConfig()
{
    code_panel::CodePanelConfig config;
    config.language = code_panel::Language::Json;
    config.darkTheme = &highlight::themes::atelierDuneDark();
    config.lightTheme = &highlight::themes::a11yLight();
    config.readOnly = true;
    return config;
}

struct Figures {
    std::vector<double> first, firstCpu, scrollEnd, scrollEndCpu, caretEnd, caretEndCpu;
};

double threadCpuMs()
{
#ifdef __linux__
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
#else
    return 0;
#endif
}

// Wall and CPU time of f: the CPU figure shows the work itself when other processes share the machine.
void measure(std::vector<double>& wall, std::vector<double>& cpu, const std::function<void()>& f)
{
    const double c0 = threadCpuMs();
    wall.push_back(timeMs(f));
    cpu.push_back(threadCpuMs() - c0);
}

// Loads the text and paints, then scrolls to the end with the scroll bar (caret stays) and with Ctrl+End
// (caret moves, which QScintilla reports to accessibility by counting characters up to the caret).
void run(QsciScintilla* editor, const std::function<void()>& load, Figures& out)
{
    QWidget* viewport = editor->viewport();
    measure(out.first, out.firstCpu, [&] {
        load();
        viewport->repaint();
    });
    measure(out.scrollEnd, out.scrollEndCpu, [&] {
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
        viewport->repaint();
    });
    editor->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 0L);
    viewport->repaint();
    measure(out.caretEnd, out.caretEndCpu, [&] {
        editor->SendScintilla(Sci::SCI_DOCUMENTEND);
        viewport->repaint();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string jsonText = bench_texts::largeJson(10 * 1024 * 1024);
    const QByteArray json(jsonText.data(), qsizetype(jsonText.size()));
    constexpr int kRuns = 9;

    Figures panelFigures, bareFigures;
    std::vector<double> memory;
    for (int i = 0; i < kRuns; ++i) {
        {
            code_panel::CodePanel panel(responseConfig());
            panel.resize(800, 600);
            panel.show();
            QApplication::processEvents();
            const long empty = heapBytes();
            run(
                panel.editor(),
                [&] {
                    panel.setUtf8Text(json);
                    while (panel.isLoading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                },
                panelFigures);
            memory.push_back(double(heapBytes() - empty));
        }
        {
            // The same text in QScintilla as it comes: no lexer, same font and size, inserted in one call.
            QsciScintilla bare;
            bare.setUtf8(true);
            QFont font(QApplication::font().family());
            font.setPointSizeF(12 * 72.0 / std::max(1, bare.logicalDpiY()));
            bare.setFont(font);
            bare.setMarginWidth(0, 0);
            bare.setMarginWidth(1, 0);
            bare.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
            bare.resize(800, 600);
            bare.show();
            QApplication::processEvents();
            run(
                &bare, [&] { bare.SendScintilla(Sci::SCI_APPENDTEXT, uintptr_t(json.size()), json.constData()); },
                bareFigures);
        }
    }
    std::printf("10 MB JSON (%lld bytes), read-only panel vs bare QsciScintilla, %d runs each, platform %s\n",
                static_cast<long long>(json.size()), kRuns, qPrintable(QApplication::platformName()));
    std::printf("%-32s %-5s %9s %9s %9s %9s %11s %8s\n", "", "who", "cold ms", "min ms", "median", "max", "median cpu",
                "ratio");
    auto rows = [](const char* name, const std::vector<double>& pw, const std::vector<double>& pc,
                   const std::vector<double>& bw, const std::vector<double>& bc) {
        std::printf("%-32s %-5s %9.1f %9.1f %9.1f %9.1f %11.1f %7.2fx\n", name, "panel", pw.front(), minOf(pw),
                    median(pw), maxOf(pw), median(pc), median(pw) / median(bw));
        std::printf("%-32s %-5s %9.1f %9.1f %9.1f %9.1f %11.1f\n", "", "bare", bw.front(), minOf(bw), median(bw),
                    maxOf(bw), median(bc));
    };
    rows("set text + first paint", panelFigures.first, panelFigures.firstCpu, bareFigures.first, bareFigures.firstCpu);
    rows("scroll bar to end + paint", panelFigures.scrollEnd, panelFigures.scrollEndCpu, bareFigures.scrollEnd,
         bareFigures.scrollEndCpu);
    rows("Ctrl+End (caret to end) + paint", panelFigures.caretEnd, panelFigures.caretEndCpu, bareFigures.caretEnd,
         bareFigures.caretEndCpu);
    std::printf("heap held above an empty panel, whole text styled: %.1f MB (%.2fx the text)\n", median(memory) / 1e6,
                median(memory) / double(json.size()));
    return 0;
}
