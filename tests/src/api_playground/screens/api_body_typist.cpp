// Usage: api_body_typist FOLDER MODE [COUNT]
// Opens the API Playground on the store in FOLDER, switches the first tab to POST and types COUNT
// characters (2000 by default) into its request body, one every 2 ms, through real key events. After
// each keystroke it prints "typed N MS" (N characters so far, MS since typing began). Then, by MODE:
//   kill     waits to be killed (the test kills it with SIGKILL while it types);
//   quit     quits the application, then ends at once without running any destructor;
//   blur     moves the focus to the URL field, then kills itself with SIGKILL;
//   switch   adds a second tab first (the navigator's plus), types into the first, selects the second, then
//            kills itself;
//   leave    opens another tool, so the playground screen closes, then kills itself.
// The text typed is "abcdefghijklmnopqrstuvwxyz" over and over.
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_header.h"
#include "src/api_playground/screens/api_tool_instace_manager.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/request_body.h"
#include "src/api_playground/screens/request_type_drop_down.h"
#include "src/api_playground/screens/url_input.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/app/app.h"
#include "src/app/console.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void killSelf()
{
    std::fflush(stdout);
    std::raise(SIGKILL);
    std::_Exit(9);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 3) return 2;
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const int count = argc > 3 ? std::atoi(argv[3]) : 2000;
    // The program's own lines would mix with ours.
    console::setSink([](console::Stream, std::string_view) {});
    LocalDb::setDefaultOptions({QString::fromLocal8Bit(argv[1]), QStringLiteral("default")});

    App app;
    app.resize(1100, 700);
    app.show();
    QTest::mouseClick(app.navigator()->option(0)->button(), Qt::LeftButton);
    auto window = [&] { return dynamic_cast<ApiToolWindow*>(app.toolView()->currentScreen()); };
    if (!QTest::qWaitFor([&] { return window() && window()->editor() && window()->editor()->isVisible(); }, 10000))
        return 3;
    if (mode == QLatin1String("switch")) {
        QTest::mouseClick(app.navigator()->option(0)->extraButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return window()->tabStrip()->shownRecords().size() == 2; }, 10000)) return 6;
        const std::int64_t first = *window()->tabStrip()->shownRecords().front().id();
        QTest::mouseClick(window()->tabStrip()->headerFor(first), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return window()->editor()->tab()->tool.id() == first; }, 10000)) return 7;
    }
    ApiPlaygroundTool* editor = window()->editor();
    RequestTypeDropDown* menu = editor->methodMenu();
    menu->setFocus();
    QTest::keyClick(menu, Qt::Key_Down);
    if (!QTest::qWaitFor([&] { return editor->requestBody()->isVisible(); }, 5000)) return 4;
    QWidget* body = editor->requestBody()->panel()->editor();
    body->setFocus();
    if (!QTest::qWaitFor([&] { return body->hasFocus(); }, 5000)) return 5;
    std::printf("ready\n");
    std::fflush(stdout);

    QElapsedTimer clock;
    QTimer typing;
    typing.setTimerType(Qt::PreciseTimer);
    typing.setInterval(2);
    int typed = 0;
    QObject::connect(&typing, &QTimer::timeout, &typing, [&] {
        if (typed == 0) clock.start();
        QTest::keyClick(body, char('a' + typed % 26));
        ++typed;
        std::printf("typed %d %lld\n", typed, static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        if (typed < count) return;
        typing.stop();
        if (mode == QLatin1String("quit")) {
            QCoreApplication::quit();
        } else if (mode == QLatin1String("blur")) {
            editor->urlInput()->setFocus();
            QCoreApplication::processEvents();
            killSelf();
        } else if (mode == QLatin1String("switch")) {
            const ApiToolList& records = window()->tabStrip()->shownRecords();
            if (records.size() < 2) std::_Exit(6);
            QTest::mouseClick(window()->tabStrip()->headerFor(*records[1].id()), Qt::LeftButton);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            killSelf();
        } else if (mode == QLatin1String("leave")) {
            QTest::mouseClick(app.navigator()->option(2)->button(), Qt::LeftButton);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            killSelf();
        }
    });
    typing.start();
    application.exec();
    std::printf("quit\n");
    std::fflush(stdout);
    // No destructor runs: what the quit itself did is all that reaches the file.
    std::_Exit(0);
}
