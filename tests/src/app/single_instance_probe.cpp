// A small window program that keeps to the one-window rule exactly as the application does, under a name of the
// test's own: single_instance_probe <name> [--minimised]. Prints "ready" once it is the running copy, "handed
// over" when it asked a running copy instead, and "front minimised=<0|1> active=<0|1>" after a later start
// asked for its window.
#include "platform/window/qt_window_manager.h"
#include "src/app/console.h"
#include "src/app/single_instance.h"
#include "src/app/window_setup.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) return 2;
    SingleInstance single(arguments.at(1));
    switch (single.start()) {
        case SingleInstance::Role::HandedOver:
            console::printLine("handed over");
            return 0;
        case SingleInstance::Role::Alone:
            console::printLine("alone");
            return 3;
        case SingleInstance::Role::Primary:
            if (!single.answerLaterStarts()) return 4;
            break;
    }
    QWidget window;
    window.resize(300, 200);
    window::QtWindowManager manager(&window);
    if (arguments.contains(QStringLiteral("--minimised")))
        window.showMinimized();
    else
        window.show();
    QObject::connect(&single, &SingleInstance::activationRequested, &window, [&] {
        bringWindowToFront(manager);
        // Reported once the platform has had its say about the window's state.
        QTimer::singleShot(100, &window, [&window] {
            console::printLine(QStringLiteral("front minimised=%1 active=%2")
                                   .arg(int(window.isMinimized()))
                                   .arg(int(window.isActiveWindow())));
        });
    });
    console::printLine("ready");
    return application.exec();
}
