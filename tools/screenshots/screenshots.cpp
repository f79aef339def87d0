// Writes a PNG of every screen in both themes, for review: korvane_screenshots [out-dir]
// Uses Qt's test-mode folders, so it never reads or writes the user's own requests or preferences.
#include "platform/cells/container.h"
#include "src/app/app_window.h"
#include "src/app/common_providers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

namespace {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QStandardPaths::setTestModeEnabled(true);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);

    AppWindow window;
    window.resize(1100, 700);
    window.show();
    settle(400);

    auto& cells = cells::Container::global();
    const char* const names[] = {"about-start",      "api-playground", "data-class-generator",
                                 "container-studio", "settings",       "about"};
    QTextStream console(stdout);
    for (const bool dark : {true, false}) {
        cells.update(themeStateProvider, [dark](bool) { return dark; });
        for (int index = -1; index <= 4; ++index) {
            cells.update(optionIndexProvider, [index](int) { return index; });
            settle(450);  // past the 300 ms selection and 200 ms theme animations
            const QString file = QDir(out).filePath(
                QStringLiteral("%1-%2.png").arg(QLatin1String(names[index + 1]), dark ? "dark" : "light"));
            window.grab().save(file);
            console << file << '\n';
        }
    }
    console.flush();
    return 0;
}
