/*
 * Checks the palette at two levels: the ranking function and a private registry are called
 * directly, while the other checks press keys in a real AppWindow. Their results are read from the
 * palette's model, the shared cells, the clipboard, the captured output or the window's notice.
 * Window tests open with openWindow, and most then use typeInto to open the palette and enter a
 * query. The store fixture and the settings folder belong to the test object and outlive a single
 * window, which lets one test play two runs of the program.
 */
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/app/app.h"
#include "src/app/app_window.h"
#include "src/app/commands/command_list_model.h"
#include "src/app/commands/command_palette.h"
#include "src/app/commands/command_ranking.h"
#include "src/app/commands/command_registry.h"
#include "src/app/commands/shell_commands.h"
#include "src/app/commands/smart_paste.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_view.h"
#include "src/app/shell_notice.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/output_code_field.h"
#include "tests/src/api_playground/fixture/api_playground_fixture.h"
#include "tests/src/app/app_test_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The command palette, driven by the keyboard alone: Ctrl+K or Ctrl+Shift+P opens it, typing filters, Up and
// Down choose, Enter runs and Escape closes; the recently used come first, also in the next run.
class TestCommandPalette final : public AppTestFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void ranksFuzzyMatches_data();
    void ranksFuzzyMatches();
    void recentFirstWithoutAQuery();
    void commandsProvidedLaterAreOfferedOnlyOnceProvided();
    void opensWithEitherShortcutAndEscapeGivesTheFocusBack_data();
    void opensWithEitherShortcutAndEscapeGivesTheFocusBack();
    void runsTheChosenTool_data();
    void runsTheChosenTool();
    void arrowsChooseAnotherRow();
    void recentlyUsedComeFirstAlsoInTheNextRun();
    void findsOpenTabsByCaptionAndUrl();
    void togglesTheTheme();
    void copiesTheShownOutput();

protected:
    void initTest() override;
    void resetCells(cells::Container& container) override;

private:
    std::unique_ptr<AppWindow> openWindow(int screen = -1);
    static void typeInto(AppWindow& window, const QString& query);
    static QStringList rowTitles(AppWindow& window);

    ApiPlaygroundFixture api_;
    // Holds the shell.ini that openWindow hands to its windows, so no test touches the user's own
    // settings and two windows of one test share what was saved.
    QTemporaryDir folder_;
};

namespace {

// The entries are chosen so that queries collide. For example "ngt" occurs in order in "Congestion
// report" and also across "New request" and its detail "GET tab". A new entry can change the
// expected match counts in ranksFuzzyMatches_data.
std::vector<Command> sampleCommands()
{
    const auto make = [](const char* id, const char* title, const char* detail = "") {
        return Command{id, title, detail, "Action", [] {}};
    };
    return {make("a", "API Playground"),
            make("b", "Data Class Generator"),
            make("c", "Container Studio"),
            make("d", "Settings"),
            make("e", "New request", "GET tab"),
            make("f", "Toggle theme", "dark or light"),
            make("g", "GET New", "https://api.example.com/users/42"),
            make("h", "Congestion report")};
}

}  // namespace

void TestCommandPalette::initTestCase()
{
    QVERIFY(api_.initTestCase());
    QVERIFY(folder_.isValid());
}

void TestCommandPalette::initTest()
{
    // A settings file left by another test would bring its recently used commands along and change
    // the order of the rows.
    QFile::remove(folder_.filePath("shell.ini"));
    QVERIFY(api_.init());
}

void TestCommandPalette::resetCells(cells::Container& container)
{
    AppTestFixture::resetCells(container);
    // copiesTheShownOutput writes to this cell, so it is reset here on top of what the base
    // fixture resets.
    resetCell(container, dataClassStateProvider);
}

std::unique_ptr<AppWindow> TestCommandPalette::openWindow(int screen)
{
    // The screen is set before the window is built, so the window starts on it. The default of -1
    // stands for no tool chosen, and 0 to 4 are the screens listed in runsTheChosenTool_data.
    cells().update(optionIndexProvider, [screen](int) { return screen; });
    auto window = std::make_unique<AppWindow>(nullptr, folder_.filePath("shell.ini"));
    window->resize(1100, 700);
    window->show();
    window->activateWindow();
    // Keys are later sent to QApplication::focusWidget(), which needs an active window and not
    // merely a visible one. Callers get null when activation times out and must check for it.
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    QTest::qWait(50);
    return window;
}

void TestCommandPalette::typeInto(AppWindow& window, const QString& query)
{
    // Only the shortcut goes to the window. The query goes to whatever has the focus afterwards,
    // so this relies on the palette focusing its search field as it opens. An empty query just
    // opens the palette.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(window.commandPalette()->isOpen());
    QTest::keyClicks(QApplication::focusWidget(), query);
}

QStringList TestCommandPalette::rowTitles(AppWindow& window)
{
    QStringList titles;
    // Titles are read from the model in row order, so rows scrolled out of the list's view are
    // included.
    const CommandListModel* model = window.commandPalette()->model();
    for (int row = 0; row < model->rowCount(); ++row) titles << model->commandAt(row)->title;
    return titles;
}

void TestCommandPalette::ranksFuzzyMatches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("matches");
    QTest::newRow("word starts") << "dcg"
                                 << "Data Class Generator" << 1;
    // Two commands hold s, e, t, t in order: "Settings", and "New request" once its detail "GET
    // tab" is counted. The expected count is therefore 2, not 1.
    QTest::newRow("case ignored") << "SETT"
                                  << "Settings" << 2;
    QTest::newRow("words with a blank") << "cont stud"
                                        << "Container Studio" << 1;
    QTest::newRow("initials beat letters deep inside a word") << "ngt"
                                                              << "New request" << 2;
    QTest::newRow("the detail is searched too") << "example users"
                                                << "GET New" << 1;
    // Both "New request" and "GET New" have the word in their titles; the one that begins with it
    // is expected first.
    QTest::newRow("a title match beats a detail match") << "new"
                                                        << "New request" << 2;
    QTest::newRow("nothing matches") << "zzz"
                                     << "" << 0;
    QTest::newRow("letters out of order do not match") << "sgnittes"
                                                       << "" << 0;
}

void TestCommandPalette::ranksFuzzyMatches()
{
    QFETCH(QString, query);
    QFETCH(QString, first);
    QFETCH(int, matches);
    const std::vector<Command> commands = sampleCommands();
    // The recent list is empty, so the order rests on the match alone.
    const std::vector<int> order = rankCommands(commands, query, {});
    QCOMPARE(int(order.size()), matches);
    if (matches > 0) QCOMPARE(commands[std::size_t(order.front())].title, first);
}

void TestCommandPalette::recentFirstWithoutAQuery()
{
    const std::vector<Command> commands = sampleCommands();
    // The id "gone" belongs to no command and must be skipped without adding or losing a row. The
    // indices expected first are 5, 2, 0 and 1, that is f, c, a and b.
    const std::vector<int> order = rankCommands(commands, QString(), {"f", "c", "gone"});
    QCOMPARE(int(order.size()), int(commands.size()));
    QCOMPARE(commands[std::size_t(order[0])].id, QString("f"));
    QCOMPARE(commands[std::size_t(order[1])].id, QString("c"));
    // The rest keep their own order.
    QCOMPARE(commands[std::size_t(order[2])].id, QString("a"));
    QCOMPARE(commands[std::size_t(order[3])].id, QString("b"));
    // Among equal matches the recent one goes first.
    const std::vector<Command> twins{{"x", "Open file", "", "", [] {}}, {"y", "Open file", "", "", [] {}}};
    // The two titles are equal and y stands second in the list, so only its recent use can put it
    // in front.
    QCOMPARE(twins[std::size_t(rankCommands(twins, QString("open"), {"y"}).front())].id, QString("y"));
}

void TestCommandPalette::commandsProvidedLaterAreOfferedOnlyOnceProvided()
{
    auto window = openWindow();
    QVERIFY(window);
    // The window provides the playground's curl importer; withdrawn here to see the time before one is there.
    QVERIFY(smart_paste::canImportCurl());
    // An empty function withdraws the importer. It is set through a free function and not through
    // the window, so it is put in place again below without opening a new window.
    smart_paste::setCurlImporter({});
    typeInto(*window, QString());
    QVERIFY(!rowTitles(*window).contains("Reopen closed tab"));
    QVERIFY(!rowTitles(*window).contains("Import curl"));
    QVERIFY(!window->commandPalette()->nothingFoundLabel()->isVisible());
    // With no match the label takes the place of the list, so both are checked.
    QTest::keyClicks(QApplication::focusWidget(), "zzzz");
    QVERIFY(window->commandPalette()->nothingFoundLabel()->isVisible());
    QVERIFY(!window->commandPalette()->list()->isVisible());
    // Enter with nothing chosen runs nothing and leaves the palette open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(window->commandPalette()->isOpen());
    // Closes the palette so that the next typeInto starts from a closed one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    int reopened = 0;
    // From here the command has something to run, and the palette of the window that is already
    // open must offer it the next time it opens.
    CommandRegistry::global().provide(command_ids::reopenClosedTab, [&reopened] { ++reopened; });
    QString imported;
    smart_paste::setCurlImporter([&imported](const QString& command) { imported = command; });
    // The importer receives the clipboard's text, so the text must be there before the command is
    // run; the same string is expected back in imported.
    QGuiApplication::clipboard()->setText("curl https://example.com");
    typeInto(*window, "reopen closed");
    QCOMPARE(rowTitles(*window).value(0), QString("Reopen closed tab"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(reopened, 1);
    typeInto(*window, "import curl");
    QCOMPARE(rowTitles(*window).value(0), QString("Import curl"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(imported, QString("curl https://example.com"));

    // Both lambdas refer to local variables of this test but are held outside it, so they are
    // replaced by empty functions before those variables go out of scope. The palette must then
    // stop offering both commands.
    CommandRegistry::global().provide(command_ids::reopenClosedTab, {});
    smart_paste::setCurlImporter({});
    typeInto(*window, QString());
    QVERIFY(!rowTitles(*window).contains("Reopen closed tab"));
    QVERIFY(!rowTitles(*window).contains("Import curl"));

    // A feature may provide its command before the shell registers it.
    CommandRegistry registry;
    // A registry of its own keeps this part apart from the global one. Providing an action for an
    // unknown id does not make it available yet.
    registry.provide("later", [] {});
    QVERIFY(!registry.isAvailable("later"));
    // The command is added with an empty action, so it is available only if the action provided
    // earlier was kept.
    registry.add(Command{"later", "Later", "", "Action", {}});
    QVERIFY(registry.isAvailable("later"));
}

void TestCommandPalette::opensWithEitherShortcutAndEscapeGivesTheFocusBack_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Ctrl+K") << QKeySequence(Qt::CTRL | Qt::Key_K);
    QTest::newRow("Ctrl+Shift+P") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
}

void TestCommandPalette::opensWithEitherShortcutAndEscapeGivesTheFocusBack()
{
    QFETCH(QKeySequence, keys);
    auto window = openWindow();
    QVERIFY(window);
    // A navigator entry takes the focus first, so there is a known widget for Escape to give it
    // back to.
    NavigatorButton* entry = window->app()->navigator()->option(2)->button();
    entry->setFocus();
    QTRY_VERIFY(entry->hasFocus());
    QTest::keySequence(window.get(), keys);
    CommandPalette* palette = window->commandPalette();
    QVERIFY(palette->isOpen());
    QTRY_VERIFY(palette->searchField()->hasFocus());
    QCOMPARE(palette->searchField()->accessibleName(), QString("Search commands"));
    QCOMPARE(palette->list()->accessibleName(), QString("Commands"));
    QVERIFY(palette->model()->rowCount() >= 9);
    QTest::keyClick(palette->searchField(), Qt::Key_Escape);
    QVERIFY(!palette->isOpen());
    QTRY_VERIFY(entry->hasFocus());
    // Opening and dismissing the palette must not choose a screen, even though the focus was on a
    // navigator entry.
    QCOMPARE(cells().read(optionIndexProvider), -1);
}

void TestCommandPalette::runsTheChosenTool_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("screen");
    QTest::newRow("API Playground") << "api" << 0;
    QTest::newRow("Data Class Generator") << "data class" << 1;
    QTest::newRow("Container Studio") << "cont stud" << 2;
    QTest::newRow("Settings") << "sett" << 3;
    QTest::newRow("About") << "abou" << 4;
}

void TestCommandPalette::runsTheChosenTool()
{
    QFETCH(QString, query);
    QFETCH(int, screen);
    auto window = openWindow();
    QVERIFY(window);
    typeInto(*window, query);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!window->commandPalette()->isOpen());
    // The chosen index is already in the cell when the key click returns, but the view may follow
    // later, so the next check is retried.
    QCOMPARE(cells().read(optionIndexProvider), screen);
    QTRY_COMPARE(window->app()->toolView()->currentScreenIndex(), screen);
}

void TestCommandPalette::arrowsChooseAnotherRow()
{
    auto window = openWindow();
    QVERIFY(window);
    typeInto(*window, QString());
    const QStringList titles = rowTitles(*window);
    // The first row is chosen on opening, so Down, Down, Up goes 0, 1, 2, 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(window->commandPalette()->list()->currentIndex().row(), 1);
    // Up from the first row wraps to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(window->commandPalette()->list()->currentIndex().row(), int(titles.size()) - 1);
    // Down from the last row wraps to the first and the second Down reaches row 1, so the Enter
    // below must open screen 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(titles.value(1), QString("Data Class Generator"));
    // Key_Enter is the keypad's key; the other tests press Key_Return, and both must run the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(cells().read(optionIndexProvider), 1);
}

void TestCommandPalette::recentlyUsedComeFirstAlsoInTheNextRun()
{
    {
        auto window = openWindow();
        QVERIFY(window);
        // Settings is run first and Container Studio second, so the later one is expected on top.
        for (const char* query : {"sett", "cont stud"}) {
            typeInto(*window, query);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        typeInto(*window, QString());
        QCOMPARE(rowTitles(*window).mid(0, 2), QStringList({"Container Studio", "Settings"}));
    }
    // A new window reading the same settings file: the next start of the program.
    auto next = openWindow();
    QVERIFY(next);
    typeInto(*next, QString());
    // The third row is the first command not used yet, which shows that the rest keep their usual
    // order.
    QCOMPARE(rowTitles(*next).mid(0, 3), QStringList({"Container Studio", "Settings", "API Playground"}));
}

void TestCommandPalette::findsOpenTabsByCaptionAndUrl()
{
    std::vector<std::int64_t> ids;
    for (const char* title : {"Users", "Orders", "Health"})
        ids.push_back(api_.storeRecord(ApiTool(std::nullopt, title, "url", 0, "", RequestType::get, "response")));
    auto window = openWindow(0);
    QVERIFY(window);
    // The stored records turn into tabs some time after the window opens, and the tab map is read
    // by id on the next line, so the test waits for all three.
    QTRY_COMPARE(cells().read(apiToolInstanceListProvider).size(), std::size_t(3));
    // The address is changed in the open tab only, while the stored record still says "url". The
    // palette must search what the tab holds now.
    cells().read(apiToolTabMapProvider).at(ids[1])->url = "https://shop.example.com/orders?page=2";
    // Leaves the playground, so that running the command has to bring screen 0 back as well as
    // select the tab.
    cells().update(optionIndexProvider, [](int) { return 4; });

    // "shop" occurs only in the address, while "orders" is in the caption too, so the match needs
    // both the title and the detail. The title is the request type followed by the caption.
    typeInto(*window, "shop orders");
    QCOMPARE(rowTitles(*window).value(0), QString("GET Orders"));
    QCOMPARE(
        window->commandPalette()->model()->data(window->commandPalette()->model()->index(0), Qt::AccessibleTextRole),
        QVariant("GET Orders, https://shop.example.com/orders?page=2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(cells().read(optionIndexProvider), 0);
    QCOMPARE(cells().read(selectedApiToolIdProvider), ids[1]);

    typeInto(*window, "health");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(cells().read(selectedApiToolIdProvider), ids[2]);
}

void TestCommandPalette::togglesTheTheme()
{
    auto window = openWindow();
    QVERIFY(window);
    // This line is printed once the stored theme has been read. Toggling sooner could let that
    // late read overwrite the new value.
    QTRY_VERIFY(api_.out().contains("Shared pref null"));
    const bool before = cells().read(themeStateProvider);
    typeInto(*window, "toggle theme");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(cells().read(themeStateProvider), !before);
    // The save is reported later than the cell changes, so it is waited for. If the theme was dark
    // before, the line must end in "false".
    QTRY_VERIFY(api_.out().contains(QString("Saved state isDark : %1").arg(!before ? "true" : "false")));
}

void TestCommandPalette::copiesTheShownOutput()
{
    // The input is placed in the cell before the window opens, so the generator screen starts with
    // something to turn into code.
    cells().update(dataClassStateProvider,
                   [](const DataClassGenerator& r) { return r.copyWith(QString(R"({"name": "Ada"})")); });
    auto window = openWindow(1);
    QVERIFY(window);
    auto* generator = dynamic_cast<DataClassGeneratorTool*>(window->app()->toolView()->currentScreen());
    QVERIFY(generator);
    // The output is filled in after the screen appears; copying before that would compare the
    // wrong text.
    QTRY_VERIFY(generator->output()->panel()->text().contains("class KorvaneClass"));
    // A known text goes in first, so leftover clipboard content cannot pass for a successful copy.
    QGuiApplication::clipboard()->setText("before");
    typeInto(*window, "copy output");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), generator->output()->panel()->text());
    QCOMPARE(window->notice()->text(), QString("Copied the output."));

    // The About screen has no output. The command still runs there, but must leave the clipboard
    // alone and say why in the notice.
    cells().update(optionIndexProvider, [](int) { return 4; });
    QTRY_COMPARE(window->app()->toolView()->currentScreenIndex(), 4);
    QGuiApplication::clipboard()->setText("kept");
    typeInto(*window, "copy output");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(window->notice()->text(), QString("This screen has no output to copy."));
    QVERIFY(window->notice()->isVisible());
}

QTEST_MAIN(TestCommandPalette)
#include "test_command_palette.moc"
