/*
 * Presses the smart paste shortcut, or runs palette actions, in a real AppWindow and checks where
 * the clipboard's text ends up. Each window test picks a starting screen, fills the clipboard,
 * triggers the paste and then reads the shared cells, the visible screen and the window's notice.
 * The API playground fixture supplies stored request records, and a temporary folder holds the
 * window's settings file. Cells, settings file and curl importer are put back between tests,
 * because they outlive a single window.
 */
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/url_input.h"
#include "src/app/app.h"
#include "src/app/app_window.h"
#include "src/app/commands/clipboard_kind.h"
#include "src/app/commands/smart_paste.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_view.h"
#include "src/app/shell_notice.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/input_code_field.h"
#include "tests/src/api_playground/fixture/api_playground_fixture.h"
#include "tests/src/app/app_test_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets the enum travel through QVariant, which the test data columns and QFETCH rely on.
Q_DECLARE_METATYPE(ClipboardKind)

// Smart paste (Ctrl+Shift+V anywhere, or the palette) acts on what the clipboard holds: JSON opens the class
// generator with it, a web address a new GET tab, a curl command the curl importer; anything else is said.
class TestSmartPaste final : public AppTestFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void tellsWhatTheClipboardHolds_data();
    void tellsWhatTheClipboardHolds();
    void jsonOpensTheGenerator_data();
    void jsonOpensTheGenerator();
    void aUrlOpensANewGetTab_data();
    void aUrlOpensANewGetTab();
    void curlIsHandedToTheImporterOnceThereIsOne();
    void otherTextIsExplained_data();
    void otherTextIsExplained();
    void thePaletteActionPastesToo();

protected:
    void initTest() override;
    void resetCells(cells::Container& container) override;

private:
    // Opens an active window on the given screen index; -1 means that nothing is selected and
    // About is shown. Returns null if the window does not become active, so callers check the
    // result first.
    std::unique_ptr<AppWindow> openWindow(int screen = -1);
    // The key goes to the window itself and not to a focused field, as the shortcut has to work
    // anywhere.
    static void pressSmartPaste(AppWindow& window)
    {
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }

    ApiPlaygroundFixture api_;
    QTemporaryDir folder_;
};

void TestSmartPaste::initTestCase()
{
    QVERIFY(api_.initTestCase());
    QVERIFY(folder_.isValid());
}

void TestSmartPaste::initTest()
{
    // Drops what an earlier window may have saved; a file that is not there yet is no error.
    QFile::remove(folder_.filePath("shell.ini"));
    QVERIFY(api_.init());
    // The importer is set through a free function and not per window. The curl test's importer
    // refers to a local string of that test, so it must be gone before another paste.
    smart_paste::setCurlImporter({});
}

void TestSmartPaste::resetCells(cells::Container& container)
{
    // The base class resets its cells first; the generator's state is added because these tests
    // write to it and compare it.
    AppTestFixture::resetCells(container);
    resetCell(container, dataClassStateProvider);
}

std::unique_ptr<AppWindow> TestSmartPaste::openWindow(int screen)
{
    // Written before the window is built, so the window starts on this screen instead of switching
    // to it.
    cells().update(optionIndexProvider, [screen](int) { return screen; });
    auto window = std::make_unique<AppWindow>(nullptr, folder_.filePath("shell.ini"));
    window->resize(1100, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    QTest::qWait(50);
    return window;
}

void TestSmartPaste::tellsWhatTheClipboardHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ClipboardKind>("kind");
    QTest::newRow("JSON object") << R"({"id": 1, "tags": ["a"]})" << ClipboardKind::Json;
    // Blanks around the text do not count, here or in the paste itself.
    QTest::newRow("JSON array with blanks around") << "\n  [1, 2, 3]\n" << ClipboardKind::Json;
    QTest::newRow("broken JSON") << R"({"id": 1,)" << ClipboardKind::Other;
    // 42 is valid JSON on its own, but only an object or an array counts as a sample.
    QTest::newRow("a bare number is no sample") << "42" << ClipboardKind::Other;
    QTest::newRow("https address") << "https://api.example.com/v1/users?page=2#top" << ClipboardKind::Url;
    QTest::newRow("http address with port") << "http://127.0.0.1:8080/health" << ClipboardKind::Url;
    QTest::newRow("ftp address") << "ftp://example.com/file" << ClipboardKind::Other;
    // The whole text has to be the address; one found inside other words does not count.
    QTest::newRow("address inside a sentence") << "see https://example.com please" << ClipboardKind::Other;
    QTest::newRow("scheme without host") << "https://" << ClipboardKind::Other;
    QTest::newRow("curl command") << "curl -X POST https://example.com -d '{}'" << ClipboardKind::Curl;
    QTest::newRow("curl over several lines")
        << "curl 'https://example.com' \\\n  -H 'Accept: */*'" << ClipboardKind::Curl;
    // curl must be a word of its own, so a shared prefix is not enough.
    QTest::newRow("a word starting with curl") << "curling https://example.com" << ClipboardKind::Other;
    QTest::newRow("plain words") << "hello world" << ClipboardKind::Other;
    QTest::newRow("empty") << "" << ClipboardKind::Other;
}

void TestSmartPaste::tellsWhatTheClipboardHolds()
{
    QFETCH(QString, text);
    QFETCH(ClipboardKind, kind);
    QCOMPARE(classifyClipboard(text), kind);
}

void TestSmartPaste::jsonOpensTheGenerator_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("from the About screen") << -1;
    // Index 1 is already selected here, so no screen change helps: the paste has to reach a
    // generator that is already open.
    QTest::newRow("while the generator is on show") << 1;
}

void TestSmartPaste::jsonOpensTheGenerator()
{
    QFETCH(int, screen);
    auto window = openWindow(screen);
    QVERIFY(window);
    const QString sample = R"({"title": "Dune", "pages": 412})";
    QGuiApplication::clipboard()->setText("  " + sample + "\n");
    pressSmartPaste(*window);
    // Compared without polling: the shortcut sets the selection and the input before it returns.
    // The screen itself may follow through the event loop and is polled.
    QCOMPARE(cells().read(optionIndexProvider), 1);
    QCOMPARE(cells().read(dataClassStateProvider).jsonInput(), sample);
    QTRY_COMPARE(window->app()->toolView()->currentScreenIndex(), 1);
    auto* generator = dynamic_cast<DataClassGeneratorTool*>(window->app()->toolView()->currentScreen());
    QVERIFY(generator);
    // The editor shows the trimmed sample, so the state also reached the panel and not just the
    // cell.
    QCOMPARE(generator->input()->panel()->text(), sample);
    QVERIFY(!window->notice()->isVisible());
}

void TestSmartPaste::aUrlOpensANewGetTab_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("playground on show") << 0;
    // The playground sets its tabs up as it opens; the new tab must still be the one selected.
    QTest::newRow("from the Settings screen") << 3;
}

void TestSmartPaste::aUrlOpensANewGetTab()
{
    QFETCH(int, screen);
    // One record stored in advance makes the counts meaningful: the list must go from 1 to 2, so
    // the paste adds a tab and does not reuse the existing one.
    api_.storeRecord(ApiTool::newTab());
    auto window = openWindow(screen);
    QVERIFY(window);
    // With the playground on show its list is loaded first, so that the paste adds to a complete
    // list. From Settings there is no such wait, which exercises loading and pasting together.
    if (screen == 0) QTRY_COMPARE(cells().read(apiToolInstanceListProvider).size(), std::size_t(1));
    const QString url = "https://api.example.com/v1/users?page=2";
    QGuiApplication::clipboard()->setText(url);
    pressSmartPaste(*window);
    QTRY_COMPARE(cells().read(apiToolInstanceListProvider).size(), std::size_t(2));
    // The new tab is expected at the end of the list; its id then links the selection, the tab map
    // and the stored record.
    const std::int64_t id = *cells().read(apiToolInstanceListProvider).back().id();
    QTRY_COMPARE(cells().read(selectedApiToolIdProvider), id);
    QCOMPARE(cells().read(apiToolInstanceListProvider).back().type(), RequestType::get);
    QCOMPARE(cells().read(apiToolTabMapProvider).at(id)->url, url);
    auto* playground = dynamic_cast<ApiToolWindow*>(window->app()->toolView()->currentScreen());
    QVERIFY(playground);
    QTRY_VERIFY(playground->editor());
    // Looks at the visible field, since the map could hold the address while the editor still
    // shows another tab.
    QTRY_COMPARE(playground->editor()->findChild<UrlInput*>()->text(), url);
    QCOMPARE(api_.storedRecords().size(), std::size_t(2));
    // Checked again after the editor has loaded, because finishing the setup must not move the
    // selection back to the older tab.
    QCOMPARE(cells().read(selectedApiToolIdProvider), id);
}

void TestSmartPaste::curlIsHandedToTheImporterOnceThereIsOne()
{
    auto window = openWindow();
    QVERIFY(window);
    // The window provides the playground's importer; withdrawn here to see the time before one is there.
    QVERIFY(smart_paste::canImportCurl());
    smart_paste::setCurlImporter({});
    const QString command = "curl -H 'Accept: application/json' https://example.com/items";
    QGuiApplication::clipboard()->setText(command);
    pressSmartPaste(*window);
    QVERIFY(window->notice()->isVisible());
    QVERIFY2(window->notice()->text().contains("curl") && window->notice()->text().contains("not available yet"),
             qPrintable(window->notice()->text()));
    // Without an importer the notice is the sole effect, and the user stays on the current screen.
    QCOMPARE(cells().read(optionIndexProvider), -1);

    QString imported;
    smart_paste::setCurlImporter([&imported](const QString& text) { imported = text; });
    // Hidden by hand, so that the last check tells whether the second paste raised a notice and
    // does not see the first one.
    window->notice()->hide();
    pressSmartPaste(*window);
    // The importer gets the command unchanged, with quotes and header intact.
    QCOMPARE(imported, command);
    QVERIFY(!window->notice()->isVisible());
}

void TestSmartPaste::otherTextIsExplained_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain words") << "hello"
                                 << "Smart paste takes JSON, a web address or a curl command; the "
                                    "clipboard holds none of these.";
    QTest::newRow("broken JSON") << "{\"a\": "
                                 << "Smart paste takes JSON, a web address or a curl command; the "
                                    "clipboard holds none of these.";
    // Empty text gets a message of its own, although it is classified as Other like plain words.
    QTest::newRow("empty clipboard") << ""
                                     << "The clipboard holds no text to paste.";
}

void TestSmartPaste::otherTextIsExplained()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    auto window = openWindow(3);
    QVERIFY(window);
    // A copy taken before the paste, to show afterwards that the generator's state is untouched.
    const DataClassGenerator before = cells().read(dataClassStateProvider);
    QGuiApplication::clipboard()->setText(text);
    pressSmartPaste(*window);
    QCOMPARE(window->notice()->text(), message);
    // Screen readers announce the accessible name, so it has to carry the same text as the label.
    QCOMPARE(window->notice()->accessibleName(), message);
    QVERIFY(window->notice()->isVisible());
    QCOMPARE(cells().read(optionIndexProvider), 3);
    QCOMPARE(cells().read(dataClassStateProvider), before);
    // Nothing was stored in advance, so 0 means that no request tab was created.
    QCOMPARE(api_.storedRecords().size(), std::size_t(0));
}

void TestSmartPaste::thePaletteActionPastesToo()
{
    auto window = openWindow();
    QVERIFY(window);
    QGuiApplication::clipboard()->setText("[{\"id\": 7}]");
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    // The text goes to whatever has focus, so this works only if Ctrl+K moved focus into the
    // palette. The focus widget is looked up again for each step, never kept.
    QTest::keyClicks(QApplication::focusWidget(), "smart paste");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(cells().read(optionIndexProvider), 1);
    QCOMPARE(cells().read(dataClassStateProvider).jsonInput(), QString("[{\"id\": 7}]"));

    // A web address would suit smart paste, but this palette action takes JSON alone: it has to
    // refuse with its own message and keep the sample from the first half.
    QGuiApplication::clipboard()->setText("https://example.com");
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "generate classes clipboard");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window->notice()->text(), QString("The clipboard holds no JSON object or array."));
    QCOMPARE(cells().read(dataClassStateProvider).jsonInput(), QString("[{\"id\": 7}]"));
}

QTEST_MAIN(TestSmartPaste)
#include "test_smart_paste.moc"
