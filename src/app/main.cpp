#include "platform/window/qt_window_manager.h"
#include "src/app/app_window.h"
#include "src/app/command_line/command_line.h"
#include "src/app/console.h"
#include "src/app/single_instance.h"
#include "src/app/start_mode.h"
#include "src/app/window_setup.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <exception>

namespace {

// `single` is the one-window rule this window answers to; none when the start does not take part in it.
int runWindow(QApplication& application, SingleInstance* single)
{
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
    if (single) {
        QObject::connect(single, &SingleInstance::activationRequested, &window, [&manager] {
            try {
                bringWindowToFront(manager);
            } catch (const std::exception& e) {
                console::printErrorLine(
                    QStringLiteral("Could not bring the window to the front: %1").arg(QString::fromUtf8(e.what())));
            }
        });
    }
    return application.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    // Commands run without a window, so they need no display.
    if (CommandLine::wanted(argc, argv)) return CommandLine::run(argc, argv);

    console::takeOverQtMessages();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    if (startModeOf(QApplication::arguments()) == StartMode::CommandLine) {
        // Arguments left over after Qt took its own (e.g. -platform) and that name no command: the window
        // opens as it always has, outside the one-window rule.
        return runWindow(application, nullptr);
    }
    SingleInstance single(QStringLiteral("korvane"));
    if (single.start() == SingleInstance::Role::HandedOver) return 0;
    return runWindow(application, &single);
}
