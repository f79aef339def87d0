/*
 * Watches all events of the application until a widget in the given window is painted, then
 * reports on standard output. The filter sees a paint before the widget does, so the report waits
 * for the event loop. A second timer then reads the process's own memory and quits.
 */
#include "bench/startup/frame_probe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// "VmRSS:   51200 kB" gives 51200; a missing key gives -1.
long statusField(const QByteArray& status, const char* key)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

class Probe final : public QObject {
public:
    // The window owns the probe, so both go together.
    Probe(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!done_ && event->type() == QEvent::Paint && widget && widget->window() == window_) {
            done_ = true;
            // Report after the paint has been flushed to the screen.
            QTimer::singleShot(0, this, [] {
                std::printf("frame\n");
                std::fflush(stdout);
                // Counting instructions to the first frame (valgrind --tool=callgrind): stop right here.
                if (qEnvironmentVariableIsSet("KORVANE_PROBE_EXIT_AT_FRAME")) std::_Exit(0);
                QTimer::singleShot(1000, qApp, [] {
                    QFile file(QStringLiteral("/proc/self/status"));
                    QByteArray status;
                    if (file.open(QIODevice::ReadOnly)) status = file.readAll();
                    std::printf("memory %ld %ld\n", statusField(status, "VmRSS:"), statusField(status, "VmHWM:"));
                    std::fflush(stdout);
                    QApplication::quit();
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    bool done_ = false;
};

}  // namespace

void probeFirstFrame(QWidget* window) { qApp->installEventFilter(new Probe(window)); }
