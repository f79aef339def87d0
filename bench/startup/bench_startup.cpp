// Start-up of Korvane beside a bare Qt window of the same size, run alternately: time to the first frame as the
// program itself sees it (its first paint) and as the display sees it (window mapped, first frame on screen, read by
// an X client of the bench's own), and idle memory after the first frame. Prints min / median / max of each.
#include "bench/startup/outside_frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Figures from one run of a probe; the memory fields stay 0 when no memory line is read.
struct Sample {
    double ms = 0;
    long rssKb = 0;
    long peakKb = 0;
};

// The program's own probe prints "frame" after its first paint and its memory a second later.
Sample runInside(const QString& program)
{
    Sample sample;
    QProcess process;
    QElapsedTimer timer;
    // Started before the process, so creating and loading it counts towards the first frame.
    timer.start();
    process.start(program, {});
    process.waitForStarted();
    // Output is gathered across reads, so a marker split between two chunks is still found. The
    // ten-second limit applies to each wait, and a wait also fails once the process has ended.
    QByteArray out;
    while (!out.contains("frame\n") && process.waitForReadyRead(10000)) out += process.readAllStandardOutput();
    sample.ms = timer.nsecsElapsed() / 1e6;
    // The probe quits by itself about a second after its frame, and the memory line comes just
    // before that, so the rest is read only after the exit.
    process.waitForFinished(10000);
    out += process.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("memory ")) {
            // "memory 51200 61440" gives 51200 resident and 61440 peak. value() yields an empty
            // array for a missing part, which converts to 0.
            const QList<QByteArray> parts = line.split(' ');
            sample.rssKb = parts.value(1).toLong();
            sample.peakKb = parts.value(2).toLong();
        }
    }
    return sample;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

// T is deduced from both arguments, so a bare lambda would not compile here; main wraps its field
// readers in std::function for that reason.
template <typename T>
Spread spread(const std::vector<T>& samples, const std::function<double(const T&)>& field)
{
    std::vector<double> values;
    for (const T& s : samples) values.push_back(field(s));
    std::sort(values.begin(), values.end());
    if (values.empty()) return {};
    // With 11 samples this is the sixth, the true middle; with an even count it is the upper of
    // the two middle values.
    return {values.front(), values[values.size() / 2], values.back()};
}

QString line(const QString& label, const Spread& s, const QString& unit, const Spread* reference = nullptr)
{
    QString text = QStringLiteral("  %1 min %2 / median %3 / max %4 %5")
                       .arg(label, -26)
                       .arg(s.min, 0, 'f', 1)
                       .arg(s.median, 0, 'f', 1)
                       .arg(s.max, 0, 'f', 1)
                       .arg(unit);
    // A ratio needs a positive reference: an empty spread has median 0, and an outside figure that
    // was not seen is -1. Medians of 150 against 100 print "1.50x".
    if (reference && reference->median > 0)
        text += QStringLiteral("  (median %1x)").arg(s.median / reference->median, 0, 'f', 2);
    return text + QLatin1Char('\n');
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11;
    const QString dir = QStringLiteral(BENCH_DIR);
    const QString bareProgram = dir + "/startup_probe_bare";
    const QString appProgram = dir + "/startup_probe_app";
    const QString korvaneProgram = QStringLiteral(KORVANE_BINARY);

    // The real program keeps its settings and store in folders of the bench's own, fresh for every run's set.
    QTemporaryDir home;
    // Starts from the inherited environment so that the display and library settings still reach
    // the program; just the three XDG folders are replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    // These results are dropped; a cold first start would otherwise show up as the maximum.
    runInside(appProgram);  // warm the file cache for all three
    runInside(bareProgram);
    measureFromOutside(korvaneProgram, environment);

    std::vector<Sample> bareInside, appInside;
    std::vector<OutsideFrame> bareOutside, appOutside, korvaneOutside;
    // Each call waits for its program to end before the next starts, so they do not compete, and
    // taking turns spreads a slow spell of the machine over all of them.
    for (int i = 0; i < runs; ++i) {
        bareInside.push_back(runInside(bareProgram));
        appInside.push_back(runInside(appProgram));
        bareOutside.push_back(measureFromOutside(bareProgram));
        appOutside.push_back(measureFromOutside(appProgram));
        korvaneOutside.push_back(measureFromOutside(korvaneProgram, environment));
    }

    const std::function<double(const Sample&)> ms = [](const Sample& s) { return s.ms; };
    // The kernel reports kB, so 61440 becomes 60.0 MiB.
    const std::function<double(const Sample&)> peak = [](const Sample& s) { return s.peakKb / 1024.0; };
    const std::function<double(const Sample&)> rss = [](const Sample& s) { return s.rssKb / 1024.0; };
    const std::function<double(const OutsideFrame&)> mapped = [](const OutsideFrame& s) { return s.mappedMs; };
    const std::function<double(const OutsideFrame&)> painted = [](const OutsideFrame& s) { return s.paintedMs; };
    const std::function<double(const OutsideFrame&)> outsidePeak = [](const OutsideFrame& s) {
        return s.peakKb / 1024.0;
    };

    QTextStream out(stdout);
    out << "start-up, " << runs << " runs each, bare Qt window 1100x700 and Korvane run alternately\n";
    out << "first frame as the program sees it (its first paint)\n";
    // Kept in a variable because the Korvane row takes its address as the reference.
    const Spread bareMs = spread(bareInside, ms);
    out << line(QStringLiteral("bare Qt window:"), bareMs, QStringLiteral("ms"));
    out << line(QStringLiteral("Korvane:"), spread(appInside, ms), QStringLiteral("ms"), &bareMs);
    out << "first frame as the display sees it (X client polling the screen)\n";
    const Spread bareMapped = spread(bareOutside, mapped);
    const Spread barePainted = spread(bareOutside, painted);
    out << line(QStringLiteral("bare Qt window, mapped:"), bareMapped, QStringLiteral("ms"));
    out << line(QStringLiteral("bare Qt window, painted:"), barePainted, QStringLiteral("ms"));
    // Mapped is compared with mapped and painted with painted, as the two moments can lie far
    // apart.
    out << line(QStringLiteral("Korvane, mapped:"), spread(appOutside, mapped), QStringLiteral("ms"), &bareMapped);
    out << line(QStringLiteral("Korvane, painted:"), spread(appOutside, painted), QStringLiteral("ms"), &barePainted);
    // The binary is measured from outside alone, so it has no row among the first-paint figures
    // above.
    out << line(QStringLiteral("korvane binary, painted:"), spread(korvaneOutside, painted), QStringLiteral("ms"),
                &barePainted);
    out << "idle memory a second after the first frame\n";
    const Spread barePeak = spread(bareInside, peak);
    out << line(QStringLiteral("bare Qt window, peak:"), barePeak, QStringLiteral("MiB"));
    out << line(QStringLiteral("bare Qt window, resident:"), spread(bareInside, rss), QStringLiteral("MiB"));
    out << line(QStringLiteral("Korvane, peak:"), spread(appInside, peak), QStringLiteral("MiB"), &barePeak);
    out << line(QStringLiteral("Korvane, resident:"), spread(appInside, rss), QStringLiteral("MiB"));
    // This peak is read from outside 0.8 s after the window was seen mapped, while the bare one is
    // the probe's own report a second after its paint.
    out << line(QStringLiteral("korvane binary, peak:"), spread(korvaneOutside, outsidePeak), QStringLiteral("MiB"),
                &barePeak);
    return 0;
}
