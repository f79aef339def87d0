// Typing into the generator's JSON panel: time from a keystroke to the regenerated output, for the default
// sample and a 100 KB sample; per keystroke, the longest time the window did not answer while typing into
// samples of 313 KB and 1 MB (records, and objects of distinct shapes); and the longest stall of the event loop while
// typing into a 10 MB sample.
#include "classgen/dart_code_generator.h"
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/app/console.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/input_code_field.h"
#include "src/class_generator/output_code_field.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Pasted samples are laid out on many lines; one record per line.
QString records(int bytes)
{
    QString out = QStringLiteral("[\n");
    for (int i = 0; out.size() < bytes; ++i)
        out += QStringLiteral(R"({"id":%1,"name":"user %1","tags":["a","b"],"address":{"city":"Town","zip":"%1"}},)")
                   .arg(i) +
               QLatin1Char('\n');
    out += QStringLiteral(R"({"id":0,"name":"last","tags":[],"address":{"city":"x","zip":"0"}}])");
    return out;
}

// Objects of distinct shapes, each a class of its own: far more work per byte than records.
QString shapes(int bytes)
{
    QString out = QStringLiteral("{\n");
    for (int i = 0; out.size() < bytes; ++i)
        out += QStringLiteral(R"("shape_%1":{"a_%1":1,"b_%1":"x","c":{"d_%1":true}},)").arg(i) + QLatin1Char('\n');
    return out + QStringLiteral(R"("end":0})");
}

// Each drawing prints the generated text once; counting prints tells when a redraw has finished.
int printedResults = 0;

void setJson(const QString& json)
{
    cells::Container::global().update(dataClassStateProvider,
                                      [&json](const DataClassGenerator& r) { return r.copyWith(json); });
}

// Keystroke to regenerated output, median over `rounds`, typing and deleting one character.
double keystrokeToOutput(DataClassGeneratorTool& screen, int rounds)
{
    QsciScintilla* editor = screen.input()->panel()->editor();
    editor->setFocus();
    editor->setCursorPosition(0, 1);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const int before = printedResults;
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(editor, i % 2 ? Qt::Key_Backspace : Qt::Key_Space);
        while (printedResults == before && timer.elapsed() < 5000) QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Types `keys` keystrokes at about eight a second, as a person would, and gives for each the longest time
// the event loop did not answer from the key press until the next one: the key's own handling, the redraw
// it causes and the arrival of its result all count.
std::vector<double> stallsPerKeystroke(DataClassGeneratorTool& screen, int keys)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 worst = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    probe.start(2);
    QsciScintilla* editor = screen.input()->panel()->editor();
    editor->setFocus();
    editor->setCursorPosition(0, 1);
    std::vector<double> stalls;
    for (int i = 0; i < keys; ++i) {
        QCoreApplication::processEvents();
        worst = 0;
        const qint64 pressed = clock.nsecsElapsed();
        last = pressed;
        QTest::keyClick(editor, i % 2 ? Qt::Key_Backspace : Qt::Key_Space);
        // The key press itself blocks the loop; count it as a stall of its own length.
        worst = std::max(worst, clock.nsecsElapsed() - pressed);
        last = clock.nsecsElapsed();
        QTest::qWait(120);
        stalls.push_back(double(worst) / 1e6);
    }
    probe.stop();
    return stalls;
}

void typeIntoSample(const char* label, const QString& json)
{
    setJson(json);
    DataClassGeneratorTool screen;
    screen.resize(1100, 700);
    screen.show();
    QTest::qWait(300);
    for (QElapsedTimer w; w.isValid() ? w.elapsed() < 60000 : (w.start(), true);) {
        if (!screen.generating()) break;
        QTest::qWait(10);
    }
    const std::vector<double> stalls = stallsPerKeystroke(screen, 40);
    std::printf(
        "%s sample: UI stall per keystroke min %.1f ms, median %.1f ms, p95 %.1f ms, max %.1f ms (40 keys, 8 a "
        "second; target: none over 50 ms)\n",
        label, percentile(stalls, 0.0), percentile(stalls, 0.5), percentile(stalls, 0.95), percentile(stalls, 1.0));
    QElapsedTimer settle;
    settle.start();
    while (screen.generating() && settle.elapsed() < 60000) QTest::qWait(5);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // With an argument, only the typing figures of the samples whose label holds it (for profiling one of them).
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&only](const char* label) {
        return only.isEmpty() || QString::fromLatin1(label).contains(only);
    };
    console::setSink([](console::Stream stream, std::string_view line) {
        if (stream == console::Stream::out && line.rfind("isDark : ", 0) != 0) ++printedResults;
    });

    if (only.isEmpty()) {
        DataClassGeneratorTool screen;
        screen.resize(1100, 700);
        screen.show();
        std::printf("default sample: keystroke to output %.3f ms (median of 41)\n", keystrokeToOutput(screen, 41));
        const std::string sample = dataClassStateProvider.initial().jsonInput().toStdString();
        std::vector<double> times;
        for (int i = 0; i < 201; ++i) {
            classgen::DartCodeGenerator generator;
            generator.rootClassName = "KorvaneClass";
            std::ostringstream out, err;
            QElapsedTimer timer;
            timer.start();
            generator.generate(sample, out, err);
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("default sample: generator %.3f ms (median of 201)\n", percentile(times, 0.5));
    }
    if (only.isEmpty()) {
        setJson(records(100 * 1024));
        DataClassGeneratorTool screen;
        screen.resize(1100, 700);
        screen.show();
        QCoreApplication::processEvents();
        std::printf("100 KB sample: keystroke to output %.3f ms (median of 21)\n", keystrokeToOutput(screen, 21));
    }
    if (wanted("313 KB records")) typeIntoSample("313 KB records", records(313 * 1024));
    if (wanted("313 KB distinct shapes")) typeIntoSample("313 KB distinct shapes", shapes(313 * 1024));
    if (wanted("1 MB records")) typeIntoSample("1 MB records", records(1024 * 1024));
    if (wanted("1 MB distinct shapes")) typeIntoSample("1 MB distinct shapes", shapes(1024 * 1024));
    if (only.isEmpty()) {
        setJson(records(10 * 1024 * 1024));
        DataClassGeneratorTool screen;
        screen.resize(1100, 700);
        screen.show();
        // A probe that should fire every 5 ms; the longest gap is the longest time the window did not answer.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 worst = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last);
            last = now;
        });
        probe.start(5);
        // Let the first generation and the panels' first layout finish before typing.
        QTest::qWait(500);
        for (QElapsedTimer w; w.isValid() ? w.elapsed() < 60000 : (w.start(), true);) {
            if (!screen.generating()) break;
            QTest::qWait(10);
        }
        QsciScintilla* editor = screen.input()->panel()->editor();
        editor->setFocus();
        editor->setCursorPosition(0, 1);
        last = clock.elapsed();
        worst = 0;
        double slowestKey = 0;
        double slowestPress = 0;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(editor, i % 2 ? Qt::Key_Backspace : Qt::Key_Space);
            slowestPress = std::max(slowestPress, key.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();  // the redraw that the edit scheduled
            slowestKey = std::max(slowestKey, key.nsecsElapsed() / 1e6);
            QTest::qWait(150);
        }
        std::printf("10 MB sample: slowest keystroke including its redraw %.1f ms (the key press alone %.1f ms)\n",
                    slowestKey, slowestPress);
        QElapsedTimer settle;
        settle.start();
        while (screen.generating() && settle.elapsed() < 60000) QTest::qWait(10);
        probe.stop();
        std::printf("10 MB sample: 10 keystrokes, longest event-loop stall %lld ms; last result after %lld ms\n",
                    static_cast<long long>(worst), static_cast<long long>(clock.elapsed()));
        // Where a whole-text change spends its time on this thread (measured outside the stall above).
        QElapsedTimer part;
        part.start();
        const QString whole = screen.input()->panel()->text();
        const double textMs = part.nsecsElapsed() / 1e6;
        part.restart();
        const std::string utf8 = whole.toStdString();
        const double utf8Ms = part.nsecsElapsed() / 1e6;
        part.restart();
        setJson(whole + QLatin1Char(' '));
        QCoreApplication::processEvents();
        const double redrawMs = part.nsecsElapsed() / 1e6;
        std::printf("  of which: panel text %.1f ms, UTF-8 copy %.1f ms, cell write and redraw %.1f ms\n", textMs,
                    utf8Ms, redrawMs);
    }
    return 0;
}
