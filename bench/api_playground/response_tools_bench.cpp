// response_tools_bench [megabytes]
// Shows a JSON response of about that size (100 MB by default) in a response panel, then, three rounds each:
//   find   - types a word and presses Enter in the find bar; times the first match selected and the full
//            count shown, and the longest gap between 5 ms timer ticks meanwhile (how long the window stalled);
//   filter - runs the JSON path `$..id` from the filter line until the matches are shown, with the longest
//            stall, beside `jq '[..|.id?]'` over the same bytes in a file.
// Prints min / median / max of each figure in ms.
#include "platform/code_panel/code_panel.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/response_widget.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray spread(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("min %1 / median %2 / max %3 ms")
        .arg(ms.front(), 0, 'f', 1)
        .arg(ms[ms.size() / 2], 0, 'f', 1)
        .arg(ms.back(), 0, 'f', 1)
        .toUtf8();
}

// The longest gap between ticks of a 5 ms timer while it runs.
class StallMeter {
public:
    StallMeter()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, clock_.restart()); });
    }
    void start()
    {
        longest_ = 0;
        clock_.start();
        timer_.start();
    }
    qint64 stop()
    {
        timer_.stop();
        return std::max(longest_, clock_.elapsed());
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

QByteArray makeJson(qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + 1024);
    out += '[';
    for (qint64 i = 0; out.size() < bytes; ++i) {
        if (i) out += ',';
        out += R"({"id":)" + QByteArray::number(i) + R"(,"name":"item )" + QByteArray::number(i) + R"(","price":)" +
               QByteArray::number(i % 97) + R"(.5,"tags":["a","b"],"owner":{"id":)" + QByteArray::number(i % 1000) +
               R"(,"login":"user)" + QByteArray::number(i % 1000) + R"("}})";
    }
    out += ']';
    return out;
}

// Runs the event loop until `done` holds, checking it every millisecond: no fixed sleep stands in for the work,
// and no busy loop takes the CPU the workers being timed need.
bool waitFor(const std::function<bool()>& done, int ms = 120000)
{
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const QByteArray json = makeJson(megabytes * 1000 * 1000);
    QTemporaryDir folder;
    const QString file = folder.filePath("body.json");
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(json) != json.size()) return 1;
    }
    std::printf("response: %.1f MB\n", double(json.size()) / 1e6);

    ResponseWidget widget;
    widget.resize(1000, 700);
    widget.show();
    widget.showState(false, json);
    auto* editor = static_cast<QsciScintilla*>(widget.panel()->editor());
    if (!waitFor(
            [&] { return !widget.isLoadingShown() && editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > 0; }))
        return 2;
    std::printf("shown in the panel\n");
    code_panel::CodePanel* panel = widget.panel()->codePanel();
    // Settled: the text is in the editor, and whatever the panel does after showing it has had its turn.
    const auto settled = [&] {
        return !widget.isLoadingShown() && !panel->isLoading() &&
               editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > 0;
    };
    waitFor(settled);

    StallMeter meter;
    std::vector<double> first, count, findStall;
    const char* words[] = {"item 4242", "login", "user999\""};
    for (int round = 0; round < 3; ++round) {
        widget.openFind();
        widget.findInput()->clear();
        // Typed, as a person would; Enter then searches at once rather than after the field's pause.
        QTest::keyClicks(widget.findInput(), QString::fromLatin1(words[round]));
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 0L);
        meter.start();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(widget.findInput(), Qt::Key_Return);
        double firstAt = -1;
        waitFor([&] {
            if (firstAt < 0 && editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND) > 0)
                firstAt = double(clock.nsecsElapsed()) / 1e6;
            return widget.matchCount() >= 0;
        });
        const double countAt = double(clock.nsecsElapsed()) / 1e6;
        findStall.push_back(double(meter.stop()));
        first.push_back(firstAt < 0 ? countAt : firstAt);
        count.push_back(countAt);
        std::printf("find \"%s\": %lld matches\n", words[round], static_cast<long long>(widget.matchCount()));
        widget.closeFind();
        waitFor([&] { return !widget.findBar()->isVisible() && settled(); });
    }
    std::printf("find, first match shown: %s\n", spread(first).constData());
    std::printf("find, full count shown:  %s\n", spread(count).constData());
    std::printf("find, longest stall:     %s\n", spread(findStall).constData());

    std::vector<double> filter, filterStall, jq;
    for (int round = 0; round < 3; ++round) {
        widget.filterInput()->clear();
        waitFor([&] { return !widget.isFiltering() && settled(); });
        widget.filterInput()->setText(QStringLiteral("$..id"));
        meter.start();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(widget.filterInput(), Qt::Key_Return);
        waitFor([&] {
            return widget.isFiltering() && widget.filterNote()->text().endsWith(QLatin1String("matches")) &&
                   editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == widget.shownBytes().size();
        });
        filter.push_back(double(clock.nsecsElapsed()) / 1e6);
        filterStall.push_back(double(meter.stop()));
        std::printf("$..id: %s\n", qPrintable(widget.filterNote()->text()));

        QElapsedTimer jqClock;
        jqClock.start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("jq"), {QStringLiteral("[..|.id?]"), file});
        process.waitForFinished(-1);
        jq.push_back(double(jqClock.nsecsElapsed()) / 1e6);
    }
    std::printf("$..id shown:             %s\n", spread(filter).constData());
    std::printf("$..id longest stall:     %s\n", spread(filterStall).constData());
    std::printf("jq '[..|.id?]':          %s\n", spread(jq).constData());
    return 0;
}
