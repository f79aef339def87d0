/*
 * Drives the playground's request and response tools through real widgets: imported and copied
 * curl, the filter, the find bar, Dart class generation, saving and the raw view. Window tests
 * start with openWithResponse(), which puts a tab, and an answer when a body is given, into the
 * fixture's store before the window is built, then fetch the tab's widgets through editor(). The
 * two tests of large bodies use a bare ResponseWidget, and the two name tests call plain
 * functions. Texts, matches and screens arrive through the event loop, so a check that follows an
 * action mostly waits with a QTRY macro.
 */
#include "platform/async/background.h"
#include "platform/code_panel/code_panel.h"
#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/raw_body.h"
#include "src/api_playground/response_tools/response_names.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/collapsible_response.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/response_text.h"
#include "src/api_playground/screens/response_widget.h"
#include "src/api_playground/screens/url_input.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/api_playground/store/stored_response.h"
#include "src/app/app.h"
#include "src/app/app_window.h"
#include "src/app/commands/smart_paste.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_view.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/input_code_field.h"
#include "tests/src/api_playground/fixture/api_playground_fixture.h"
#include "tests/src/app/app_test_fixture.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// With KORVANE_SHOTS set to a folder, the window in both themes, for a person to look at.
void shoot(QWidget& window, const char* name)
{
    // An unset or empty variable ends it here, so an ordinary run pays for none of the waits
    // below.
    const QString folder = qEnvironmentVariable("KORVANE_SHOTS");
    if (folder.isEmpty()) return;
    for (const bool dark : {true, false}) {
        cells::Container::global().cell(themeStateProvider).set(dark);
        // The wait lets the event loop deliver the theme change and repaint before the window is
        // grabbed.
        QTest::qWait(400);
        window.grab().save(
            QStringLiteral("%1/%2-%3.png")
                .arg(folder, QLatin1String(name), dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    // The loop ends on the light theme, so dark is set again for the steps of the test that follow
    // the pictures.
    cells::Container::global().cell(themeStateProvider).set(true);
}
}  // namespace

// The request and response tools of a tab, used as a person would: paste, click, type.
class TestResponseTools final : public AppTestFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void classNames_data();
    void classNames();
    void saveNames_data();
    void saveNames();
    void pastingCurlIntoTheUrlFieldImportsIt();
    void aCommandThatCannotBeReadChangesNothing();
    void smartPasteOfCurlOpensATab();
    void copyAsCurlAndDart();
    void filterShowsMatchesAndClearingRestores();
    void findCountsAndSteps();
    void dartClassesOpenTheGenerator();
    void saveWritesTheShownText();
    void aBigResponseIsShownFoundAndSavedWhole();
    void theRawViewReadsABodyKeptInAFile();

protected:
    void initTest() override;
    void resetCells(cells::Container& container) override;

private:
    std::unique_ptr<AppWindow> openWithResponse(const QByteArray& body, const QString& url);
    // Null while another screen, such as the class generator, is in front. Ask again after a
    // change of screen rather than keep the old pointer.
    ApiPlaygroundTool* editor(AppWindow& window) const;

    ApiPlaygroundFixture api_;
    // One folder for the whole run: what a test writes stays there for the next ones until this
    // object is destroyed.
    QTemporaryDir folder_;
};

void TestResponseTools::initTestCase()
{
    QVERIFY(api_.initTestCase());
    QVERIFY(folder_.isValid());
}

// folder_ outlives a single test, so shell.ini is removed here; otherwise a window would be built
// on a file left by the test before. Removing a file that is not there just returns false, which
// is fine on the first run.
void TestResponseTools::initTest()
{
    QFile::remove(folder_.filePath("shell.ini"));
    QVERIFY(api_.init());
}

// The base class resets its cells first. The generator's state is added because
// dartClassesOpenTheGenerator() leaves a class name and a JSON sample in it.
void TestResponseTools::resetCells(cells::Container& container)
{
    AppTestFixture::resetCells(container);
    resetCell(container, dataClassStateProvider);
}

void TestResponseTools::classNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    // The number at the end is passed over, and the segment before it is made singular and
    // capitalised: users/42 gives "User".
    QTest::newRow("id at the end") << "https://e.com/api/v1/users/42"
                                   << "User";
    QTest::newRow("plain plural") << "https://e.com/orders"
                                  << "Order";
    QTest::newRow("ies") << "https://e.com/categories?page=2"
                         << "Category";
    QTest::newRow("es after x") << "https://e.com/boxes/"
                                << "Box";
    // Ends in s but is no plural, so cutting the last letter would be wrong here.
    QTest::newRow("status stays") << "https://e.com/status"
                                  << "Status";
    QTest::newRow("dashes and an extension") << "https://e.com/user-profiles.json"
                                             << "UserProfile";
    // Both numbers are passed over, not just the last one, and the parts around the underscore are
    // joined with capitals.
    QTest::newRow("snake case") << "https://e.com/line_items/7/9"
                                << "LineItem";
    // With no path there is nothing to take a name from, so a fixed word stands in.
    QTest::newRow("no path") << "https://e.com"
                             << "Response";
    // Covers two things at once: a URL whose host has no scheme before it, and a plural that no
    // ending rule can undo.
    QTest::newRow("typed without a scheme") << "e.com/people/3"
                                            << "Person";
}

void TestResponseTools::classNames()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(response_names::className(url), name);
}

void TestResponseTools::saveNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("name");
    // The number is kept as a file name, unlike in classNames(), and the charset parameter does
    // not disturb the choice of extension.
    QTest::newRow("json") << "https://e.com/api/users/42" << QByteArray("application/json; charset=utf-8") << "42.json";
    QTest::newRow("keeps a matching extension")
        << "https://e.com/data.json" << QByteArray("application/json") << "data.json";
    // The type is not plain application/xml; its +xml ending is what decides the extension.
    QTest::newRow("xml") << "https://e.com/feed" << QByteArray("application/rss+xml") << "feed.xml";
    QTest::newRow("text") << "https://e.com/robots" << QByteArray("text/plain") << "robots.txt";
    // The content type wins over the URL: .php is replaced, not followed by a second extension.
    QTest::newRow("html over another extension")
        << "https://e.com/index.php" << QByteArray("text/html") << "index.html";
    QTest::newRow("no path") << "https://e.com/" << QByteArray("application/json") << "response.json";
}

void TestResponseTools::saveNames()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, type);
    QFETCH(QString, name);
    QCOMPARE(response_names::saveFileName(url, type), name);
}

// Opens a window on one stored GET tab for the URL, with a 200 JSON answer unless the body is
// empty. Returns null when the record cannot be stored, the window does not become active or no
// editor appears, so callers check the pointer before using it. The caller owns the window.
std::unique_ptr<AppWindow> TestResponseTools::openWithResponse(const QByteArray& body, const QString& url)
{
    const std::int64_t id = api_.storeRecord(ApiTool::newTab().copyWith(QString(), RequestType::get, url));
    if (id < 0) return nullptr;
    if (!body.isEmpty()) {
        ResponseMeta meta;
        meta.answered = true;
        meta.status = 200;
        meta.reason = QStringLiteral("OK");
        meta.bodyBytes = body.size();
        meta.headers = {{"Content-Type", "application/json"}};
        api_.db()->saveResponse(id, StoredResponse::of(meta, QString(), body));
        // Written out before the window exists, so that the answer is in the store by the time the
        // tab is loaded.
        api_.db()->flushPendingWrites();
    }
    // Index 0 is the playground; dartClassesOpenTheGenerator() sets it again to come back from the
    // generator.
    cells().update(optionIndexProvider, [](int) { return 0; });
    auto window = std::make_unique<AppWindow>(nullptr, folder_.filePath("shell.ini"));
    window->resize(1200, 800);
    window->show();
    window->activateWindow();
    // Key events and the focus checks in the tests need an active window, so a desktop that
    // refuses activation ends the test here instead of failing later in a puzzling way.
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    if (!QTest::qWaitFor([&] { return editor(*window) != nullptr; })) return nullptr;
    return window;
}

// The cast gives null both for a screen of another kind and for no screen at all, which lets
// openWithResponse() poll this until the playground is up.
ApiPlaygroundTool* TestResponseTools::editor(AppWindow& window) const
{
    auto* screen = dynamic_cast<ApiToolWindow*>(window.app()->toolView()->currentScreen());
    return screen ? screen->editor() : nullptr;
}

void TestResponseTools::pastingCurlIntoTheUrlFieldImportsIt()
{
    auto window = openWithResponse({}, QString());
    QVERIFY(window);
    ApiPlaygroundTool* tool = editor(*window);
    // Continued lines, a query, two headers, a user and a body: each part has to land in a
    // different field of the request.
    QApplication::clipboard()->setText(
        "curl -X POST 'https://api.example.com/v1/items?x=1' \\\n  -H 'Accept: application/json' \\\n"
        "  -H 'Content-Type: application/json' \\\n  -u 'ann:pw' \\\n  -d '{\"name\":\"Widget\"}'");
    // The paste goes through the URL field's own key handling, not through the import button that
    // the next test uses.
    tool->urlInput()->setFocus();
    QTest::keyClick(tool->urlInput(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(tool->urlInput()->text(), QStringLiteral("https://api.example.com/v1/items?x=1"));
    const TabRequest request = tool->currentRequest();
    QCOMPARE(request.method, RequestType::post);
    QCOMPARE(request.body, QStringLiteral("{\"name\":\"Widget\"}"));
    // Two headers were given but one row is left: the JSON content type is not listed as a header,
    // since a JSON body is sent with that type anyway.
    QCOMPARE(request.options.headers.size(), 1);
    QCOMPARE(request.options.headers[0].name, QStringLiteral("Accept"));
    QCOMPARE(request.options.auth, RequestOptions::Auth::basic);
    // The query x=1 fills a parameter row while the URL text above still shows it.
    QCOMPARE(request.options.params.size(), 1);
    QCOMPARE(tool->toolNote()->text(), QStringLiteral("Imported the curl command."));
    // The tab keeps it: the store has the method and the URL.
    api_.db()->flushPendingWrites();
    const auto stored = api_.readFromFile(*tool->tab()->tool.id());
    QVERIFY(stored);
    QCOMPARE(stored->type(), RequestType::post);
    QCOMPARE(stored->url(), QStringLiteral("https://api.example.com/v1/items?x=1"));
}

void TestResponseTools::aCommandThatCannotBeReadChangesNothing()
{
    auto window = openWithResponse({}, QStringLiteral("https://before.example.com"));
    QVERIFY(window);
    ApiPlaygroundTool* tool = editor(*window);
    // The whole request is kept for comparison, so an import that took over just the POST before
    // failing on -F would be noticed.
    const TabRequest before = tool->currentRequest();
    QApplication::clipboard()->setText("curl -X POST -F 'file=@a.png' https://e.com/upload");
    tool->importCurlButton()->click();
    QCOMPARE(tool->currentRequest(), before);
    QCOMPARE(tool->toolNote()->text(),
             QStringLiteral("Could not import the curl command: -F (a multipart form upload) is not supported; the "
                            "playground sends JSON, text or URL-encoded form bodies. Nothing was changed."));
}

void TestResponseTools::smartPasteOfCurlOpensATab()
{
    auto window = openWithResponse({}, QString());
    QVERIFY(window);
    QVERIFY(smart_paste::canImportCurl());
    QApplication::clipboard()->setText("curl https://api.github.com/repos/o/r/issues -H 'Accept: application/json'");
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // One tab from openWithResponse() and one for the pasted command; the first tab is not
    // overwritten.
    QTRY_COMPARE(cells().read(apiToolInstanceListProvider).size(), std::size_t(2));
    QTRY_COMPARE(editor(*window)->urlInput()->text(), QStringLiteral("https://api.github.com/repos/o/r/issues"));
    // value(0) gives a default entry for an empty list, so a lost header fails the comparison
    // instead of stopping the run on an assertion.
    QCOMPARE(editor(*window)->currentRequest().options.headers.value(0).value, QStringLiteral("application/json"));
}

void TestResponseTools::copyAsCurlAndDart()
{
    auto window = openWithResponse({}, QStringLiteral("https://e.com/a b"));
    QVERIFY(window);
    ApiPlaygroundTool* tool = editor(*window);
    tool->copyCurlButton()->click();
    // The space forces the quotes, and GET needs no -X because it is what curl does by default.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("curl 'https://e.com/a b'"));
    QCOMPARE(tool->toolNote()->text(), QStringLiteral("Copied the request as curl."));
    tool->copyHttpButton()->click();
    // Checks one line that is typical of the generated code; the rest of its wording may change
    // without touching this test.
    QVERIFY(QApplication::clipboard()->text().contains("await http.get(url);"));
    tool->copyDioButton()->click();
    QVERIFY(QApplication::clipboard()->text().contains("method: 'GET',"));
}

void TestResponseTools::filterShowsMatchesAndClearingRestores()
{
    auto window = openWithResponse(R"({"data":[{"id":1,"name":"Ann"},{"id":2,"name":"Bob"}]})",
                                   QStringLiteral("https://e.com/users"));
    QVERIFY(window);
    ResponseWidget* response = editor(*window)->responseWidget();
    QTRY_VERIFY(response->shownText().contains("\"Bob\""));
    // Kept as the reference for the end of the test, where an emptied filter must bring back
    // exactly this text.
    const QString full = response->shownText();
    // The path finds names at any depth. Two matches are shown together as an array, whereas a
    // single match is shown by itself, as dartClassesOpenTheGenerator() relies on.
    response->filterInput()->setText("$..name");
    QTRY_COMPARE(response->shownText(), QStringLiteral("[\n  \"Ann\",\n  \"Bob\"\n]"));
    QCOMPARE(response->filterNote()->text(), QStringLiteral("2 matches"));
    // =~ is not an operator the filter knows, so the note turns from a count into the reason.
    response->filterInput()->setText("$.data[?(@.id =~ 1)]");
    QTRY_VERIFY(response->filterNote()->text().startsWith("unknown operator"));
    response->filterInput()->clear();
    QTRY_COMPARE(response->shownText(), full);
    QVERIFY(response->filterNote()->text().isEmpty());
}

// The four values are chosen so that each switch changes the count: "cat" is in Cat, cat, concat
// and CAT, which makes 4; with case it is in cat and concat, 2; as a whole word as well it is just
// cat, 1.
void TestResponseTools::findCountsAndSteps()
{
    auto window =
        openWithResponse(R"({"a":"Cat","b":"cat","c":"concat","d":"CAT"})", QStringLiteral("https://e.com/x"));
    QVERIFY(window);
    CollapsibleResponse* section = editor(*window)->responseSection();
    ResponseWidget* response = section->response();
    QTRY_VERIFY(response->shownText().contains("concat"));
    section->findButton()->click();
    QVERIFY(response->findBar()->isVisible());
    // Typing can start at once, without a click into the field.
    QVERIFY(response->findInput()->hasFocus());
    QTest::keyClicks(response->findInput(), "cat");
    QTRY_COMPARE(response->matchCount(), qsizetype(4));
    // The filter replaces the searched text while the find bar is open; the count has to follow
    // when the full text returns.
    response->filterInput()->setText("$.c");
    QTRY_COMPARE(response->filterNote()->text(), QStringLiteral("1 match"));
    // An unfinished path, as it stands while a user is still typing, must give a readable note.
    response->filterInput()->setText("$.a.[");
    QTRY_VERIFY(response->filterNote()->text().startsWith("a name"));
    shoot(*window, "playground-find");
    response->filterInput()->clear();
    QTRY_COMPARE(response->matchCount(), qsizetype(4));
    // The search over the restored text starts again from the first match.
    QCOMPARE(response->findCount()->text(), QStringLiteral("1 of 4"));
    response->findNextButton()->click();
    QCOMPARE(response->findCount()->text(), QStringLiteral("2 of 4"));
    // Two steps back from match 2 go to 1 and then wrap round to 4.
    response->findPreviousButton()->click();
    response->findPreviousButton()->click();
    QCOMPARE(response->findCount()->text(), QStringLiteral("4 of 4"));
    response->caseToggle()->click();
    QTRY_COMPARE(response->matchCount(), qsizetype(2));
    response->wholeWordToggle()->click();
    QTRY_COMPARE(response->matchCount(), qsizetype(1));
    response->findInput()->setFocus();
    QTest::keyClick(response->findInput(), Qt::Key_Escape);
    QVERIFY(!response->findBar()->isVisible());
}

void TestResponseTools::dartClassesOpenTheGenerator()
{
    auto window = openWithResponse(R"({"items":[{"id":1,"total":9.5}],"next":null})",
                                   QStringLiteral("https://api.example.com/v1/orders/42"));
    QVERIFY(window);
    ApiPlaygroundTool* tool = editor(*window);
    QTRY_VERIFY(tool->responseWidget()->shownText().contains("total"));
    tool->responseSection()->dartClassesButton()->click();
    QTRY_VERIFY(dynamic_cast<DataClassGeneratorTool*>(window->app()->toolView()->currentScreen()));
    auto* generator = dynamic_cast<DataClassGeneratorTool*>(window->app()->toolView()->currentScreen());
    // The name comes from the URL of the request: orders/42 gives "Order", by the rules that
    // classNames() checks.
    QCOMPARE(generator->classNameField()->text(), QStringLiteral("Order"));
    QCOMPARE(cells().read(dataClassStateProvider).className(), QStringLiteral("Order"));
    QVERIFY(generator->input()->panel()->text().contains("\"total\": 9.5"));
    // The generator keeps its own text as the user edits it.
    generator->classNameField()->setFocus();
    // The typed letter must stay: a field refilled from the shared state on each change would lose
    // it or move the cursor.
    QTest::keyClicks(generator->classNameField(), "X");
    QCOMPARE(generator->classNameField()->text(), QStringLiteral("OrderX"));

    // A filtered part goes as the sample when a filter is on.
    cells().update(optionIndexProvider, [](int) { return 0; });
    // The playground's editor is fetched anew, because the pointer taken before the change of
    // screen may no longer be valid.
    QTRY_VERIFY(editor(*window));
    tool = editor(*window);
    tool->responseWidget()->filterInput()->setText("$.items[0]");
    // Wait for the note before the click, or the sample could still be the whole response.
    QTRY_COMPARE(tool->responseWidget()->filterNote()->text(), QStringLiteral("1 match"));
    shoot(*window, "playground-filtered");
    tool->responseSection()->dartClassesButton()->click();
    QTRY_VERIFY(dynamic_cast<DataClassGeneratorTool*>(window->app()->toolView()->currentScreen()));
    // The single match goes over as a bare object, re-indented, without an array around it.
    QCOMPARE(cells().read(dataClassStateProvider).jsonInput(), QStringLiteral("{\n  \"id\": 1,\n  \"total\": 9.5\n}"));
    QTest::qWait(300);
    shoot(*window, "generator-from-response");
}

void TestResponseTools::saveWritesTheShownText()
{
    auto window = openWithResponse(R"({"a":1})", QStringLiteral("https://e.com/things"));
    QVERIFY(window);
    ApiPlaygroundTool* tool = editor(*window);
    QTRY_VERIFY(tool->responseWidget()->shownText().contains("\"a\""));
    QCOMPARE(tool->suggestedFileName(), QStringLiteral("things.json"));
    const QString path = folder_.filePath("out.json");
    QVERIFY(tool->responseWidget()->saveTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds the indented text on screen, not the compact {"a":1} that was stored, and no
    // line break is added at the end.
    QCOMPARE(file.readAll(), QByteArray("{\n  \"a\": 1\n}"));
    QString error;
    // The missing folder is not created; the call returns false and fills in the message.
    QVERIFY(!tool->responseWidget()->saveTo(folder_.filePath("missing/folder/out.json"), &error));
    QVERIFY(!error.isEmpty());
    // The raw view shows what is kept when the body as received is not: the stored text.
    tool->responseSection()->rawToggle()->click();
    QTRY_COMPARE(tool->responseWidget()->shownText(), QStringLiteral("{\"a\":1}"));
    tool->responseSection()->rawToggle()->click();
    QTRY_COMPARE(tool->responseWidget()->shownText(), QStringLiteral("{\n  \"a\": 1\n}"));
}

void TestResponseTools::aBigResponseIsShownFoundAndSavedWhole()
{
    // Big enough to be written straight into the panel's document, never whole beside it.
    QByteArray compact("[");
    // Counts the objects written, which is also the number of "name" keys the search has to find
    // further down.
    int records = 0;
    for (; compact.size() < ResponseWidget::kWrittenBytes + 1000; ++records)
        compact += (records ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(records) + R"(,"name":"n"})";
    compact += "]";
    const QByteArray pretty = response_text::reindent(compact);
    // No window and no store: the widget is fed directly, so the loading steps can be watched
    // without other parts in between.
    ResponseWidget widget;
    widget.resize(600, 400);
    widget.show();
    code_panel::CodePanel* panel = widget.panel()->codePanel();
    // Set up before showState(), since a signal sent before the spy exists would not be counted.
    QSignalSpy firstScreen(panel, &code_panel::CodePanel::firstScreenShown);
    widget.showState(false, compact, compact);
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isLoadingShown(), 60000);
    // The first lines may come first, said so; what is copied or saved meanwhile is still the whole text.
    QCOMPARE(widget.restNote()->isVisible(), panel->isShowingFirstScreen());
    QVERIFY(widget.shownBytes() == pretty);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isLoading(), 60000);
    QCOMPARE(firstScreen.count(), 1);
    QVERIFY(!widget.restNote()->isVisible());
    QVERIFY(!widget.plainNote()->isVisible());  // coloured: under the size that turns colours off
    widget.openFind();
    QTest::keyClicks(widget.findInput(), "\"name\"");
    // The quotes are part of the search text, so the value "n" cannot match and there is exactly
    // one hit for each record.
    QTRY_COMPARE_WITH_TIMEOUT(widget.matchCount(), qsizetype(records), 30000);
    const QString path = folder_.filePath("big.json");
    QVERIFY(widget.saveTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == pretty);
    // A new request lets the huge text go while the loading page hides it; when the request brings nothing
    // new (cancelled), the same text comes back.
    widget.showState(true, compact, compact);
    QVERIFY(widget.isLoadingShown());
    // Asks the editor itself for its length: zero shows that the text is really gone and not
    // merely covered by the loading page.
    QCOMPARE(static_cast<QsciScintilla*>(widget.panel()->editor())->SendScintilla(QsciScintillaBase::SCI_GETLENGTH),
             0L);
    widget.showState(false, compact, compact);
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isLoadingShown(), 60000);
    QVERIFY(widget.shownBytes() == pretty);
    // A small answer afterwards replaces it.
    widget.showState(false, QByteArray(R"({"a":1})"));
    QTRY_COMPARE(widget.shownText(), QStringLiteral("{\n  \"a\": 1\n}"));
    QCOMPARE(widget.shownBytes(), QByteArray("{\n  \"a\": 1\n}"));
}

void TestResponseTools::theRawViewReadsABodyKeptInAFile()
{
    // Spaced JSON with a bad byte, big enough to wait in a file: the raw view shows it as received (the bad byte
    // replaced), the pretty view the re-indented compact text, and Save the shown bytes.
    QByteArray received("[\n");
    // The blanks around the colon make the received text differ from its compact form, so the raw
    // and the pretty view cannot be mistaken for each other.
    for (int i = 0; received.size() < RawBody::kFileBytes + 1000; ++i)
        received += (i ? ",\n" : "") + QByteArray(R"(  {"id" : )") + QByteArray::number(i) + "}";
    received += "\n]\xff";
    const RawBody raw = RawBody::keep(received);
    // The file is written in the background. Waiting here makes sure the widget reads the body
    // from the file and not from memory.
    QTRY_VERIFY_WITH_TIMEOUT(raw.isInFile(), 20000);
    QByteArray compact = received;
    // Blanks and line breaks can be removed blindly because no string in these records contains
    // one; the last byte dropped is the bad 0xFF.
    compact.replace(" ", "").replace("\n", "").chop(1);
    // U+FFFD takes three bytes in UTF-8, so the raw text comes out two bytes longer than the body.
    const QByteArray expectedRaw = received.left(received.size() - 1) + "\xEF\xBF\xBD";

    ResponseWidget widget;
    widget.resize(600, 400);
    widget.show();
    widget.showState(false, compact, raw);
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isLoadingShown(), 60000);
    QVERIFY(widget.shownBytes() == response_text::reindent(compact));
    widget.setRaw(true);
    // The bytes are part of the condition because the loading page may not be up yet right after
    // setRaw(), when the pretty text is still the one shown.
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isLoadingShown() && widget.shownBytes() == expectedRaw, 60000);
    const QString path = folder_.filePath("raw.json");
    QVERIFY(widget.saveTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == expectedRaw);
    // The same body again, from another copy, is no new text.
    widget.showState(false, compact, RawBody(raw));
    // Checked without waiting: had the body been taken for a new one, the loading page would be up
    // at this moment.
    QVERIFY(!widget.isLoadingShown());
    widget.setRaw(false);
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isLoadingShown() && widget.shownBytes() == response_text::reindent(compact),
                             60000);
}

// Widgets and the clipboard need a QApplication, which this macro creates.
QTEST_MAIN(TestResponseTools)
#include "test_response_tools.moc"
