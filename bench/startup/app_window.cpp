// Korvane's own start-up path (as in main.cpp), with a first-frame probe and test-mode folders.
#include "src/app/app_window.h"
#include "bench/startup/frame_probe.h"
#include "platform/window/qt_window_manager.h"
#include "src/app/console.h"
#include "src/app/first_frame.h"
#include "src/app/font_warm_up.h"
#include "src/app/memory_policy.h"
#include "src/app/single_instance.h"
#include "src/app/tools/tools_api.h"
#include "src/app/window_start.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    memory_policy::returnLargeBlocksToTheSystem();
    FontWarmUp fonts;
    console::takeOverQtMessages();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QStandardPaths::setTestModeEnabled(true);
    fonts.wait();
    // A name of its own, so a Korvane window that happens to run does not answer in the probe's place.
    SingleInstance single(QStringLiteral("korvane-startup-bench"));
    std::unique_ptr<AppWindow> window;
    if (single.start([&window] { window = std::make_unique<AppWindow>(); }) == SingleInstance::Role::HandedOver)
        return 1;
    window::QtWindowManager manager(window.get());
    probeFirstFrame(window.get());
    QTimer::singleShot(0, window.get(), [&window, &manager, &single] {
        startWindow(*window, manager);
        FirstFrame::then(window.get(), [&single] {
            single.answerLaterStarts();
            toolsApi();
        });
    });
    return application.exec();
}
