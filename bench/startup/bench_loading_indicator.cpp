// The loading indicator's cost on the UI thread while it turns: paints a second and time per paint, for the two
// looks in use (the response's and the status bar's), shown side by side for a few seconds. Run under
// valgrind --tool=callgrind for instruction counts (CircularProgress::paintEvent).
#include "src/widgets/circular_progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <chrono>

namespace {

class TimedIndicator final : public CircularProgress {
public:
    using CircularProgress::CircularProgress;
    int paints = 0;
    qint64 nanoseconds = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QElapsedTimer timer;
        timer.start();
        CircularProgress::paintEvent(event);
        nanoseconds += timer.nsecsElapsed();
        ++paints;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QWidget window;
    window.resize(300, 200);
    auto* response = new TimedIndicator(CircularProgress::Look{.color = QColor(0x21, 0x96, 0xF3)}, &window);
    response->move(130, 80);
    auto* status = new TimedIndicator(
        CircularProgress::Look{.box = 20, .stroke = 2, .inset = 1, .scale = 0.8, .color = Qt::white}, &window);
    status->move(10, 170);
    window.show();

    // The first turn draws the frames; the figures are taken over the turns after it.
    QTimer::singleShot(2 * CircularProgress::periodMs, &window, [&] {
        for (TimedIndicator* indicator : {response, status}) indicator->paints = 0, indicator->nanoseconds = 0;
        QTimer::singleShot(seconds * 1000, &window, [&] {
            QTextStream out(stdout);
            out << "loading indicator, " << seconds << " s after its first turn\n";
            for (auto [name, indicator] :
                 {std::pair{"response (36 px)", response}, std::pair{"status bar (20 px)", status}})
                out << QStringLiteral("  %1 %2 paints a second, %3 us a paint\n")
                           .arg(QLatin1String(name), -20)
                           .arg(indicator->paints / double(seconds), 0, 'f', 1)
                           .arg(indicator->paints ? indicator->nanoseconds / 1e3 / indicator->paints : 0, 0, 'f', 1);
            QApplication::quit();
        });
    });
    return application.exec();
}
