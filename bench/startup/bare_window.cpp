/*
 * Opens an empty 1100 by 700 window, handing it to probeFirstFrame before it is shown.
 */
#include "bench/startup/frame_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1100, 700);
    window.setWindowTitle(QStringLiteral("bare"));
    probeFirstFrame(&window);
    window.show();
    return application.exec();
}
