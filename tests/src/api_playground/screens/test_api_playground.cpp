/*
 * Drives the real application window with mouse and key events, then compares what the screen
 * shows with what the store file holds. One App serves the whole run; init() moves to another
 * screen and resets the fixture, after which a test puts in the records it needs and opens the
 * playground itself. Requests and writes finish through the event loop, so results are mostly
 * awaited with the QTRY macros. For a restart or a broken store the same executable is started
 * again with an environment variable set: main() then runs a report function, whose line of JSON
 * the parent test parses. Separate helper programs type into a store or lock it.
 */
#include "platform/cells/container.h"
#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/api_playground/environment/environment.h"
#include "src/api_playground/environment/substitution.h"
#include "src/api_playground/request_options.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_header.h"
#include "src/api_playground/screens/api_tool_instace_manager.h"
#include "src/api_playground/screens/api_tool_tabs.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/collapsible_response.h"
#include "src/api_playground/screens/headers_table.h"
#include "src/api_playground/screens/history_panel.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/key_value_table.h"
#include "src/api_playground/screens/request_body.h"
#include "src/api_playground/screens/request_options_panel.h"
#include "src/api_playground/screens/request_type_drop_down.h"
#include "src/api_playground/screens/response_line.h"
#include "src/api_playground/screens/response_widget.h"
#include "src/api_playground/screens/store_notice_bar.h"
#include "src/api_playground/screens/url_input.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/api_playground/store/local_db_store.h"
#include "src/app/app.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_view.h"
#include "src/app/status_bar/status_bar.h"
#include "src/settings/api_playground_settings.h"
#include "src/settings/settings_view.h"
#include "src/widgets/palette.h"
#include "tests/src/api_playground/fixture/api_playground_fixture.h"
#include "tests/support/http_test_server.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QToolButton>
#include <algorithm>

#include <csignal>
#include <mutex>

namespace {

// The parent test puts the store folder under this name in the child's environment, and main()
// looks for it before running tests.
constexpr auto restartFolderVariable = "KORVANE_TEST_RESTART_FOLDER";
// Same arrangement, for a child whose store file cannot be opened.
constexpr auto brokenStoreVariable = "KORVANE_TEST_BROKEN_STORE_FOLDER";

// The tests read the same global cells as the widgets, so a value read here is the one the screen
// is built from.
cells::Container& cellsOf() { return cells::Container::global(); }
// Gives -1 when no tab is open.
std::int64_t selectedId() { return cellsOf().read(selectedApiToolIdProvider); }

// What the typist child printed: after each keystroke, how many characters and when (ms).
struct Typed {
    // The two lists run side by side: times[i] is when the count reached counts[i]. As the child
    // counts up from 1, times[n] belongs to character n + 1.
    QList<int> counts;
    QList<qint64> times;
};

// Picks the "typed N MS" lines out of the child's output: "typed 12 31" adds 12 to the counts and
// 31 to the times.
Typed parseTyped(const QByteArray& out)
{
    Typed typed;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        // Other lines, such as "ready" and "quit", do not have this shape and are passed over.
        if (parts.size() == 3 && parts[0] == "typed") {
            typed.counts << parts[1].toInt();
            typed.times << parts[2].toLongLong();
        }
    }
    return typed;
}

// Builds the text the typist child types, so its body can be compared without passing the text
// between the processes. After z it starts over: 27 characters end in a.
QString typedText(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) text += QChar(u'a' + i % 26);
    return text;
}

// The records of a store file, read by a connection of its own: id, body and method ordinal.
struct FileRecord {
    std::int64_t id = 0;
    QString body;
    int type = 0;
};

// Reads the file directly, bypassing the application's store code, so the test sees what is really
// on disk. A file that cannot be opened or queried gives an empty list, which the callers catch by
// checking the size.
QList<FileRecord> recordsInFile(const QString& path)
{
    QList<FileRecord> records;
    {
        // The inner block makes the query and the database handle go out of scope before
        // removeDatabase below; Qt warns about a connection still in use otherwise.
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("records"));
        sql.setDatabaseName(path);
        if (sql.open()) {
            QSqlQuery all(sql);
            if (all.exec(QStringLiteral("SELECT \"id\", \"reqestBody\", \"type\" FROM \"ApiTool\" ORDER BY \"id\"")))
                while (all.next())
                    records.append({all.value(0).toLongLong(), all.value(1).toString(), all.value(2).toInt()});
        }
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("records"));
    return records;
}

// Opens the store file with a connection of its own and checks it through.
bool storeIsSound(const QString& path, QString& why)
{
    // Stays false unless the file opens and passes SQLite's own check, so failing to open counts
    // as not sound.
    bool sound = false;
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("soundness"));
        sql.setDatabaseName(path);
        if (sql.open()) {
            QSqlQuery check(sql);
            // SQLite answers with the single row "ok" when it finds nothing wrong, or else with a
            // description, which is handed to the caller in why.
            if (check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next()) {
                why = check.value(0).toString();
                sound = why == QLatin1String("ok");
            }
            QSqlQuery all(sql);
            // Going through the rows also proves that the table can be read. The typist renames no
            // tab, so a title other than "New" means damaged content.
            if (sound && all.exec(QStringLiteral("SELECT \"id\", \"reqestBody\", \"title\" FROM \"ApiTool\""))) {
                while (all.next())
                    if (all.value(2).toString() != QLatin1String("New")) {
                        why = QStringLiteral("record %1 has a damaged title").arg(all.value(0).toLongLong());
                        sound = false;
                    }
            }
        }
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("soundness"));
    return sound;
}

}  // namespace

class TestApiPlayground final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once at the start and init before each test function and each row
    // of its table. The tests run in the order they are declared.
    void initTestCase();
    void init();
    void firstStartShowsOneNewTab();
    void addFromTheNavigatorWhileAnotherToolIsShown();
    void closingMovesTheSelection();
    void closingTheOnlyTabShowsTheHint();
    void switchingToolsKeepsTheUrlAndTheBody();
    void methodChangesShowOnTheTab_data();
    void methodChangesShowOnTheTab();
    void sendShowsTheResponseIndented_data();
    void sendShowsTheResponseIndented();
    void loadingLookWhileARequestRuns();
    void failureShowsOnTheStatusBar();
    void responseFoldsAndUnfolds();
    void tabsBeyondTheFirstThirty();
    void everyControlIsReachableByKeyboard();
    void restartBringsTabsBack();
    void killedWhileTypingLosesAtMostAQuarterSecond();
    void typingIsWrittenWhenTheBodyIsLeft_data();
    void typingIsWrittenWhenTheBodyIsLeft();
    void typingIsNotWrittenPerKeystroke();
    void closingATabReleasesItsController();
    void theStripSubscribesOnce();
    void failureReasonShowsBesideTheResponse_data();
    void failureReasonShowsBesideTheResponse();
    void cancelEndsTheLoading_data();
    void cancelEndsTheLoading();
    void timeOutEndsTheLoading();
    void settingsScreenSetsTheResponseLimit();
    void anUnopenableStoreIsToldOnScreenWithRetry();
    void aLockedStoreIsToldAndTypingIsKept();
    void anotherCopysChangeIsOfferedToTheUser();
    void paramsUrlHeadersAndAuthSurviveAToolSwitch();
    void optionTablesTakeThePageColour_data();
    void optionTablesTakeThePageColour();
    void responseLineAndHeadersShowTheAnswer_data();
    void responseLineAndHeadersShowTheAnswer();
    void tabsAreRenamedDuplicatedMovedAndReopened();
    void keyboardSwitchesAndCreatesTabs();
    void environmentVariablesAreSentAndUnknownOnesStopTheSend();
    void historyFiltersReopensAndClears();

private:
    void open(int index);
    // Null while another tool is on show, so keep no pointer from it across a change of tool.
    ApiToolWindow* playground() const { return dynamic_cast<ApiToolWindow*>(app_->toolView()->currentScreen()); }
    // Null when the playground is not on show or has no tab open; tests wait for it before using
    // it.
    ApiPlaygroundTool* editor() const { return playground() ? playground()->editor() : nullptr; }
    // Unlike editor(), this does not check for a missing playground, so call it with the
    // playground on show.
    ApiToolInstaceManager* strip() const { return playground()->tabStrip(); }
    ApiToolHeader* tab(std::int64_t id) const { return strip()->headerFor(id); }
    QList<std::int64_t> tabIds() const;
    void openPlaygroundAndWait(int tabs);
    void chooseMethod(const QString& label);
    ApiToolList storedRecords() const { return fixture_.storedRecords(); }
    std::int64_t storeRecord(const ApiTool& record) const { return fixture_.storeRecord(record); }
    // Runs the typist child on a store folder of its own; returns what it printed.
    QByteArray runTypist(const QString& folder, const QString& mode, int count, bool* killed = nullptr,
                         int killAfter = 0);

    // Members are destroyed from the last to the first, so app_ and its widgets go while the
    // fixture that holds their store still exists.
    ApiPlaygroundFixture fixture_;
    std::unique_ptr<App> app_;
    HttpTestServer server_;
};

// The fixture is set up before the App is built. The App then lives for the whole run, so state
// kept in its widgets or in global cells carries over unless init() or the test resets it.
void TestApiPlayground::initTestCase()
{
    QVERIFY(fixture_.initTestCase());
    QVERIFY(server_.isListening());
    app_ = std::make_unique<App>();
    app_->resize(1100, 700);
    app_->show();
    // Clicks, focus and visibility checks need a window that is really on show.
    QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
}

// Every test starts from an empty store, with the tab cells as a new process has them.
void TestApiPlayground::init()
{
    // Leaves the playground first, so that its screen is not the current one while the fixture
    // resets the store.
    open(3);
    QVERIFY(fixture_.init());
}

// The index is the place in the navigator: 0 is the playground and 3 is the settings screen.
// Returns once the tool view has followed the click.
void TestApiPlayground::open(int index)
{
    QTest::mouseClick(app_->navigator()->option(index)->button(), Qt::LeftButton);
    QTRY_COMPARE(app_->toolView()->currentScreenIndex(), index);
}

QList<std::int64_t> TestApiPlayground::tabIds() const
{
    QList<std::int64_t> ids;
    // Shown records come from the store and so have an id; dereferencing relies on that.
    for (const ApiTool& record : strip()->shownRecords()) ids << *record.id();
    return ids;
}

// Opens the playground and waits until it can be used. Pass the number of tabs the store should
// lead to: an empty store gives one, as a first tab is then created.
void TestApiPlayground::openPlaygroundAndWait(int tabs)
{
    open(0);
    QTRY_COMPARE(tabIds().size(), tabs);
    QTRY_VERIFY(editor() && editor()->isVisible());
    // The header learns of the selection separately from the cell, so a test that clicks right
    // away needs both to agree.
    QTRY_VERIFY(tab(selectedId()) && tab(selectedId())->isSelected());
}

// Changes the method with the arrow keys. The menu passes through the items in between, so going
// to a method several places away selects the others on the way.
void TestApiPlayground::chooseMethod(const QString& label)
{
    RequestTypeDropDown* menu = editor()->methodMenu();
    menu->setFocus();
    // The keyboard path a user takes: open nothing, just step through the items.
    const int from = menu->currentIndex();
    const int to = menu->findText(label);
    // The sign of the distance picks the key: from item 3 to item 1 it presses Up twice. An
    // unknown label gives -1 for the target, and the check below then fails.
    for (int i = from; i != to; i += (to > from ? 1 : -1)) QTest::keyClick(menu, to > from ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(menu->currentText(), label);
}

void TestApiPlayground::firstStartShowsOneNewTab()
{
    openPlaygroundAndWait(1);
    const ApiToolList stored = storedRecords();
    QCOMPARE(stored.size(), std::size_t(1));
    QVERIFY(stored[0].id().has_value());
    // The tab selected on screen is the very record in the store, matched by id.
    QCOMPARE(selectedId(), *stored[0].id());
    ApiToolHeader* only = tab(selectedId());
    QCOMPARE(only->methodText(), QStringLiteral("GET"));
    QVERIFY(only->accessibleName().startsWith(QStringLiteral("New GET")));

    QCOMPARE(editor()->methodMenu()->currentText(), QStringLiteral("GET"));
    QVERIFY(editor()->urlInput()->text().isEmpty());
    QVERIFY(!editor()->requestBody()->isVisible());
    QVERIFY(editor()->responseSection()->caption()->isVisible());
    QVERIFY(editor()->responseSection()->isExpanded());
    // The open response section takes half the window: 350 pixels if the window has the 700 asked
    // for in initTestCase.
    QCOMPARE(editor()->responseSection()->boxHeight(), app_->window()->height() / 2);
    // A new tab's response is the word "response", which is no JSON: an empty panel.
    QVERIFY(editor()->responseWidget()->shownText().isEmpty());
    // These look for whole lines of the captured console output, so the wording must match
    // exactly.
    QVERIFY(fixture_.out().contains(QStringLiteral("index of tool 0")));
    QVERIFY(fixture_.out().contains(QStringLiteral("Instance manager built!")));
}

void TestApiPlayground::addFromTheNavigatorWhileAnotherToolIsShown()
{
    openPlaygroundAndWait(1);
    const std::int64_t first = selectedId();
    open(3);
    // Kept to compare the widget itself later: the settings screen must be the same object, not a
    // new one with the same index.
    QWidget* settings = app_->toolView()->currentScreen();
    QTest::mouseClick(app_->navigator()->option(0)->extraButton(), Qt::LeftButton);
    QTRY_COMPARE(storedRecords().size(), std::size_t(2));
    // The selection moves to the new record even though the playground is hidden.
    QTRY_VERIFY(selectedId() != first);
    // The tool on show stays as it was.
    QCOMPARE(cellsOf().read(optionIndexProvider), 3);
    QCOMPARE(app_->toolView()->currentScreen(), settings);

    // Opening the playground reloads: both tabs, the first one selected.
    openPlaygroundAndWait(2);
    QCOMPARE(selectedId(), first);

    // And with the playground on show, the new tab appears at the end, selected.
    QTest::mouseClick(app_->navigator()->option(0)->extraButton(), Qt::LeftButton);
    // With the strip on show, the new record has to arrive there without the screen being opened
    // again.
    QTRY_COMPARE(tabIds().size(), 3);
    QTRY_COMPARE(selectedId(), tabIds().last());
    QTRY_VERIFY(tab(tabIds().last())->isSelected());
}

void TestApiPlayground::closingMovesTheSelection()
{
    // The records go into the store before the playground is opened, so loading finds four and
    // does not create a first tab of its own.
    for (int i = 0; i < 4; ++i) storeRecord(ApiTool::newTab());
    openPlaygroundAndWait(4);
    const QList<std::int64_t> ids = tabIds();  // A B C D

    // Closing the middle one selects the one now in its place, whichever was selected.
    QTest::mouseClick(tab(ids[1])->closeButton(), Qt::LeftButton);
    // B at place 1 is closed, C moves into place 1 and is selected.
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[0], ids[2], ids[3]}));
    QCOMPARE(selectedId(), ids[2]);
    // The cell map must lose its entry too, or state of a closed tab would stay behind.
    QVERIFY(!cellsOf().read(apiToolTabMapProvider).contains(ids[1]));

    // Closing the last of three selects the tab now last, and its record goes.
    QTest::mouseClick(tab(ids[3])->closeButton(), Qt::LeftButton);
    // D was at the end, so no tab takes its place; the selection falls back to C, the last one
    // left.
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[0], ids[2]}));
    QCOMPARE(selectedId(), ids[2]);
    QVERIFY(!cellsOf().read(apiToolTabMapProvider).contains(ids[3]));
    // The strip changes first and the file follows, so the stored count is awaited.
    QTRY_COMPARE(storedRecords().size(), std::size_t(2));
    QTRY_VERIFY(tab(ids[2])->isSelected());
    QCOMPARE(editor()->tab()->tool.id(), ids[2]);

    // Two tabs, close the first: the other is selected.
    QTest::mouseClick(tab(ids[0])->closeButton(), Qt::LeftButton);
    // A was at place 0 and C takes that place, so the same rule as above gives C.
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[2]}));
    QCOMPARE(selectedId(), ids[2]);
}

void TestApiPlayground::closingTheOnlyTabShowsTheHint()
{
    openPlaygroundAndWait(1);
    QTest::mouseClick(tab(selectedId())->closeButton(), Qt::LeftButton);
    // The screen must switch to its hint for having no tabs, and the selection cell to -1.
    QTRY_VERIFY(playground()->isEmptyTextShown());
    QCOMPARE(selectedId(), std::int64_t(-1));
    QTRY_VERIFY(storedRecords().empty());
    // With no tab there is no editor, so the later checks have to wait for a new one.
    QVERIFY(!editor());

    QTest::mouseClick(app_->navigator()->option(0)->extraButton(), Qt::LeftButton);
    QTRY_COMPARE(tabIds().size(), 1);
    QTRY_VERIFY(editor() && editor()->isVisible());
    QCOMPARE(selectedId(), tabIds().first());
}

// Types a URL and a body, goes to another tool and comes back. What returns has to come from the
// store, since the screen is opened afresh.
void TestApiPlayground::switchingToolsKeepsTheUrlAndTheBody()
{
    openPlaygroundAndWait(1);
    QTest::keyClicks(editor()->urlInput(), server_.url("/a"));
    chooseMethod(QStringLiteral("POST"));
    QTRY_VERIFY(editor()->requestBody()->isVisible());
    QWidget* bodyEditor = editor()->requestBody()->panel()->editor();
    bodyEditor->setFocus();
    QTest::keyClicks(bodyEditor, QStringLiteral("{\"k\":1}"));
    // Body typing is written with a short delay, so the stored text is awaited and not compared at
    // once.
    QTRY_COMPARE(storedRecords().at(0).reqestBody(), QStringLiteral("{\"k\":1}"));

    open(2);
    openPlaygroundAndWait(1);
    // Nothing typed is lost: the URL comes back from the store with the body.
    QTRY_COMPARE(editor()->urlInput()->text(), server_.url("/a"));
    QCOMPARE(storedRecords().at(0).url(), server_.url("/a"));
    QCOMPARE(editor()->methodMenu()->currentText(), QStringLiteral("POST"));
    QVERIFY(editor()->requestBody()->isVisible());
    QCOMPARE(editor()->requestBody()->panel()->text(), QStringLiteral("{\"k\":1}"));

    // GET hides the body and keeps its text.
    chooseMethod(QStringLiteral("GET"));
    // Hiding the body is a matter of display. Going on to PATCH, which shows it again, proves the
    // text was not cleared.
    QTRY_VERIFY(!editor()->requestBody()->isVisible());
    chooseMethod(QStringLiteral("PATCH"));
    QTRY_VERIFY(editor()->requestBody()->isVisible());
    QCOMPARE(editor()->requestBody()->panel()->text(), QStringLiteral("{\"k\":1}"));
}

// The tab has less room than the menu, so DELETE is shortened to DEL there; the two other methods
// keep their full label.
void TestApiPlayground::methodChangesShowOnTheTab_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("onTab");
    QTest::newRow("DELETE shows DEL") << QStringLiteral("DELETE") << QStringLiteral("DEL");
    QTest::newRow("POST") << QStringLiteral("POST") << QStringLiteral("POST");
    QTest::newRow("PATCH") << QStringLiteral("PATCH") << QStringLiteral("PATCH");
}

void TestApiPlayground::methodChangesShowOnTheTab()
{
    QFETCH(QString, method);
    QFETCH(QString, onTab);
    openPlaygroundAndWait(1);
    chooseMethod(method);
    // The method change is also reported on the console, with the full label and not the short
    // one.
    QVERIFY(fixture_.out().contains(QStringLiteral("Selected state is ") + method));
    QTRY_COMPARE(tab(selectedId())->methodText(), onTab);
    // The store must hold the chosen method as well. fromText turns the table's label into the
    // enumerator to compare with.
    QTRY_COMPARE(storedRecords().at(0).type(), request_type::fromText(method));
}

void TestApiPlayground::sendShowsTheResponseIndented_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    // JSON is laid out with two spaces per level, and array elements get a line of their own.
    QTest::newRow("object") << QByteArray("application/json") << QByteArray(R"({"a": 1, "b": [1, 2]})")
                            << QStringLiteral("{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ]\n}");
    QTest::newRow("array") << QByteArray("application/json") << QByteArray("[true,null]")
                           << QStringLiteral("[\n  true,\n  null\n]");
    // The members must stay in the order z, a, m in which they were sent, and 10 must not turn
    // into 10.0. The content type carries a charset to show that it is still taken as JSON.
    QTest::newRow("member order kept, an integer stays an integer")
        << QByteArray("application/json; charset=utf-8") << QByteArray(R"({"z":2.5,"a":10,"m":-7})")
        << QStringLiteral("{\n  \"z\": 2.5,\n  \"a\": 10,\n  \"m\": -7\n}");
    // Text that is not JSON is shown as it came, with its quotes neither escaped nor wrapped.
    QTest::newRow("plain text") << QByteArray("text/plain") << QByteArray("hello \"there\"")
                                << QStringLiteral("hello \"there\"");
}

void TestApiPlayground::sendShowsTheResponseIndented()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    // The route's fields are status, content type, body and delay in milliseconds. It is set
    // before sending so that the request finds it.
    server_.route("/answer", {200, contentType, body, 0});
    openPlaygroundAndWait(1);
    QTest::keyClicks(editor()->urlInput(), server_.url("/answer"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(editor()->responseWidget()->shownText(), shown);
    // The button turning back to Send marks the end of the request; the loading look and the
    // status bar are checked after it.
    QTRY_COMPARE(editor()->sendButton()->text(), QStringLiteral("Send"));
    QVERIFY(!editor()->responseWidget()->isLoadingShown());
    QCOMPARE(app_->statusBar()->messageLabel()->text(), QStringLiteral("OK"));
}

void TestApiPlayground::loadingLookWhileARequestRuns()
{
    // The 400 ms delay leaves time to see the loading look before the answer arrives.
    server_.route("/slow", {200, "application/json", R"({"done":true})", 400});
    openPlaygroundAndWait(1);
    QTest::keyClicks(editor()->urlInput(), server_.url("/slow"));
    // Enter in the URL field sends as well.
    QTest::keyClick(editor()->urlInput(), Qt::Key_Return);
    // Send turns into Cancel while the request runs.
    QTRY_COMPARE(editor()->sendButton()->text(), QStringLiteral("Cancel"));
    QTRY_VERIFY(editor()->responseWidget()->isLoadingShown());
    const QList<QLabel*> labels = editor()->responseWidget()->findChildren<QLabel*>();
    // Looks for a label that is both visible and reads "Loading", as a hidden one with the same
    // text would prove nothing.
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel* l) { return l->isVisible() && l->text() == QStringLiteral("Loading"); }));
    // The other controls stay usable meanwhile.
    QVERIFY(editor()->urlInput()->isEnabled() && editor()->methodMenu()->isEnabled());
    // Waiting for Send to return means the answer has been handled, so the shown text can be
    // compared directly.
    QTRY_COMPARE(editor()->sendButton()->text(), QStringLiteral("Send"));
    QVERIFY(!editor()->responseWidget()->isLoadingShown());
    QCOMPARE(editor()->responseWidget()->shownText(), QStringLiteral("{\n  \"done\": true\n}"));
}

// Gets a good answer first and then a failing one, so that a stale response left on screen would
// be noticed.
void TestApiPlayground::failureShowsOnTheStatusBar()
{
    server_.route("/ok", {200, "application/json", R"({"kept":1})", 0});
    openPlaygroundAndWait(1);
    UrlInput* url = editor()->urlInput();
    QTest::keyClicks(url, server_.url("/ok"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(editor()->responseWidget()->shownText(), QStringLiteral("{\n  \"kept\": 1\n}"));

    // keyClicks adds to what the field holds, so the first URL has to be cleared before the second
    // is typed.
    url->clear();
    QTest::keyClicks(url, server_.url("/missing"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    // No route was set for /missing, so the server answers 404 with the text "no such route".
    QTRY_COMPARE(app_->statusBar()->messageLabel()->text(),
                 QStringLiteral("Error requesting ") + server_.url("/missing"));
    QTRY_COMPARE(editor()->sendButton()->text(), QStringLiteral("Send"));
    QVERIFY(fixture_.out().contains(QStringLiteral("Some error occured!")));
    // The error answer shows its own body, not the last good response as if it were this one's.
    QTRY_COMPARE(editor()->responseWidget()->shownText(), QStringLiteral("no such route"));
    QCOMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("404 Not Found"));
}

// Follows the fold of the response section through the mouse, a change of tab, the keyboard and a
// reopened screen.
void TestApiPlayground::responseFoldsAndUnfolds()
{
    storeRecord(ApiTool::newTab());
    storeRecord(ApiTool::newTab());
    openPlaygroundAndWait(2);
    CollapsibleResponse* section = editor()->responseSection();
    const int half = app_->window()->height() / 2;
    QCOMPARE(section->boxHeight(), half);

    QElapsedTimer clock;
    // Started before the click, so the measured time cannot come out shorter than the animation
    // because of a late start.
    clock.start();
    QTest::mouseClick(section->caption(), Qt::LeftButton);
    // The animation takes about 300 ms; after 120 ms the height should lie strictly between 0 and
    // the full half.
    QTest::qWait(120);
    QVERIFY(section->boxHeight() > 0 && section->boxHeight() < half);  // on its way
    QTRY_COMPARE(section->boxHeight(), 0);
    // It took about the animation's 300 ms, not an instant; Qt's animation clock may run a few tens of
    // milliseconds ahead of this one on a loaded machine.
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    // The caption is a toggle: checked means unfolded.
    QVERIFY(!section->caption()->isChecked());

    // The editor serves every tab: another tab keeps it folded.
    QTest::mouseClick(tab(tabIds().last()), Qt::LeftButton);
    QTRY_COMPARE(editor()->tab()->tool.id(), tabIds().last());
    // The same widget is still in use after the change of tab, which is why the fold carries over.
    QCOMPARE(editor()->responseSection(), section);
    QCOMPARE(section->boxHeight(), 0);

    // The keyboard unfolds it too.
    section->caption()->setFocus();
    QTest::keyClick(section->caption(), Qt::Key_Space);
    QTRY_COMPARE(section->boxHeight(), half);

    // Opening the screen again shows it unfolded.
    QTest::mouseClick(section->caption(), Qt::LeftButton);
    QTRY_COMPARE(section->boxHeight(), 0);
    open(3);
    openPlaygroundAndWait(2);
    // The section is fetched again from the editor now on show. The pointer taken at the start
    // belongs to the earlier screen and must not be used here.
    QTRY_COMPARE(editor()->responseSection()->boxHeight(), half);
}

// Opening the playground fills the tab map for the first 30 records, although the strip shows all
// 33. The test then works on tabs on both sides of that limit.
void TestApiPlayground::tabsBeyondTheFirstThirty()
{
    // The bodies are numbered from 0, so the tab at index 31 must show "body 31"; a mix-up of tabs
    // would show up in the text.
    for (int i = 0; i < 33; ++i) storeRecord(ApiTool::newTab().copyWith(QStringLiteral("body %1").arg(i)));
    openPlaygroundAndWait(33);
    QCOMPARE(cellsOf().read(apiToolTabMapProvider).size(), std::size_t(30));
    const QList<std::int64_t> ids = tabIds();

    // The 32nd tab gets its editor when it is selected.
    QTest::mouseClick(tab(ids[31]), Qt::LeftButton);
    // The tab at index 31 has no entry in the map yet, so selecting it has to create one, and the
    // spinner must not stay on.
    QTRY_VERIFY(editor()->tab()->tool.id() == ids[31]);
    QVERIFY(!playground()->isSpinnerShown());
    // A GET hides the body editor, so the method is changed before looking at the text.
    chooseMethod(QStringLiteral("POST"));
    QTRY_COMPARE(editor()->requestBody()->panel()->text(), QStringLiteral("body 31"));

    // Closing a tab beyond the first 30 works, and so does closing the last one.
    QTest::mouseClick(tab(ids[30])->closeButton(), Qt::LeftButton);
    QTRY_COMPARE(tabIds().size(), 32);
    // Index 30 was closed and ids[31] moved into its place, so it stays selected.
    QCOMPARE(selectedId(), ids[31]);
    QTest::mouseClick(tab(ids[32])->closeButton(), Qt::LeftButton);
    QTRY_COMPARE(tabIds().size(), 31);
    // ids[32] was last; the tab now last is ids[31] again.
    QCOMPARE(selectedId(), ids[31]);
    QTRY_VERIFY(editor()->tab()->tool.id() == ids[31]);
    // A tab of the first 30, closed with the selection elsewhere, moves it to the tab in its place.
    QTest::mouseClick(tab(ids[5])->closeButton(), Qt::LeftButton);
    QTRY_COMPARE(tabIds().size(), 30);
    // ids[6] moves into place 5 and takes the selection, although ids[31] had it.
    QCOMPARE(selectedId(), ids[6]);
    // Three of the 33 were closed, which leaves 30 in the store.
    QTRY_COMPARE(storedRecords().size(), std::size_t(30));
    const ApiToolList& list = cellsOf().read(apiToolInstanceListProvider);
    // The list cell must have forgotten the closed tabs too. One from each side of the limit is
    // checked.
    QVERIFY(std::none_of(list.begin(), list.end(),
                         [&](const ApiTool& r) { return r.id() == ids[5] || r.id() == ids[30]; }));
}

void TestApiPlayground::everyControlIsReachableByKeyboard()
{
    storeRecord(ApiTool::newTab());
    // The second tab is a POST so that its body editor is on show and takes part in the focus
    // chain.
    storeRecord(ApiTool::newTab().copyWith(std::nullopt, RequestType::post));
    openPlaygroundAndWait(2);
    QTest::mouseClick(tab(tabIds().last()), Qt::LeftButton);
    QTRY_VERIFY(editor()->requestBody()->isVisible());

    // Walk the focus chain with Tab from the first tab and collect the names met on the way.
    tab(tabIds().first())->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), tab(tabIds().first()));
    QStringList names;
    // Forty steps are meant to be enough to go once round the window. When more controls are
    // added, this number may have to grow, or the wanted names will be missing from the list.
    for (int i = 0; i < 40; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // The walk goes round the whole window; the playground's own controls must all be named.
        if (playground()->isAncestorOf(focused)) {
            // A control without an accessible name fails here, and the message gives its class so
            // it can be found.
            QVERIFY2(!focused->accessibleName().isEmpty(), focused->metaObject()->className());
            names << focused->accessibleName();
        }
        // The key goes to the widget that has the focus at that moment, as it would for a user.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (const QString& wanted :
         {QStringLiteral("Method"), QStringLiteral("URL"), QStringLiteral("Send"), QStringLiteral("Request body"),
          QStringLiteral("Response"), QStringLiteral("Response body")})
        QVERIFY2(names.contains(wanted), qPrintable(wanted + QStringLiteral(" not in ") + names.join(", ")));
    // Two tabs are open, so at least two close buttons and two headers must have been met. A
    // second round may add the same names again, hence no exact count.
    QVERIFY(names.filter(QStringLiteral("Close tab New")).size() >= 2);
    QVERIFY(names.filter(QRegularExpression(QStringLiteral("^New (GET|POST) tab"))).size() >= 2);

    // Enter on a tab selects it; Delete closes it.
    ApiToolHeader* first = tab(tabIds().first());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QTRY_COMPARE(selectedId(), tabIds().first());
    // The id is noted before the key is pressed, because the list is shorter afterwards and its
    // first entry is another tab.
    const std::int64_t closing = tabIds().first();
    QTest::keyClick(first, Qt::Key_Delete);
    QTRY_VERIFY(!tabIds().contains(closing));
}

// Fills two tabs in different ways, writes everything out, and lets a second process of this same
// executable open the store and report what it sees.
void TestApiPlayground::restartBringsTabsBack()
{
    openPlaygroundAndWait(1);
    chooseMethod(QStringLiteral("DELETE"));
    QWidget* bodyEditor = editor()->requestBody()->panel()->editor();
    bodyEditor->setFocus();
    QTest::keyClicks(bodyEditor, QStringLiteral("[1]"));
    QTest::mouseClick(app_->navigator()->option(0)->extraButton(), Qt::LeftButton);
    QTRY_COMPARE(tabIds().size(), 2);
    // The new tab has to be in the editor before the method is changed, or PATCH would go to the
    // first tab.
    QTRY_COMPARE(editor()->tab()->tool.id().value_or(-1), tabIds().last());
    chooseMethod(QStringLiteral("PATCH"));
    QTRY_COMPARE(storedRecords().at(1).type(), RequestType::patch);
    QTRY_COMPARE(storedRecords().at(0).reqestBody(), QStringLiteral("[1]"));
    // The first tab sends once; its URL and its answer come back after the restart.
    QTest::mouseClick(tab(tabIds().first()), Qt::LeftButton);
    QTRY_COMPARE(selectedId(), tabIds().first());
    QTRY_COMPARE(editor()->tab()->tool.id().value_or(-1), tabIds().first());
    // The server answers this path by itself with a 404 and a JSON body; no route is set for it
    // here.
    QTest::keyClicks(editor()->urlInput(), server_.url("/status/404"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_VERIFY2(editor()->responseLine()->isVisible(), qPrintable(editor()->errorLine()->text()));
    QCOMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("404 Not Found"));
    // The child reads the file as it is on disk, so writes still waiting in this process have to
    // be carried out first.
    fixture_.db()->flushPendingWrites();

    // A new process with new widgets opens the same store.
    QProcess restarted;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(restartFolderVariable), fixture_.folder());
    // The offscreen platform lets the child run without a display and without a window opening
    // beside the test.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    restarted.setProcessEnvironment(env);
    restarted.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(restarted.waitForFinished(30000));
    QCOMPARE(restarted.exitCode(), 0);
    const QByteArray out = restarted.readAllStandardOutput();
    // "RESTART " is 8 characters long, so the JSON starts right behind it. Searching from the end
    // skips whatever else the child printed before.
    const QByteArray report = out.mid(out.lastIndexOf("RESTART ") + 8).trimmed();
    const QJsonArray tabs = QJsonDocument::fromJson(report).array();
    // Also catches a missing or damaged report, as that parses to an empty array.
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs[0][QStringLiteral("tab")].toString(), QStringLiteral("DEL"));
    QCOMPARE(tabs[0][QStringLiteral("menu")].toString(), QStringLiteral("DELETE"));
    QCOMPARE(tabs[0][QStringLiteral("body")].toString(), QStringLiteral("[1]"));
    QCOMPARE(tabs[0][QStringLiteral("url")].toString(), server_.url("/status/404"));
    QCOMPARE(tabs[0][QStringLiteral("status")].toString(), QStringLiteral("404 Not Found"));
    QCOMPARE(tabs[0][QStringLiteral("note")].toString(), QStringLiteral("error answer"));
    QCOMPARE(tabs[0][QStringLiteral("response")].toString(), QStringLiteral("{\n  \"error\": true\n}"));
    // The second tab was not sent, so it must not show the first tab's URL or status.
    QCOMPARE(tabs[1][QStringLiteral("url")].toString(), QString());
    QCOMPARE(tabs[1][QStringLiteral("status")].toString(), QString());
    QCOMPARE(tabs[1][QStringLiteral("tab")].toString(), QStringLiteral("PATCH"));
    QCOMPARE(tabs[1][QStringLiteral("body")].toString(), QString());
}

// Runs the typist on a folder of its own and returns its whole output. With killAfter at 0 the
// child ends by itself as its mode says; above 0 this function kills it once it has reported that
// many characters.
QByteArray TestApiPlayground::runTypist(const QString& folder, const QString& mode, int count, bool* killed,
                                        int killAfter)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // The path of the helper program comes from the build as a macro.
    child.start(QStringLiteral(API_BODY_TYPIST), {folder, mode, QString::number(count)});
    // A child that did not start gives empty output, which the callers notice by the missing
    // counts.
    if (!child.waitForStarted(10000)) return {};
    QByteArray out;
    if (killAfter > 0) {
        // Kill it mid-typing, once it has typed `killAfter` characters.
        QElapsedTimer clock;
        clock.start();
        // The time limit ends the wait for a child that hangs, and the check of its state below
        // ends it for one that died early.
        while (clock.elapsed() < 60000) {
            child.waitForReadyRead(50);
            out += child.readAllStandardOutput();
            // Parses the collected output from the start each time, because a chunk just read may
            // end in the middle of a line.
            const Typed typed = parseTyped(out);
            if (!typed.counts.isEmpty() && typed.counts.last() >= killAfter) break;
            if (child.state() == QProcess::NotRunning) break;
        }
        ::kill(pid_t(child.processId()), SIGKILL);
    }
    child.waitForFinished(60000);
    // Lines written between the last read and the kill are still in the pipe. They count as typed,
    // so they must be collected as well.
    out += child.readAllStandardOutput();
    // Qt reports a process ended by a signal as CrashExit, whether the signal came from here or
    // from the child itself.
    if (killed) *killed = child.exitStatus() == QProcess::CrashExit;
    return out;
}

// Measures how much typing a sudden kill can cost, by comparing the body left in the file with the
// times the child printed.
void TestApiPlayground::killedWhileTypingLosesAtMostAQuarterSecond()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    bool killed = false;
    // 2000 characters are ordered and the kill comes after 1300, so the child is still typing when
    // it is hit.
    const QByteArray out = runTypist(folder.path(), QStringLiteral("kill"), 2000, &killed, 1300);
    QVERIFY(killed);
    const Typed typed = parseTyped(out);
    QVERIFY2(typed.counts.size() >= 1300, out.right(300).constData());
    // The last count printed before the kill stands for everything known to have been typed.
    const int last = typed.counts.last();
    const qint64 lastAt = typed.times.last();

    // A reopened store: sound, and the body a prefix of what was typed, missing at most 250 ms of it.
    QString why;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("default.sqlite"));
    QVERIFY2(storeIsSound(file, why), qPrintable(why));
    const QList<FileRecord> records = recordsInFile(file);
    QCOMPARE(records.size(), 1);
    const QString body = records.front().body;
    // The body must be an unbroken start of the typed text: a gap or a swapped character would
    // fail even if the length looked right.
    QCOMPARE(body, typedText(int(body.size())));
    const int kept = int(body.size());
    QVERIFY(kept <= last);
    // The first keystroke lost was typed at most 250 ms before the last one (a few ms for the timer).
    const qint64 firstLostAt = kept < last ? typed.times.at(kept) : lastAt;
    // Example: with 1310 typed and 1200 kept, times[1200] is the time of character 1201, the first
    // one lost. If that was at 2400 ms and the last at 2620 ms, 220 ms of typing are lost. With
    // nothing lost the result is 0.
    const qint64 lostMs = lastAt - firstLostAt;
    qInfo("typed %d characters in %lld ms; killed; %d kept, the last %lld ms of typing lost", last, lastAt, kept,
          lostMs);
    // The 15 ms on top allow for the timer not firing exactly on time.
    QVERIFY2(lostMs <= 250 + 15, qPrintable(QStringLiteral("lost %1 ms of typing").arg(lostMs)));
}

// The mode is passed to the typist as its second argument, so these words must match the ones it
// compares with. "switch" is the one that opens a second tab.
void TestApiPlayground::typingIsWrittenWhenTheBodyIsLeft_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("twoTabs");
    QTest::newRow("quitting the program") << QStringLiteral("quit") << false;
    QTest::newRow("focus leaves the body") << QStringLiteral("blur") << false;
    QTest::newRow("another tab is selected") << QStringLiteral("switch") << true;
    QTest::newRow("the playground screen closes") << QStringLiteral("leave") << false;
}

void TestApiPlayground::typingIsWrittenWhenTheBodyIsLeft()
{
    QFETCH(QString, mode);
    QFETCH(bool, twoTabs);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Typing ends and the child goes at once (by SIGKILL, or a quit without destructors): whatever was
    // not written by the event itself is lost.
    bool killed = false;
    const QByteArray out = runTypist(folder.path(), mode, 300, &killed);
    const Typed typed = parseTyped(out);
    // value() gives 0 for a list without entries, so a child that printed nothing fails here
    // instead of reading out of range.
    QCOMPARE(typed.counts.value(typed.counts.size() - 1), 300);
    // The quit mode leaves with an ordinary exit code; the other three end by SIGKILL.
    QCOMPARE(killed, mode != QLatin1String("quit"));
    if (mode == QLatin1String("quit")) QVERIFY(out.contains("quit"));

    const QList<FileRecord> records = recordsInFile(QDir(folder.path()).filePath(QStringLiteral("default.sqlite")));
    QCOMPARE(records.size(), twoTabs ? 2 : 1);
    // The records come ordered by id, so the front one is the first tab, into which the child
    // typed. All 300 characters must be there.
    QCOMPARE(records.front().body, typedText(300));
    QCOMPARE(records.front().type, int(RequestType::post));
    // The second tab was created but not typed into; text in it would mean the write went to the
    // wrong record.
    if (twoTabs) QCOMPARE(records.back().body, QString());
}

// Counts the store's deliveries to a listener as a measure of how often typing is written.
void TestApiPlayground::typingIsNotWrittenPerKeystroke()
{
    openPlaygroundAndWait(1);
    chooseMethod(QStringLiteral("POST"));
    QTRY_VERIFY(editor()->requestBody()->isVisible());
    int deliveries = 0;
    QObject context;
    auto feed = fixture_.db()->listenApiInstances(&context, [&](const ApiToolList&) { ++deliveries; });
    // The first delivery is the list as it stands when listening starts. It is not a write, so it
    // is awaited here and subtracted below.
    QTRY_COMPARE(deliveries, 1);
    QWidget* bodyEditor = editor()->requestBody()->panel()->editor();
    bodyEditor->setFocus();
    QElapsedTimer clock;
    clock.start();
    // 100 keystrokes in well under a second: a handful of writes, not a hundred.
    for (int i = 0; i < 100; ++i) QTest::keyClick(bodyEditor, 'x');
    const qint64 typingMs = clock.elapsed();
    QTRY_COMPARE(storedRecords().at(0).reqestBody(), QString(100, QLatin1Char('x')));
    const int writes = deliveries - 1;
    // Allows one write per 250 ms of typing and two more for the edges: 600 ms of typing may cause
    // at most 2 + 2 = 4.
    QVERIFY2(writes <= 2 + int(typingMs / 250),
             qPrintable(QStringLiteral("%1 writes in %2 ms").arg(writes).arg(typingMs)));
    // Once the full text is in the store, no write may be left waiting.
    QVERIFY(!fixture_.db()->hasPendingWrites());
}

void TestApiPlayground::closingATabReleasesItsController()
{
    // A large answer makes it matter that the controller holding it is let go when the tab closes.
    server_.route("/big-answer", {200, "application/json", HttpTestServer::bigJson(300000), 0});
    storeRecord(ApiTool::newTab());
    storeRecord(ApiTool::newTab());
    openPlaygroundAndWait(2);
    const QList<std::int64_t> ids = tabIds();
    QTest::keyClicks(editor()->urlInput(), server_.url("/big-answer"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor()->responseWidget()->shownText().isEmpty());
    auto controllers = cellsOf().read(apiControllersProvider);
    // Makes sure the controller existed in the first place; without this the check after closing
    // would prove nothing.
    QVERIFY(controllers->find(ids[0]));

    QTest::mouseClick(tab(ids[0])->closeButton(), Qt::LeftButton);
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[1]}));
    QTRY_COMPARE(editor()->tab()->tool.id(), ids[1]);
    QVERIFY(!controllers->find(ids[0]));
    // Only the shown tab's controller is left, and the screen shows that tab's (empty) response.
    QTest::qWait(50);
    QVERIFY(!controllers->find(ids[0]));
    // Counting them as well catches a controller left under some other id.
    QCOMPARE(controllers->size(), std::size_t{1});
    QVERIFY(editor()->responseWidget()->shownText().isEmpty());
}

void TestApiPlayground::theStripSubscribesOnce()
{
    storeRecord(ApiTool::newTab());
    storeRecord(ApiTool::newTab());
    openPlaygroundAndWait(2);
    LocalDbStore& store = *fixture_.db()->handle();
    // Taken once the playground is fully open, so the strip's own subscription is already
    // included.
    const std::size_t listeners = store.listenerCount();
    const qsizetype builtBefore = fixture_.out().count(QStringLiteral("Instance manager built!"));
    // Drawings of the strip (selection changes) print their line but do not subscribe again.
    QTest::mouseClick(tab(tabIds().last()), Qt::LeftButton);
    // The printed line shows that the strip really was redrawn. Without a redraw, an unchanged
    // listener count would say nothing.
    QTRY_VERIFY(fixture_.out().count(QStringLiteral("Instance manager built!")) > builtBefore);
    QTest::mouseClick(tab(tabIds().first()), Qt::LeftButton);
    QTRY_VERIFY(fixture_.out().count(QStringLiteral("Instance manager built!")) > builtBefore + 1);
    // A subscription made while drawing would have raised the count by now.
    QCOMPARE(store.listenerCount(), listeners);
}

void TestApiPlayground::failureReasonShowsBesideTheResponse_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");
    QTest::newRow("refused") << HttpTestServer::refusedUrl()
                             << QStringLiteral("Request failed: connection refused by 127.0.0.1:");
    QTest::newRow("404") << server_.url("/status/404") << QStringLiteral("Request failed: HTTP status 404 Not Found");
    QTest::newRow("not JSON") << server_.url("/badjson")
                              << QStringLiteral("Request failed: the body claims to be JSON but is not");
    // Six redirects are one more than the five that are followed.
    QTest::newRow("too many redirects") << server_.url("/redirect/6")
                                        << QStringLiteral("Request failed: too many redirects (more than 5)");
    QTest::newRow("unknown host") << ApiPlaygroundFixture::unresolvableUrl()
                                  << QStringLiteral("Request failed: host not found: bbbb");
    // Ten times the number of fields that Qt reads, so the answer's header is lost and the reason
    // has to say so.
    QTest::newRow("1,000 header fields") << server_.url("/headers?count=1000")
                                         << QStringLiteral(
                                                "Request failed: the answer's header fields could not be read: "
                                                "Qt's HTTP reader drops all of them when there are more than 100");
}

void TestApiPlayground::failureReasonShowsBesideTheResponse()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);
    openPlaygroundAndWait(1);
    // The line is hidden at the start, so its later appearance comes from this request.
    QVERIFY(!editor()->errorLine()->isVisible());
    QTest::keyClicks(editor()->urlInput(), url);
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(app_->statusBar()->messageLabel()->text(), QStringLiteral("Error requesting ") + url);
    QTRY_VERIFY(editor()->errorLine()->isVisible());
    // Compares the beginning alone, for the sake of the shortened texts in the table; a failure
    // prints the full line.
    QVERIFY2(editor()->errorLine()->text().startsWith(shown), qPrintable(editor()->errorLine()->text()));
    QVERIFY(fixture_.out().contains(QStringLiteral("Some error occured!")));

    // A good answer takes the line away again.
    server_.route("/fine", {200, "application/json", R"({"ok":1})", 0});
    // The field still holds the failing URL, and typing would add to it.
    editor()->urlInput()->clear();
    QTest::keyClicks(editor()->urlInput(), server_.url("/fine"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(editor()->responseWidget()->shownText(), QStringLiteral("{\n  \"ok\": 1\n}"));
    QVERIFY(!editor()->errorLine()->isVisible());
}

void TestApiPlayground::cancelEndsTheLoading_data()
{
    // Both ways of cancelling must end in the same state, so one test covers them with a flag.
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("the Cancel button") << false;
    QTest::newRow("Esc") << true;
}

void TestApiPlayground::cancelEndsTheLoading()
{
    QFETCH(bool, byEscape);
    // The answer would come after 4 s, which is later than the 2 s allowed below. The loading can
    // therefore not have ended because the answer arrived.
    server_.route("/very-slow", {200, "application/json", R"({"late":true})", 4000});
    openPlaygroundAndWait(1);
    QTest::keyClicks(editor()->urlInput(), server_.url("/very-slow"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(editor()->responseWidget()->isLoadingShown());
    QTRY_COMPARE(editor()->sendButton()->text(), QStringLiteral("Cancel"));
    QElapsedTimer clock;
    clock.start();
    if (byEscape)
        QTest::keyClick(editor()->urlInput(), Qt::Key_Escape);
    else
        QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor()->responseWidget()->isLoadingShown());
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(editor()->sendButton()->text(), QStringLiteral("Send"));
    QTRY_VERIFY(editor()->errorLine()->isVisible());
    // Cancelling is reported in the same line and on the same status bar as a failure.
    QCOMPARE(editor()->errorLine()->text(), QStringLiteral("Request failed: cancelled"));
    QCOMPARE(app_->statusBar()->messageLabel()->text(),
             QStringLiteral("Error requesting ") + server_.url("/very-slow"));
}

void TestApiPlayground::timeOutEndsTheLoading()
{
    // The server takes 5 s, longer than the 4 s this test waits, so the time-out of 1 s has to be
    // what ends the loading.
    server_.route("/too-slow", {200, "application/json", R"({"late":true})", 5000});
    openPlaygroundAndWait(1);
    QSpinBox* timeout = editor()->timeoutInput();
    // The spin box shows words in place of a number when no limit is set; one step up from there
    // is 1 second.
    QCOMPARE(timeout->text(), QStringLiteral("No time-out"));
    timeout->setFocus();
    QTest::keyClick(timeout, Qt::Key_Up);
    QTRY_COMPARE(timeout->value(), 1);
    QTest::keyClicks(editor()->urlInput(), server_.url("/too-slow"));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(editor()->responseWidget()->isLoadingShown());
    QTRY_VERIFY_WITH_TIMEOUT(!editor()->responseWidget()->isLoadingShown(), 4000);
    // The lower bound shows that the request was given its second, with 100 ms of tolerance; the
    // upper one that it was not left to run on.
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE(editor()->errorLine()->text(),
                 QStringLiteral("Request failed: no complete answer within 1 s (the tab's time-out)"));
}

void TestApiPlayground::settingsScreenSetsTheResponseLimit()
{
    // Requires the default to be in force at the start, so the change below is seen from a known
    // value.
    QCOMPARE(ApiPlaygroundSettings::maxResponseBytes(), ApiPlaygroundSettings::defaultMaxResponseBytes);
    open(3);
    auto* settings = dynamic_cast<SettingsView*>(app_->toolView()->currentScreen());
    QVERIFY(settings);
    QCOMPARE(settings->responseLimit()->value(), 1000);
    settings->responseLimit()->setFocus();
    // Selecting the old 1000 lets the typed 2 replace it.
    settings->responseLimit()->selectAll();
    QTest::keyClicks(settings->responseLimit(), QStringLiteral("2"));
    QTest::keyClick(settings->responseLimit(), Qt::Key_Return);
    // The box counts in megabytes of 1,000,000 bytes, so 2 becomes 2,000,000.
    QTRY_COMPARE(ApiPlaygroundSettings::maxResponseBytes(), qint64{2'000'000});

    // A 3 MB answer is now past the limit: the request stops with the reason on screen.
    openPlaygroundAndWait(1);
    // Asks for 3,000,000 bytes, one megabyte more than the new limit.
    QTest::keyClicks(editor()->urlInput(), server_.url("/big?bytes=3000000"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(editor()->errorLine()->isVisible());
    QCOMPARE(editor()->errorLine()->text(),
             QStringLiteral("Request failed: the response is larger than the limit of 2 MB (see Settings)"));
    QCOMPARE(editor()->sendButton()->text(), QStringLiteral("Send"));
}

void TestApiPlayground::anUnopenableStoreIsToldOnScreenWithRetry()
{
    // A new process, whose store file is not a database: the screen says so, with the path and Retry.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile garbage(QDir(folder.path()).filePath(QStringLiteral("default.sqlite")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // 8 KB of the letter n lack the header SQLite expects, so opening the file as a database
    // fails.
    garbage.write(QByteArray(8192, 'n'));
    garbage.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes main() in the child run reportBrokenStore on this folder in place of the tests.
    env.insert(QString::fromLatin1(brokenStoreVariable), folder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput();
    QCOMPARE(child.exitCode(), 0);
    // "BROKEN " is 7 characters long, and the JSON follows it directly.
    const QByteArray report = out.mid(out.lastIndexOf("BROKEN ") + 7).trimmed();
    const QJsonObject shown = QJsonDocument::fromJson(report).object();
    QVERIFY2(shown[QStringLiteral("problem")].toString().contains(QStringLiteral("store could not be opened")),
             report.constData());
    // The path is shown with the separators of the platform, so the expected one is converted in
    // the same way.
    QVERIFY(shown[QStringLiteral("problem")].toString().contains(QDir::toNativeSeparators(garbage.fileName())));
    QCOMPARE(shown[QStringLiteral("retry")].toBool(), true);
    // After the file was moved away and Retry pressed, the tabs are there.
    QCOMPARE(shown[QStringLiteral("tabsAfterRetry")].toInt(), 1);
}

void TestApiPlayground::aLockedStoreIsToldAndTypingIsKept()
{
    openPlaygroundAndWait(1);
    const QString file = fixture_.db()->filePath();
    StoreNoticeBar* notice = playground()->storeNotice();
    QVERIFY(!notice->isVisible());
    QProcess locker;
    // The helper is a separate process because the lock has to be held by another program for this
    // message to be right.
    locker.start(QStringLiteral(API_STORE_LOCKER), {file, QStringLiteral("write")});
    QVERIFY(locker.waitForReadyRead(10000));
    // Waiting for this line makes sure the lock is held before anything is typed.
    QCOMPARE(locker.readAllStandardOutput(), QByteArray("locked\n"));

    // Typing never waits for the lock; leaving the field tries to write, and the screen says what happened.
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(editor()->urlInput(), server_.url("/kept"));
    // Taking the focus away from the URL field is what triggers the write that then meets the
    // lock.
    editor()->sendButton()->setFocus();
    // Typing and leaving the field must come back quickly: the interface may not stand still while
    // another program holds the file.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY(notice->isVisible());
    QVERIFY2(notice->text()->text().contains(QStringLiteral("another program holds a lock")),
             qPrintable(notice->text()->text()));
    QVERIFY(notice->text()->text().contains(QDir::toNativeSeparators(file)));
    QVERIFY(notice->retryButton()->isVisible());
    QVERIFY(!notice->retryButton()->accessibleName().isEmpty());
    QCOMPARE(editor()->urlInput()->text(), server_.url("/kept"));
    // The status bar is not where this is told, and it does not claim all is well with the store either.
    QVERIFY(fixture_.db()->hasPendingWrites());

    // Tells the helper to let go; it then ends by itself, and waitForFinished makes sure the lock
    // is gone.
    locker.write("release\n");
    locker.closeWriteChannel();
    QVERIFY(locker.waitForFinished(5000));
    // Picked up by itself: the notice goes and the URL is in the file.
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 3 * LocalDbStore::retryIntervalMs);
    // No Retry was pressed in this test, so the URL reached the file through the store's own
    // repeated attempt.
    QCOMPARE(storedRecords().at(0).url(), server_.url("/kept"));
}

// Opens a second LocalDb on the same file to play another copy of the program, and lets both
// change the same body.
void TestApiPlayground::anotherCopysChangeIsOfferedToTheUser()
{
    openPlaygroundAndWait(1);
    chooseMethod(QStringLiteral("POST"));
    QTRY_VERIFY(editor()->requestBody()->isVisible());
    const std::int64_t id = tabIds().first();
    // A second copy of the program on the same file changes the body.
    LocalDb other({fixture_.folder(), QStringLiteral("other copy"), QStringLiteral("default.sqlite")});
    std::optional<ApiToolList> loaded;
    other.getAllApiToolInstances(this, [&](ApiToolList l) { loaded = std::move(l); });
    // The other copy must have loaded the records before it can change one of them.
    QTRY_VERIFY(loaded.has_value());
    other.updateRequestBody(id, QStringLiteral("{\"theirs\":1}"));
    // Puts their text into the file before this copy types. That order is what makes the later
    // write here a conflict.
    other.flushPendingWrites();

    QWidget* bodyEditor = editor()->requestBody()->panel()->editor();
    bodyEditor->setFocus();
    QTest::keyClicks(bodyEditor, QStringLiteral("{\"mine\":1}"));
    // Leaving the body starts the write, which finds the record changed by the other copy.
    editor()->urlInput()->setFocus();
    StoreNoticeBar* notice = playground()->storeNotice();
    QTRY_VERIFY(notice->isVisible());
    QVERIFY(notice->text()->text().contains(QStringLiteral("changed in another copy of Korvane")));
    QVERIFY(notice->keepMineButton()->isVisible());
    QVERIFY(notice->useTheirsButton()->isVisible());
    // Not overwritten behind the user's back, and this copy keeps its own text meanwhile.
    QCOMPARE(storedRecords().at(0).reqestBody(), QStringLiteral("{\"theirs\":1}"));
    // Until the user decides, the file holds their text and the screen holds this one's.
    QCOMPARE(editor()->requestBody()->panel()->text(), QStringLiteral("{\"mine\":1}"));

    QTest::mouseClick(notice->useTheirsButton(), Qt::LeftButton);
    QTRY_VERIFY(!notice->isVisible());
    // Choosing their version replaces the text in the open editor as well.
    QCOMPARE(editor()->requestBody()->panel()->text(), QStringLiteral("{\"theirs\":1}"));

    // From their version on, this copy's typing is saved as usual.
    bodyEditor->setFocus();
    // Ctrl+End puts the cursor behind the loaded text, so the space is added at its end and the
    // expected result is plain.
    QTest::keyClick(bodyEditor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(bodyEditor, QStringLiteral(" "));
    editor()->urlInput()->setFocus();
    QTRY_COMPARE(storedRecords().at(0).reqestBody(), QStringLiteral("{\"theirs\":1} "));
    QVERIFY(!notice->isVisible());
}

namespace {
// "on q=a b; off k=1": rows in a form that QCOMPARE prints.
QString rowsText(const QList<RequestOptions::Row>& rows)
{
    // Gives a failing comparison readable text to print; an empty table becomes an empty string.
    QStringList parts;
    for (const auto& row : rows)
        parts << (row.enabled ? QStringLiteral("on ") : QStringLiteral("off ")) + row.name + QLatin1Char('=') +
                     row.value;
    return parts.join(QStringLiteral("; "));
}
}  // namespace

// Sets parameters, headers, authorization and the body switch by hand, sends once to see what
// arrives, then changes tools and checks that everything is back.
void TestApiPlayground::paramsUrlHeadersAndAuthSurviveAToolSwitch()
{
    openPlaygroundAndWait(1);
    const QString base = server_.url("/echo-all");
    QTest::keyClicks(editor()->urlInput(), base + QStringLiteral("?q=a%20b&k=1&k=2"));
    RequestOptionsPanel* panel = editor()->requestOptions();
    // In both tables column 0 holds the tick, column 1 the name and column 2 the value.
    KeyValueTable* params = panel->paramsTable();
    QTRY_COMPARE(rowsText(params->rows()), QStringLiteral("on q=a b; on k=1; on k=2"));

    // The table writes the URL back, encoded; an unticked row leaves the URL and stays in the table.
    params->item(0, 2)->setText(QStringLiteral("x&y"));
    // The & in the value becomes %26, or the server would read y as another parameter.
    QTRY_COMPARE(editor()->urlInput()->text(), base + QStringLiteral("?q=x%26y&k=1&k=2"));
    params->item(1, 0)->setCheckState(Qt::Unchecked);
    QTRY_COMPARE(editor()->urlInput()->text(), base + QStringLiteral("?q=x%26y&k=2"));
    // The unticked k=1 is missing from the URL but still one of the three rows.
    QCOMPARE(params->rows().size(), 3);

    // A header and a bearer token, set as a user does.
    KeyValueTable* headers = panel->headersTable();
    // An empty table still offers a blank row to type into, so row 0 exists.
    headers->item(0, 1)->setText(QStringLiteral("X-Kept"));
    headers->item(0, 2)->setText(QStringLiteral("yes"));
    // Page 2 of the panel holds the authorization and page 3 the body switch. Hidden fields cannot
    // take the focus, so the page is changed first.
    panel->setCurrentIndex(2);
    panel->authKind()->setFocus();
    QTest::keyClick(panel->authKind(), Qt::Key_Down);
    // One step down from the first entry is the bearer kind, which uses the token field.
    QTRY_COMPARE(panel->authKind()->currentIndex(), 1);
    QTest::keyClicks(panel->tokenInput(), QStringLiteral("tok"));
    // A GET's body editor appears once the user asks to send one; an empty one still sends nothing.
    panel->setCurrentIndex(3);
    QVERIFY(!editor()->requestBody()->isVisible());
    QVERIFY(panel->bodyWithGet()->isVisible());
    QCOMPARE(panel->bodyWithGet()->accessibleName(), QStringLiteral("Send the body with GET"));
    panel->bodyWithGet()->setFocus();
    // The space bar ticks the box as a user would, and the body editor follows.
    QTest::keyClick(panel->bodyWithGet(), Qt::Key_Space);
    QTRY_VERIFY(editor()->requestBody()->isVisible());

    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("200 OK"));
    const HttpTestServer::Request& arrived = server_.requests().last();
    // Compares what really went over the wire: the unticked row is absent and the encoding is
    // kept.
    QCOMPARE(arrived.target, QByteArray("/echo-all?q=x%26y&k=2"));
    QCOMPARE(arrived.headers.at("x-kept"), QByteArray("yes"));
    QCOMPARE(arrived.headers.at("authorization"), QByteArray("Bearer tok"));
    // The body editor is on show but empty, so neither a body nor a content type may be sent.
    QVERIFY(arrived.body.isEmpty());
    QVERIFY(!arrived.headers.contains("content-type"));
    // The authorization value must not show up in the console output.
    for (const QString& line : fixture_.out()) QVERIFY(!line.contains(QStringLiteral("Bearer tok")));

    open(2);
    openPlaygroundAndWait(1);
    // The old pointer belongs to the earlier screen, so the panel is fetched again.
    panel = editor()->requestOptions();
    QTRY_COMPARE(editor()->urlInput()->text(), base + QStringLiteral("?q=x%26y&k=2"));
    // The disabled row cannot come back from the URL. Finding it in its old place in the middle
    // shows that the rows are stored themselves.
    QCOMPARE(rowsText(panel->paramsTable()->rows()), QStringLiteral("on q=x&y; off k=1; on k=2"));
    QCOMPARE(rowsText(panel->headersTable()->rows()), QStringLiteral("on X-Kept=yes"));
    QCOMPARE(panel->authKind()->currentIndex(), 1);
    QCOMPARE(panel->tokenInput()->text(), QStringLiteral("tok"));
    QVERIFY(panel->bodyWithGet()->isChecked());
    QCOMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("200 OK"));
    // All of it is in the store for the next start.
    fixture_.db()->flushPendingWrites();
    // Compares the stored options with those of the panel as a whole, which also covers fields not
    // looked at above.
    QVERIFY(fixture_.db()->requestOptions(tabIds().first()) == panel->options());
}

void TestApiPlayground::optionTablesTakeThePageColour_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestApiPlayground::optionTablesTakeThePageColour()
{
    QFETCH(bool, dark);
    // The cell holds true for the dark theme. It is set before the playground opens, so the screen
    // is built with the chosen colours.
    fixture_.cells().update(themeStateProvider, [dark](bool) { return dark; });
    openPlaygroundAndWait(1);
    const QRgb page = dark ? colors::nearBlack : colors::white;
    // The empty parts of the tables show the page itself, not a lighter or darker box.
    QTest::mouseClick(editor()->responseSection()->headersSwitch(), Qt::LeftButton);
    QTRY_VERIFY(editor()->responseSection()->headers()->isVisible());
    for (QAbstractItemView* table : {static_cast<QAbstractItemView*>(editor()->responseSection()->headers()),
                                     static_cast<QAbstractItemView*>(editor()->requestOptions()->paramsTable())}) {
        // As the window shows it, whatever paints that spot.
        QWidget* window = table->window();
        // Takes a picture of the whole window, because a parent or a style may be what paints the
        // spot.
        const QImage shot = window->grab().toImage();
        QVERIFY(!shot.isNull());
        QWidget* inside = table->viewport();
        // A point in the middle, 3 pixels above the lower edge, lies below the rows when there are
        // few of them. mapTo turns it into window coordinates, which the picture uses.
        const QPoint bottom = inside->mapTo(window, QPoint(inside->width() / 2, inside->height() - 3));
        // name() leaves out the alpha part, so just red, green and blue are compared.
        QCOMPARE(QColor(shot.pixel(bottom)).name(), QColor::fromRgba(page).name());
    }
    // The App and its cells outlive this test, so the theme is put to dark for the ones that
    // follow.
    fixture_.cells().update(themeStateProvider, [](bool) { return true; });
}

// The colour column is written as 0xAARRGGBB: green for the 200, orange for the 404 and red for
// the 500. The note marks the last two as error answers.
void TestApiPlayground::responseLineAndHeadersShowTheAnswer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("panel");
    QTest::newRow("200 JSON") << "/ok"
                              << "200 OK" << QRgb(0xFF4CAF50) << ""
                              << "{\n  \"ok\": 1\n}";
    QTest::newRow("404 with a JSON body") << "/status/404"
                                          << "404 Not Found" << QRgb(0xFFFF9800) << "error answer"
                                          << "{\n  \"error\": true\n}";
    QTest::newRow("500 with a text body") << "/text500"
                                          << "500 Internal Server Error" << QRgb(0xFFF44336) << "error answer"
                                          << "it broke";
}

void TestApiPlayground::responseLineAndHeadersShowTheAnswer()
{
    QFETCH(QString, path);
    QFETCH(QString, status);
    QFETCH(QRgb, color);
    QFETCH(QString, note);
    QFETCH(QString, panel);
    // Two of the three paths are set up here; the server answers /status/404 by itself.
    server_.route("/text500", {500, "text/plain", "it broke", 0});
    server_.route("/ok", {200, "application/json", R"({"ok":1})", 0});
    openPlaygroundAndWait(1);
    // A previous answer must not stay on show.
    QTest::keyClicks(editor()->urlInput(), server_.url("/plusjson"));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    // The first answer has to be on show before the second request starts, or there would be
    // nothing old to replace.
    QTRY_VERIFY(editor()->responseLine()->isVisible());
    editor()->urlInput()->clear();
    QTest::keyClicks(editor()->urlInput(), server_.url(path));
    QTest::mouseClick(editor()->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), status);
    ResponseLine* line = editor()->responseLine();
    QCOMPARE(line->statusLabel()->palette().color(QPalette::WindowText).rgba(), color);
    QVERIFY(line->timeLabel()->text().endsWith(QStringLiteral(" ms")));
    // Time and size vary from run to run, so the unit at the end is what gets checked.
    QVERIFY(line->sizeLabel()->text().endsWith(QStringLiteral(" B")));
    QCOMPARE(line->noteLabel()->text(), note);
    QTRY_COMPARE(editor()->responseWidget()->shownText(), panel);

    // The Headers switch shows the answer's headers, read-only, and copies them.
    CollapsibleResponse* section = editor()->responseSection();
    QVERIFY(!section->isHeadersShown());
    section->headersSwitch()->setFocus();
    QTest::keyClick(section->headersSwitch(), Qt::Key_Space);
    QTRY_VERIFY(section->isHeadersShown());
    HeadersTable* headers = section->headers();
    QVERIFY(headers->rowCount() >= 2);
    // The headers belong to the answer and can be selected and copied, but not edited.
    QCOMPARE(headers->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The server closes the connection after its answer, so this header is a known one to look
    // for.
    QVERIFY(headers->selectedText().contains(QStringLiteral("Connection: close")));
    section->bodySwitch()->click();
    QTRY_VERIFY(!section->isHeadersShown());
}

// Takes one tab with a title, a method, a URL and an answer through renaming, duplicating, moving,
// closing and reopening, and checks the order of the tabs after the steps that change it.
void TestApiPlayground::tabsAreRenamedDuplicatedMovedAndReopened()
{
    server_.route("/answer", {404, "application/json", R"({"error":"none here"})", 0});
    for (int i = 0; i < 3; ++i) storeRecord(ApiTool::newTab());
    openPlaygroundAndWait(3);
    const QList<std::int64_t> ids = tabIds();  // A B C

    // F2 on a tab edits its caption; Enter keeps it, and it is stored.
    tab(ids[0])->setFocus();
    QTest::keyClick(tab(ids[0]), Qt::Key_F2);
    QVERIFY(tab(ids[0])->captionEditor());
    // The typed text takes the place of the old caption: the result is "Users", not "NewUsers".
    QTest::keyClicks(tab(ids[0])->captionEditor(), QStringLiteral("Users"));
    QTest::keyClick(tab(ids[0])->captionEditor(), Qt::Key_Return);
    QVERIFY(!tab(ids[0])->captionEditor());
    QTRY_COMPARE(tab(ids[0])->title(), QStringLiteral("Users"));
    QTRY_COMPARE(storedRecords()[0].title(), QStringLiteral("Users"));
    // Esc leaves the caption as it was; an empty caption is the default again.
    QTest::mouseDClick(tab(ids[1]), Qt::LeftButton, {}, QPoint(20, 10));
    // A double click opens the same editor as F2.
    QVERIFY(tab(ids[1])->captionEditor());
    QTest::keyClicks(tab(ids[1])->captionEditor(), QStringLiteral("Gone"));
    QTest::keyClick(tab(ids[1])->captionEditor(), Qt::Key_Escape);
    // Esc drops what was typed, so the title from before is still there.
    QCOMPARE(tab(ids[1])->title(), QStringLiteral("New"));

    // The first tab sends; a duplicate holds its URL, method and answer, right after it.
    api_tool_tabs::select(cellsOf(), ids[0]);
    // Selecting takes effect in the editor a little later; without this wait the method could be
    // changed on another tab.
    QTRY_COMPARE(editor()->tab()->tool.id(), ids[0]);
    chooseMethod(QStringLiteral("PUT"));
    QTest::keyClicks(editor()->urlInput(), server_.url("/answer"));
    QTest::keyClick(editor()->urlInput(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("404 Not Found"));
    api_tool_tabs::duplicate(cellsOf(), ids[0]);
    QTRY_COMPARE(tabIds().size(), 4);
    // The duplicate gets an id of its own, so the selection leaving the original three ids shows
    // that it is the selected tab.
    QTRY_VERIFY(!ids.contains(selectedId()));
    const std::int64_t copy = selectedId();
    // The copy stands right behind its source, not at the end of the strip.
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[0], copy, ids[1], ids[2]}));
    QTRY_COMPARE(editor()->tab()->tool.id(), copy);
    QCOMPARE(tab(copy)->title(), QStringLiteral("Users"));
    QCOMPARE(tab(copy)->methodText(), QStringLiteral("PUT"));
    QCOMPARE(editor()->urlInput()->text(), server_.url("/answer"));
    // The answer comes along without a new request being sent from the copy.
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("404 Not Found"));

    // Ctrl+Shift+Left moves the focused tab; the order is stored.
    tab(ids[2])->setFocus();
    QTest::keyClick(tab(ids[2]), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    // C moves one place to the left and changes places with B.
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[0], copy, ids[2], ids[1]}));
    // The ids do not follow the order on screen any more, so the order is stored in a list of its
    // own.
    QTRY_COMPARE(fixture_.db()->tabOrder(), (std::vector<std::int64_t>{ids[0], copy, ids[2], ids[1]}));

    // Ctrl+W closes the selected tab, Ctrl+Shift+T brings it back at its place with everything it held.
    api_tool_tabs::select(cellsOf(), copy);
    QTRY_COMPARE(editor()->tab()->tool.id(), copy);
    editor()->urlInput()->setFocus();
    QTest::keyClick(editor()->urlInput(), Qt::Key_W, Qt::ControlModifier);
    // Closing the copy leaves the moved order of the others untouched.
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[0], ids[2], ids[1]}));
    QTest::keyClick(editor()->urlInput(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(tabIds().size(), 4);
    // A reopened tab is a new record with a new id; it differs from the three originals and from
    // the closed copy.
    QTRY_VERIFY(!ids.contains(selectedId()) && selectedId() != copy);
    const std::int64_t back = selectedId();
    // It returns to place 1, where the closed tab was, and not to the end.
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[0], back, ids[2], ids[1]}));
    QTRY_COMPARE(editor()->tab()->tool.id(), back);
    QCOMPARE(tab(back)->title(), QStringLiteral("Users"));
    QCOMPARE(tab(back)->methodText(), QStringLiteral("PUT"));
    QCOMPARE(editor()->urlInput()->text(), server_.url("/answer"));
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("404 Not Found"));
    // The full answer was kept while the tab was closed, not just its status.
    QCOMPARE(editor()->responseWidget()->shownText(), QStringLiteral("{\n  \"error\": \"none here\"\n}"));

    // Close others keeps only the one asked for.
    api_tool_tabs::closeOthers(cellsOf(), ids[2], strip()->shownList());
    QTRY_COMPARE(tabIds(), (QList<std::int64_t>{ids[2]}));
    // The tabs closed by this call must leave the store as well as the strip.
    QTRY_COMPARE(storedRecords().size(), std::size_t(1));
}

void TestApiPlayground::keyboardSwitchesAndCreatesTabs()
{
    for (int i = 0; i < 3; ++i) storeRecord(ApiTool::newTab());
    openPlaygroundAndWait(3);
    const QList<std::int64_t> ids = tabIds();
    editor()->urlInput()->setFocus();
    QTest::keyClick(editor()->urlInput(), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(selectedId(), ids[1]);
    // With Shift held, the Tab key arrives in Qt as Key_Backtab. Changing the tab may move the
    // focus, so the key goes to whatever has it now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(selectedId(), ids[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // Going back from the first tab wraps round to the last.
    QTRY_COMPARE(selectedId(), ids[2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QTRY_COMPARE(tabIds().size(), 4);
    QTRY_COMPARE(selectedId(), tabIds().last());
    // Ctrl+L puts the focus in the URL field.
    tab(selectedId())->setFocus();
    QTest::keyClick(tab(selectedId()), Qt::Key_L, Qt::ControlModifier);
    // The test starts from a focused tab header, so the focus must really have moved to the field.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor()->urlInput()));
    QVERIFY(editor()->sendButton()->toolTip().contains(QStringLiteral("Ctrl+Enter")));
    QVERIFY(editor()->urlInput()->toolTip().contains(QStringLiteral("Ctrl+L")));
}

// Sends a request whose URL, header and body contain names in double braces, then one with a name
// that is not defined.
void TestApiPlayground::environmentVariablesAreSentAndUnknownOnesStopTheSend()
{
    Environment local;
    local.name = QStringLiteral("local");
    local.active = true;
    // The third field of a variable marks it as secret: token is, base_url is not.
    local.variables = {{QStringLiteral("base_url"), server_.url(""), false},
                       {QStringLiteral("token"), QStringLiteral("s3cr3t"), true}};
    Environment other;
    other.name = QStringLiteral("staging");
    QString error;
    // The active environment is saved second, so picking the first one in the list would be
    // noticed.
    QVERIFY2(fixture_.db()->saveEnvironments({other, local}, error), qPrintable(error));
    openPlaygroundAndWait(1);
    // The environments were written straight to the store, so the editor is asked to show them
    // anew.
    editor()->showEnvironments();
    QCOMPARE(editor()->environmentMenu()->currentText(), QStringLiteral("local"));
    chooseMethod(QStringLiteral("POST"));
    RequestOptions options;
    options.headers = {{true, QStringLiteral("X-Token"), QStringLiteral("{{token}}")}};
    // The header is set through the tab's controller, not through the table, which keeps this test
    // about substitution.
    cellsOf().read(apiControllersProvider)->find(selectedId())->updateRequestOptions(options);
    QTest::keyClicks(editor()->urlInput(), QStringLiteral("{{base_url}}/echo-all"));
    // The tooltip shows the URL as it will be sent, while the field keeps the name in braces.
    QVERIFY(editor()->urlInput()->toolTip().contains(server_.url("/echo-all")));
    editor()->requestBody()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("{\"t\":\"{{token}}\"}"));
    QTest::keyClick(editor()->urlInput(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("200 OK"));
    const QString echoed = editor()->responseWidget()->shownText();
    // The server echoes the request, so the value in the answer proves that it replaced its name
    // before sending.
    QVERIFY2(echoed.contains(QStringLiteral("s3cr3t")), qPrintable(echoed));
    QVERIFY2(echoed.contains(QStringLiteral("/echo-all")), qPrintable(echoed));
    // The secret reached the server but was never printed.
    for (const QString& line : fixture_.out() + fixture_.err())
        QVERIFY2(!line.contains(QStringLiteral("s3cr3t")), qPrintable(line));

    // A name the environment lacks: nothing is sent, and the line says which.
    editor()->urlInput()->clear();
    QTest::keyClicks(editor()->urlInput(), QStringLiteral("{{base_url}}/echo-all?x={{missing}}"));
    // A name without a value stays as typed in the tooltip, so the user can see which one it is.
    QVERIFY(editor()->urlInput()->toolTip().contains(QStringLiteral("{{missing}}")));
    QTest::keyClick(editor()->urlInput(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(editor()->errorLine()->isVisible());
    QVERIFY2(editor()->errorLine()->text().contains(QStringLiteral("{{missing}}")),
             qPrintable(editor()->errorLine()->text()));
    // The button shows Send, as no request is running.
    QCOMPARE(editor()->sendButton()->text(), QStringLiteral("Send"));

    // Param and header cells holding a name show what they send, the secret masked.
    KeyValueTable* headers = editor()->requestOptions()->headersTable();
    // Filling the blank last row adds another blank one below it. The row just named is therefore
    // at rowCount() - 2 from here on.
    headers->item(headers->rowCount() - 1, 1)->setText(QStringLiteral("X-Both"));
    headers->item(headers->rowCount() - 2, 2)->setText(QStringLiteral("{{base_url}}|{{token}}|{{nope}}"));
    const QString tip = headers->item(headers->rowCount() - 2, 2)->toolTip();
    // One cell holds three cases: an ordinary variable is shown in full, a secret one as dots, and
    // an unknown one stays in its braces.
    QVERIFY2(tip.startsWith(QStringLiteral("Sends: %1|•••|{{nope}}").arg(server_.url(""))), qPrintable(tip));
    QVERIFY2(tip.contains(substitution::unknownMessage({QStringLiteral("nope")})), qPrintable(tip));
    QVERIFY(!tip.contains(QStringLiteral("s3cr3t")));
    // The name cell beside it contains no variable and so has no tooltip.
    QCOMPARE(headers->item(headers->rowCount() - 2, 1)->toolTip(), QString());
    KeyValueTable* params = editor()->requestOptions()->paramsTable();
    params->item(params->rowCount() - 1, 1)->setText(QStringLiteral("{{token}}"));
    // Names of parameters are substituted and masked just like values.
    QCOMPARE(params->item(params->rowCount() - 2, 1)->toolTip(), QStringLiteral("Sends: •••"));
}

void TestApiPlayground::historyFiltersReopensAndClears()
{
    QString error;
    // Starts without environments, so nothing is replaced in the request of this test.
    QVERIFY(fixture_.db()->saveEnvironments({}, error));
    openPlaygroundAndWait(1);
    chooseMethod(QStringLiteral("POST"));
    QTest::keyClicks(editor()->urlInput(), server_.url("/echo-all"));
    QWidget* bodyEditor = editor()->requestBody()->panel()->editor();
    bodyEditor->setFocus();
    QTest::keyClicks(bodyEditor, QStringLiteral("{\"animal\":\"zebra\"}"));
    QTest::keyClick(editor()->urlInput(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("200 OK"));
    // Kept to compare with the answer shown later by the tab opened from the history.
    const QString shownResponse = editor()->responseWidget()->shownText();

    // Ctrl+H shows the panel with the filter focused; the request is listed once it is written.
    HistoryPanel* panel = playground()->historyPanel();
    QVERIFY(!panel->isVisible());
    QTest::keyClick(editor()->urlInput(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(playground()->historyButton()->isChecked());
    QVERIFY(playground()->historyButton()->toolTip().contains(QStringLiteral("Ctrl+H")));
    // Opening the panel puts the cursor into the filter, so typing can start right away.
    QCOMPARE(QApplication::focusWidget(), panel->filterInput());
    // Reads the rows the panel shows at the moment of the call, so the waits below see them
    // change.
    const auto urls = [&] {
        QStringList list;
        for (const HistorySummary& row : panel->shown()) list << row.url;
        return list;
    };
    QTRY_VERIFY(urls().contains(server_.url("/echo-all")));
    // The number is noted instead of assuming one row, so the later checks hold with older entries
    // in the list as well.
    const qsizetype before = urls().size();
    QTest::keyClicks(panel->filterInput(), QStringLiteral("zebra"));
    // "zebra" is not part of the URL but of the body, so the filter has to look there too.
    QTRY_COMPARE(urls(), QStringList{server_.url("/echo-all")});
    QCOMPARE(panel->list()->topLevelItem(0)->text(0), QStringLiteral("POST"));
    QCOMPARE(panel->list()->topLevelItem(0)->text(2), QStringLiteral("200"));
    // This is added to the text already in the filter, making "zebra-not-there", which matches
    // nothing.
    QTest::keyClicks(panel->filterInput(), QStringLiteral("-not-there"));
    QTRY_VERIFY(urls().isEmpty());
    QTRY_VERIFY(panel->note()->text().contains(QStringLiteral("No request matches")));
    panel->filterInput()->clear();
    QTRY_COMPARE(urls().size(), before);

    // Its answer in the panel, and the whole request as a new tab, from the keyboard.
    panel->showResponseButton()->click();
    QTRY_VERIFY(panel->responseView()->isVisible());
    QVERIFY(panel->responseView()->toPlainText().startsWith(QStringLiteral("200 OK")));
    QVERIFY(panel->responseView()->toPlainText().contains(QStringLiteral("zebra")));
    const qsizetype tabs = tabIds().size();
    panel->list()->setFocus();
    // Return acts on the current row, so the newest matching entry at the top is made current
    // first.
    panel->list()->setCurrentItem(panel->list()->topLevelItem(0));
    QTest::keyClick(panel->list(), Qt::Key_Return);
    QTRY_COMPARE(tabIds().size(), tabs + 1);
    QTRY_COMPARE(selectedId(), tabIds().last());
    QTRY_COMPARE(editor()->urlInput()->text(), server_.url("/echo-all"));
    QCOMPARE(editor()->methodMenu()->currentText(), QStringLiteral("POST"));
    QTRY_COMPARE(editor()->responseLine()->statusLabel()->text(), QStringLiteral("200 OK"));
    // The new tab shows the recorded answer as the first one did, indentation included.
    QCOMPARE(editor()->responseWidget()->shownText(), shownResponse);
    QCOMPARE(storedRecords().back().reqestBody(), QStringLiteral("{\"animal\":\"zebra\"}"));

    // "Clear history" asks first: Cancel keeps it, agreeing empties it.
    const auto answer = [](QMessageBox::StandardButton choice) {
        // The box runs its own event loop inside click(), so nothing after that call runs until it
        // is answered. The timer is set beforehand and fires within that loop.
        QTimer::singleShot(0, [choice] {
            // Null when no box is open; the timer then does nothing, and the checks that follow
            // show whether the history changed.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) box->button(choice)->click();
        });
    };
    answer(QMessageBox::Cancel);
    panel->clearButton()->click();
    // The click returns when the box is closed, so the unchanged count can be compared at once.
    QCOMPARE(urls().size(), before);
    answer(QMessageBox::Yes);
    panel->clearButton()->click();
    QTRY_VERIFY(urls().isEmpty());
    QTRY_COMPARE(panel->note()->text(), QStringLiteral("No requests sent yet."));
    // Ctrl+H from the filter (which would take it as Backspace) hides the panel again.
    app_->activateWindow();
    // A field can hold the focus just in an active window, and the boxes may have taken that from
    // this one.
    QTRY_VERIFY(app_->isActiveWindow());
    panel->filterInput()->setFocus();
    QTest::keyClick(panel->filterInput(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(!panel->isVisible());
}

namespace {
// The restarted program: opens the playground on the given store, visits every tab and reports what it
// shows as one JSON line.
int reportRestartedTabs(const QString& folder)
{
    // Has to come before the App is built, so that its store opens in the given folder.
    LocalDb::setDefaultOptions({folder, QStringLiteral("default")});
    App app;
    app.resize(1100, 700);
    app.show();
    QTest::mouseClick(app.navigator()->option(0)->button(), Qt::LeftButton);
    auto window = [&] { return dynamic_cast<ApiToolWindow*>(app.toolView()->currentScreen()); };
    if (!QTest::qWaitFor(
            [&] { return window() && window()->tabStrip()->shownRecords().size() == 2 && window()->editor(); }))
        return 1;
    QJsonArray tabs;
    for (const ApiTool& record : window()->tabStrip()->shownRecords()) {
        ApiToolHeader* header = window()->tabStrip()->headerFor(*record.id());
        QTest::mouseClick(header, Qt::LeftButton);
        // The editor follows the click later; reading too early would report the previous tab
        // twice.
        if (!QTest::qWaitFor([&] { return window()->editor()->tab()->tool.id() == record.id(); })) return 2;
        QTest::qWait(50);
        ApiPlaygroundTool* editor = window()->editor();
        // A hidden body or response line is reported as an empty string, so the parent compares
        // what a user would see.
        tabs.append(QJsonObject{
            {QStringLiteral("tab"), header->methodText()},
            {QStringLiteral("menu"), editor->methodMenu()->currentText()},
            {QStringLiteral("body"),
             editor->requestBody()->isVisible() ? editor->requestBody()->panel()->text() : QString()},
            {QStringLiteral("url"), editor->urlInput()->text()},
            {QStringLiteral("status"),
             editor->responseLine()->isVisibleTo(editor) ? editor->responseLine()->statusLabel()->text() : QString()},
            {QStringLiteral("note"), editor->responseLine()->noteLabel()->text()},
            {QStringLiteral("response"), editor->responseWidget()->shownText()}});
    }
    // Compact JSON stays on one line behind the marker, which is what the parent searches for.
    std::printf("RESTART %s\n", QJsonDocument(tabs).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}
// The program on a store that cannot be opened: reports what the playground shows, then moves the bad file
// away, presses Retry and reports the tabs.
int reportBrokenStore(const QString& folder)
{
    // As above, the folder must be set before the App opens its store.
    LocalDb::setDefaultOptions({folder, QStringLiteral("default")});
    App app;
    app.resize(1100, 700);
    app.show();
    QTest::mouseClick(app.navigator()->option(0)->button(), Qt::LeftButton);
    auto window = [&] { return dynamic_cast<ApiToolWindow*>(app.toolView()->currentScreen()); };
    // Here the expected first screen is the problem text, not a tab strip. Code 1 tells the parent
    // that it did not come.
    if (!QTest::qWaitFor([&] { return window() && window()->isStoreProblemShown(); }, 10000)) return 1;
    QJsonObject report{{QStringLiteral("problem"), window()->storeProblemText()->text()},
                       {QStringLiteral("retry"), window()->retryButton()->isVisible()}};
    const QString file = QDir(folder).filePath(QStringLiteral("default.sqlite"));
    // Renaming clears the way: Retry then finds no file under the name and can start a new store.
    if (!QFile::rename(file, file + QStringLiteral(".bad"))) return 2;
    QTest::mouseClick(window()->retryButton(), Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return window()->editor() && window()->tabStrip()->shownRecords().size() == 1; },
                          10000);
    // The number of tabs is reported as it is even if the wait ran out, so the parent's check
    // fails with a figure and not with a missing report.
    report.insert(QStringLiteral("tabsAfterRetry"), int(window()->tabStrip()->shownRecords().size()));
    std::printf("BROKEN %s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}

}  // namespace

// Written out instead of QTEST_MAIN because the same program also serves as the child of two
// tests.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Sends Qt's standard paths to test folders, so a run does not touch the user's own settings
    // and data.
    QStandardPaths::setTestModeEnabled(true);
    // Checked before the tests are built, so a child reports and ends without running them. An
    // unset variable reads as empty.
    if (const QString folder = qEnvironmentVariable(restartFolderVariable); !folder.isEmpty())
        return reportRestartedTabs(folder);
    if (const QString folder = qEnvironmentVariable(brokenStoreVariable); !folder.isEmpty())
        return reportBrokenStore(folder);
    TestApiPlayground test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_api_playground.moc"
