#include "platform/window/qt_window_manager.h"
#include "src/app/app_window.h"
#include "src/app/command_line/command_line.h"
#include "src/app/console.h"
#include "src/app/window_setup.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <exception>

int main(int argc, char** argv)
{
    // Commands run without a window, so they need no display.
    if (CommandLine::wanted(argc)) return CommandLine::run(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    AppWindow window;
    window::QtWindowManager manager(&window);
    // The screens are built; the window is shaped and shown once the event loop runs.
    QTimer::singleShot(0, &window, [&manager] {
        try {
            setUpWindow(manager);
        } catch (const std::exception& e) {
            console::printErrorLine(
                QStringLiteral("Unhandled error while setting up the window: %1").arg(QString::fromUtf8(e.what())));
        }
    });
    return application.exec();
}
