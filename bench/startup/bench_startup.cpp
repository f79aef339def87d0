// Runs the bare window and Korvane alternately and prints the median time to first frame and idle memory.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

struct Sample {
    double ms = 0;
    long rssKb = 0;
    long peakKb = 0;
};

Sample runOnce(const QString& program)
{
    Sample sample;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    process.waitForStarted();
    QByteArray out;
    while (!out.contains("frame\n") && process.waitForReadyRead(10000)) out += process.readAllStandardOutput();
    sample.ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(10000);
    out += process.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("memory ")) {
            const QList<QByteArray> parts = line.split(' ');
            sample.rssKb = parts.value(1).toLong();
            sample.peakKb = parts.value(2).toLong();
        }
    }
    return sample;
}

template <typename F>
double median(std::vector<Sample> samples, F field)
{
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(double(field(s)));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11;
    const QString dir = QStringLiteral(BENCH_DIR);
    std::vector<Sample> bare;
    std::vector<Sample> app;
    runOnce(dir + "/startup_probe_app");  // warm the file cache for both
    runOnce(dir + "/startup_probe_bare");
    for (int i = 0; i < runs; ++i) {
        bare.push_back(runOnce(dir + "/startup_probe_bare"));
        app.push_back(runOnce(dir + "/startup_probe_app"));
    }
    const auto ms = [](const Sample& s) { return s.ms; };
    const auto peak = [](const Sample& s) { return double(s.peakKb); };
    const auto rss = [](const Sample& s) { return double(s.rssKb); };
    QTextStream out(stdout);
    out << "start-up to first frame, median of " << runs << " runs\n";
    out << QString("  bare Qt window 1100x700: %1 ms\n").arg(median(bare, ms), 0, 'f', 1);
    out << QString("  Korvane:                 %1 ms  (%2x)\n")
               .arg(median(app, ms), 0, 'f', 1)
               .arg(median(app, ms) / median(bare, ms), 0, 'f', 2);
    out << "idle memory after first frame (peak / resident)\n";
    out << QString("  bare Qt window: %1 / %2 MiB\n")
               .arg(median(bare, peak) / 1024, 0, 'f', 1)
               .arg(median(bare, rss) / 1024, 0, 'f', 1);
    out << QString("  Korvane:        %1 / %2 MiB  (peak %3x)\n")
               .arg(median(app, peak) / 1024, 0, 'f', 1)
               .arg(median(app, rss) / 1024, 0, 'f', 1)
               .arg(median(app, peak) / median(bare, peak), 0, 'f', 2);
    return 0;
}
