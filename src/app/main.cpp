#include "platform/window/qt_window_manager.h"
#include "src/app/app_window.h"
#include "src/app/command_line/command_line.h"
#include "src/app/console.h"
#include "src/app/first_frame.h"
#include "src/app/font_warm_up.h"
#include "src/app/memory_policy.h"
#include "src/app/single_instance.h"
#include "src/app/start_mode.h"
#include "src/app/tools/tools_api.h"
#include "src/app/window_setup.h"
#include "src/app/window_start.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// `single` is the one-window rule this window answers to; none when the start does not take part in it.
int runWindow(QApplication& application, AppWindow& window, SingleInstance* single)
{
    window::QtWindowManager manager(&window);
    // The screens are built; the window is shaped and shown once the event loop runs.
    QTimer::singleShot(0, &window, [&window, &manager, single] {
        try {
            startWindow(window, manager);
        } catch (const std::exception& e) {
            console::printErrorLine(
                QStringLiteral("Unhandled error while setting up the window: %1").arg(QString::fromUtf8(e.what())));
        }
        // Later starts are answered once this window is there to come to the front; the tools are loaded then
        // too, ready before a tool can be picked.
        FirstFrame::then(&window, [single] {
            if (single) single->answerLaterStarts();
            toolsApi();
        });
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

    memory_policy::returnLargeBlocksToTheSystem();
    FontWarmUp fonts;
    console::takeOverQtMessages();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    // Ties the window to its menu entry and icon on Linux desktops.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvane.Korvane"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fonts.wait();

    if (startModeOf(QApplication::arguments()) == StartMode::CommandLine) {
        // Arguments left over after Qt took its own (e.g. -platform) and that name no command: the window
        // opens as it always has, outside the one-window rule.
        AppWindow window;
        return runWindow(application, window, nullptr);
    }
    SingleInstance single(QStringLiteral("korvane"));
    std::unique_ptr<AppWindow> window;
    // The screens are built while the lock is taken; a later start that hands over builds nothing.
    if (single.start([&window] { window = std::make_unique<AppWindow>(); }) == SingleInstance::Role::HandedOver)
        return 0;
    return runWindow(application, *window, &single);
}
