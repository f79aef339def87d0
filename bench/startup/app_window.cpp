// Korvane's own start-up path (as in main.cpp), with a first-frame probe and test-mode folders.
#include "src/app/app_window.h"
#include "bench/startup/frame_probe.h"
#include "platform/window/qt_window_manager.h"
#include "src/app/window_setup.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QStandardPaths::setTestModeEnabled(true);
    AppWindow window;
    window::QtWindowManager manager(&window);
    probeFirstFrame(&window);
    QTimer::singleShot(0, &window, [&manager] { setUpWindow(manager); });
    return application.exec();
}
