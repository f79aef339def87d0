/*
 * Sends real requests through ApiToolController to servers on this machine and checks what arrives
 * there and what comes back. The usual path is a record, its controller from controllerFor(),
 * sendRequest(), which returns at once, and waitIdle(), which runs the event loop until the
 * request is over; then the controller's state, the console lines and the status bar are compared.
 * init() prepares the fixture for each test, while the servers with their routes and recorded
 * requests last for the whole run. The tests of buffer growth, decoding and compacting call those
 * functions directly, without a request.
 */
#include "platform/cells/container.h"
#include "src/api_playground/api_response.h"
#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_repo.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/api_playground/canonical_compactor.h"
#include "src/api_playground/raw_body.h"
#include "src/api_playground/received_body.h"
#include "src/api_playground/request_options.h"
#include "src/api_playground/screens/api_tool_tabs.h"
#include "src/api_playground/screens/response_line.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/status_bar/status_bar_controller.h"
#include "src/settings/api_playground_settings.h"
#include "tests/src/api_playground/fixture/api_playground_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/random_json.h"
#include "tests/support/tls_test_server.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

// Lets the enum travel in a QVariant, which is how the data tables below hand it from a row to the
// test.
Q_DECLARE_METATYPE(RequestType)

class TestApiSending final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void getEndsInResponseOrError_data();
    void getEndsInResponseOrError();
    void badUrlsFailWithoutSending_data();
    void badUrlsFailWithoutSending();
    void refusedConnectionFails();
    void getSendsNoBodyAndNoContentType();
    void getCarriesABodyOnlyWhenAsked_data();
    void getCarriesABodyOnlyWhenAsked();
    void otherMethodsSendTheBody_data();
    void otherMethodsSendTheBody();
    void eachMethodReachesTheServerAsItself_data();
    void eachMethodReachesTheServerAsItself();
    void responseHeadersAndLineAreKept();
    void headersAuthAndBodyKindsArriveExactly_data();
    void headersAuthAndBodyKindsArriveExactly();
    void lastResponseSurvivesARestart_data();
    void lastResponseSurvivesARestart();
    void aSendWhileLoadingIsIgnored();
    void oneControllerPerRecordId();
    void closingATabReleasesItsController();
    void failureReasonsReachTheState_data();
    void failureReasonsReachTheState();
    void bodyEditsReachListAndStoreButNotTheRecord();
    void methodChangeReachesStateAndStore();
    void aLyingContentLengthIsNotTrusted();
    void theBodyBufferGrowsWithWhatArrived_data();
    void theBodyBufferGrowsWithWhatArrived();
    void aBigRawBodyWaitsInAFileAndComesBackExact();
    void aResponsePastTheLimitStops_data();
    void aResponsePastTheLimitStops();
    void cancelEndsTheRequestWithAReason();
    void aTimeOutEndsTheRequestWithAReason();
    void hostileAnswersEndWithAReason_data();
    void hostileAnswersEndWithAReason();
    void responseDecoding_data();
    void responseDecoding();
    void quickCompactingMatchesTheParser();

private:
    // Looks the controller up in the container by the record's id. Repeated calls for one id give
    // the same object until it is released.
    ApiToolController& controllerFor(const ApiTool& record) { return apiControllerFor(*container_, record); }
    // Waits until the controller's request is over.
    bool waitIdle(ApiToolController& controller);

    ApiPlaygroundFixture fixture_;
    HttpTestServer server_;
    TlsTestServer tls_;
    // Points into fixture_, which must stay declared above it: members are initialised in the
    // order of their declaration.
    cells::Container* container_ = &fixture_.cells();
    // The status bar's changes since init(), in order. It shows steps that have been overwritten
    // by the time a request is over.
    QList<ToolStatus> statuses_;
    // Its callback uses this object and the container, so cleanup() cancels it before the fixture
    // is taken down.
    cells::Subscription statusWatch_;
};

void TestApiSending::initTestCase()
{
    QVERIFY(fixture_.initTestCase());
    QVERIFY(server_.isListening());
    // Checked here because the TLS row of getEndsInResponseOrError_data() asks this server for its
    // URL.
    QVERIFY2(tls_.start(), qPrintable(tls_.problem()));
    // Routes set here stay for all the tests. This one answers 301 and gets its target from the
    // header added on the next line.
    server_.route("/moved", {301, QByteArray(), QByteArray()});
    server_.routeHeaders("/moved", {{"Location", "/json"}});
    // The blank in the body is deliberate: the expected response is {"id":7}, which shows that the
    // answer was encoded again.
    server_.route("/made", {201, "application/json", R"({"id": 7})"});
    server_.routeHeaders("/made", {{"Location", "/items/7"}});
}

void TestApiSending::init()
{
    QVERIFY(fixture_.init());
    // Emptied after the fixture is set up and before subscribing, so that the list starts with
    // what the test itself causes.
    statuses_.clear();
    statusWatch_ = container_->controllerOf(statusBarController).subscribe([this](const StatusBarState& s) {
        statuses_ << s.status;
    });
}

void TestApiSending::cleanup()
{
    // The subscription goes first; otherwise a status change during the fixture's cleanup would
    // still be written into the list.
    statusWatch_.cancel();
    fixture_.cleanup();
}

// Returns true as soon as no request is running, also when the send had already failed by itself,
// and false after 10 seconds. Those 10 seconds must stay above the 3 second delay and the 1 second
// time-outs used below.
bool TestApiSending::waitIdle(ApiToolController& controller)
{
    return QTest::qWaitFor([&] { return !controller.state().requestState; }, 10000);
}

// The rows use two kinds of ending. With a status other than 0 there was an answer, and line is
// its status text; with 0 there was none, and line is the beginning of the error. The succeeds
// column is separate, because an answer can arrive and still count as a failure.
void TestApiSending::getEndsInResponseOrError_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("status");  // of the response line; 0: no answer to show
    // The response line's status text for an answer; for a failure without one, how its reason begins.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("location");  // the answer's Location header, when it has one

    auto at = [this](const char* path) { return server_.url(path); };
    QTest::newRow("200 JSON object, re-encoded compactly")
        << at("/json") << true << QByteArray(R"({"a":1,"b":[1,2.5,100.0],"s":"é\n/"})") << 200
        << QStringLiteral("200 OK") << QByteArray();
    QTest::newRow("200 +json array") << at("/plusjson") << true << QByteArray("[1,2]") << 200
                                     << QStringLiteral("200 OK") << QByteArray();
    // Text is kept as a JSON string, so the quotes belong to the stored response: five letters
    // become seven bytes.
    QTest::newRow("200 text becomes a string literal")
        << at("/text") << true << QByteArray("\"hello\"") << 200 << QStringLiteral("200 OK") << QByteArray();
    QTest::newRow("201 with Location") << at("/made") << true << QByteArray(R"({"id":7})") << 201
                                       << QStringLiteral("201 Created") << QByteArray("/items/7");
    // An empty body is stored as an empty JSON string, two quote characters, which keeps it apart
    // from the empty response of a failure.
    QTest::newRow("204 empty body") << at("/empty") << true << QByteArray("\"\"") << 204
                                    << QStringLiteral("204 No Content") << QByteArray();
    // The literal is split before the b because b is a hex digit: written together, \xBD and b
    // would be read as one longer escape.
    QTest::newRow("malformed UTF-8 replaced") << at("/badutf8") << true
                                              << QByteArray(
                                                     "\"a\xEF\xBF\xBD"
                                                     "b\xEF\xBF\xBD\"")
                                              << 200 << QStringLiteral("200 OK") << QByteArray();
    // The line describes the answer at the end of the redirects.
    QTest::newRow("301 then 200") << at("/moved") << true << QByteArray(R"({"a":1,"b":[1,2.5,100.0],"s":"é\n/"})")
                                  << 200 << QStringLiteral("200 OK") << QByteArray();
    // This row and the next mark the limit from both sides: five hops still end in the answer, a
    // sixth gives up.
    QTest::newRow("five redirects are followed") << at("/redirect/5") << true << QByteArray(R"({"done":true})") << 200
                                                 << QStringLiteral("200 OK") << QByteArray();
    // Failures without an answer leave the panel empty; an error answer shows its own body.
    QTest::newRow("six redirects fail") << at("/redirect/6") << false << QByteArray() << 0
                                        << QStringLiteral("too many redirects (more than 5)") << QByteArray();
    QTest::newRow("redirect loop fails") << at("/loop") << false << QByteArray() << 0
                                         << QStringLiteral("too many redirects (more than 5)") << QByteArray();
    QTest::newRow("404 shows its JSON body") << at("/status/404") << false << QByteArray(R"({"error":true})") << 404
                                             << QStringLiteral("404 Not Found") << QByteArray();
    QTest::newRow("500 shows its JSON body") << at("/status/500") << false << QByteArray(R"({"error":true})") << 500
                                             << QStringLiteral("500 Internal Server Error") << QByteArray();
    QTest::newRow("404 with a text body") << at("/nothing-here") << false << QByteArray("\"no such route\"") << 404
                                          << QStringLiteral("404 Not Found") << QByteArray();
    // The one kind of row with status 200 that fails: the line still shows the answer, but its
    // body cannot be shown.
    QTest::newRow("body claiming JSON that is not fails")
        << at("/badjson") << false << QByteArray() << 200 << QStringLiteral("200 OK") << QByteArray();
    // The port is left out of the expected text, because it is not known beforehand; the test
    // compares just the beginning.
    QTest::newRow("refused") << HttpTestServer::refusedUrl() << false << QByteArray() << 0
                             << QStringLiteral("connection refused by 127.0.0.1:") << QByteArray();
    QTest::newRow("unknown host") << ApiPlaygroundFixture::unresolvableUrl() << false << QByteArray() << 0
                                  << QStringLiteral("host not found: bbbb") << QByteArray();
    // The test server adds Connection, Content-Type and Content-Length: 100 fields are what Qt reads.
    QTest::newRow("100 header fields are read")
        << at("/headers?count=97") << true << QByteArray("{}") << 200 << QStringLiteral("200 OK") << QByteArray();
    // 997 fields and the server's own three make 1,000. The row above stays at the limit in the
    // same way, with 97 and three.
    QTest::newRow("1,000 header fields: Qt reads none, and the line says why")
        << at("/headers?count=997") << false << QByteArray() << 0
        << QStringLiteral(
               "the answer's header fields could not be read: Qt's HTTP reader drops all of them when there are "
               "more than 100")
        << QByteArray();
    // Nothing after the prefix is compared, as the rest of the message comes from the TLS library.
    QTest::newRow("TLS error: self-signed certificate") << tls_.url(QStringLiteral("/json")) << false << QByteArray()
                                                        << 0 << QStringLiteral("TLS failed: ") << QByteArray();
}

void TestApiSending::getEndsInResponseOrError()
{
    QFETCH(QString, url);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, response);
    QFETCH(int, status);
    QFETCH(QString, line);
    QFETCH(QByteArray, location);

    // The record holds the URL "url" and a body, while the request goes to the URL given to
    // sendRequest(). A GET does not send the body, but it is still printed.
    const ApiTool record(1, QStringLiteral("New"), QStringLiteral("url"), 0, QStringLiteral("{\"q\": 1}"),
                         RequestType::get, QStringLiteral("response"));
    ApiToolController& controller = controllerFor(record);
    controller.sendRequest(url);
    // The flag is set before sendRequest() returns, so a second send or a repaint right after it
    // already sees a running request.
    QVERIFY(controller.state().requestState);
    QCOMPARE(container_->read(statusBarController).status, ToolStatus::loading);
    QVERIFY(waitIdle(controller));

    // The two lines printed at the start of a send, body first, are compared by position, so their
    // order counts too.
    QCOMPARE(fixture_.out().value(0), QStringLiteral("Request Body : {\"q\": 1}"));
    QCOMPARE(fixture_.out().value(1), QStringLiteral("Url from textController") + url);
    const StatusBarState& bar = container_->read(statusBarController);
    QCOMPARE(controller.state().response, response);
    const ResponseMeta& meta = controller.state().meta;
    QCOMPARE(meta.answered, status != 0);
    QCOMPARE(meta.status, status);
    // Holds for the rows without an answer as well: status 0 is below 300 and is no error answer.
    QCOMPARE(meta.isErrorAnswer(), status >= 300);
    // The response line as the screen draws it.
    ResponseLine shown;
    shown.showMeta(meta, false);
    // isVisibleTo(nullptr) tells whether the widget would be seen once shown, so the line can be
    // tested without putting it on the screen.
    QCOMPARE(shown.isVisibleTo(nullptr), status != 0);
    if (status != 0) {
        QCOMPARE(shown.statusLabel()->text(), line);
        QCOMPARE(shown.sizeLabel()->text(), ResponseLine::sizeText(meta.bodyBytes));
        QCOMPARE(shown.noteLabel()->text(), status >= 300 ? QStringLiteral("error answer") : QString());
        QVERIFY(meta.elapsedMs >= 0 && meta.elapsedMs < 10000);
        // The server adds this field itself, so finding it shows that the answer's headers were
        // kept. Names are compared in lower case because their case is not fixed.
        QVERIFY(std::any_of(meta.headers.begin(), meta.headers.end(),
                            [](const auto& h) { return h.first.toLower() == "connection"; }));
    } else {
        // The error replaces the line when there was no answer; its actual text is printed if the
        // comparison fails.
        QVERIFY2(controller.state().error.startsWith(line), qPrintable(controller.state().error));
    }
    // For the redirected row this must find nothing: the Location of the 301 is not carried over
    // to the final answer.
    const auto found = std::find_if(meta.headers.begin(), meta.headers.end(),
                                    [](const auto& h) { return h.first.toLower() == "location"; });
    QCOMPARE(found == meta.headers.end() ? QByteArray() : found->second, location);
    if (succeeds) {
        // Exactly two lines: a success prints nothing after the body and the URL.
        QCOMPARE(fixture_.out().size(), 2);
        QCOMPARE(bar.status, ToolStatus::ok);
        QCOMPARE(bar.message, QStringLiteral("OK"));
        QCOMPARE(statuses_, (QList<ToolStatus>{ToolStatus::loading, ToolStatus::ok}));
    } else {
        QCOMPARE(fixture_.out().value(2), QStringLiteral("Some error occured!"));
        QCOMPARE(fixture_.out().size(), 3);
        QCOMPARE(bar.status, ToolStatus::error);
        QCOMPARE(bar.message, QStringLiteral("Error requesting ") + url);
        // A failure goes from loading through ok to error. Looking at the final status alone would
        // hide that middle step, so the whole list is compared.
        QCOMPARE(statuses_, (QList<ToolStatus>{ToolStatus::loading, ToolStatus::ok, ToolStatus::error}));
    }
}

void TestApiSending::badUrlsFailWithoutSending_data()
{
    QTest::addColumn<QString>("url");
    const QString port = QString::number(server_.port());
    QTest::newRow("empty") << QString();
    // The port is that of the running server, so a request sent in spite of the bad URL would
    // reach it and be counted.
    QTest::newRow("no scheme") << QStringLiteral("127.0.0.1:%1/json").arg(port);
    // Differs from the row above because a URL parser can take "localhost" for the scheme, the
    // part before the first colon.
    QTest::newRow("host and port, no scheme") << QStringLiteral("localhost:%1/json").arg(port);
    QTest::newRow("leading space is not trimmed") << QStringLiteral(" http://127.0.0.1:%1/json").arg(port);
    QTest::newRow("not http") << QStringLiteral("ftp://127.0.0.1:%1/json").arg(port);
    QTest::newRow("no host") << QStringLiteral("http:///json");
}

void TestApiSending::badUrlsFailWithoutSending()
{
    QFETCH(QString, url);
    // The server keeps the requests of the earlier tests too, so what counts is that the number
    // does not grow.
    const qsizetype before = server_.requests().size();
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.sendRequest(url);
    QVERIFY(waitIdle(controller));
    QCOMPARE(fixture_.out().value(2), QStringLiteral("Some error occured!"));
    QCOMPARE(container_->read(statusBarController).message, QStringLiteral("Error requesting ") + url);
    QCOMPARE(controller.state().response, QByteArray());
    // Leaves a request that was sent by mistake some time to arrive before the server's list is
    // counted.
    QTest::qWait(20);
    QCOMPARE(server_.requests().size(), before);
}

void TestApiSending::refusedConnectionFails()
{
    // Listening on port 0 lets the system pick a free port. Closing the listener before the send
    // leaves a port on which nothing answers.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/json").arg(closed.serverPort());
    closed.close();
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.sendRequest(url);
    QVERIFY(waitIdle(controller));
    QCOMPARE(container_->read(statusBarController).status, ToolStatus::error);
    QCOMPARE(container_->read(statusBarController).message, QStringLiteral("Error requesting ") + url);
}

void TestApiSending::getSendsNoBodyAndNoContentType()
{
    const ApiTool record(7, QStringLiteral("New"), QStringLiteral("url"), 0, QStringLiteral("ignored by GET"),
                         RequestType::get, QStringLiteral("response"));
    ApiToolController& controller = controllerFor(record);
    controller.sendRequest(server_.url(QStringLiteral("/echo")));
    QVERIFY(waitIdle(controller));
    // /echo reports what reached the server, so the body and the content type must both be empty
    // although the record has a body.
    QCOMPARE(controller.state().response, QByteArray(R"({"method":"GET","body":"","contentType":""})"));
}

// The opened text is the one the record was made with, the typed one a later edit. The printed
// column shows which of them the console names: the opened text when the GET goes without a body,
// the typed text when it carries one.
void TestApiSending::getCarriesABodyOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("withGet");
    QTest::addColumn<int>("bodyKind");
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QString>("printed");  // the "Request Body : " line
    const QString opened = QStringLiteral("{\"opened\": 1}");
    const QString typed = QStringLiteral("{\"typed\": \"é\"}");
    QTest::newRow("not asked: no body, as before")
        << false << int(RequestOptions::BodyKind::json) << QByteArray(R"({"method":"GET","body":"","contentType":""})")
        << opened;
    QTest::newRow("asked, JSON")
        << true << int(RequestOptions::BodyKind::json)
        << QByteArray(R"({"method":"GET","body":"{\"typed\": \"é\"}","contentType":"application/json"})") << typed;
    // The content type follows the chosen kind; the typed text itself is sent unchanged, although
    // it looks like JSON.
    QTest::newRow("asked, text") << true << int(RequestOptions::BodyKind::text)
                                 << QByteArray(R"({"method":"GET","body":"{\"typed\": \"é\"}",)"
                                               R"("contentType":"text/plain; charset=utf-8"})")
                                 << typed;
    // The form comes from the option's fields and not from the typed text, yet the console prints
    // the typed text. In the value "a b&c" the blank becomes + and the ampersand %26, since a bare
    // one would start a new field.
    QTest::newRow("asked, form") << true << int(RequestOptions::BodyKind::form)
                                 << QByteArray(R"({"method":"GET","body":"q=a+b%26c",)"
                                               R"("contentType":"application/x-www-form-urlencoded"})")
                                 << typed;
    // The kind outranks the permission: with no body to send, the request looks as if none had
    // been asked for.
    QTest::newRow("asked, but the kind is none")
        << true << int(RequestOptions::BodyKind::none) << QByteArray(R"({"method":"GET","body":"","contentType":""})")
        << opened;
}

void TestApiSending::getCarriesABodyOnlyWhenAsked()
{
    QFETCH(bool, withGet);
    QFETCH(int, bodyKind);
    QFETCH(QByteArray, echo);
    QFETCH(QString, printed);
    const ApiTool record(8, QStringLiteral("New"), QStringLiteral("url"), 0, QStringLiteral("{\"opened\": 1}"),
                         RequestType::get, QStringLiteral("response"));
    // The record's id is made the selected tab before the edit, as it is when a user types.
    container_->update(selectedApiToolIdProvider, [](std::int64_t) { return std::int64_t{8}; });
    ApiToolController& controller = controllerFor(record);
    controller.updateRequestBody(QStringLiteral("{\"typed\": \"é\"}"));
    RequestOptions options;
    options.bodyKind = RequestOptions::BodyKind(bodyKind);
    options.bodyWithGet = withGet;
    // Set in each row, although just the form kind uses it, so the other rows also show that
    // unused fields do not leak into the body.
    options.form = {{true, "q", "a b&c"}};
    controller.updateRequestOptions(options);
    controller.sendRequest(server_.url(QStringLiteral("/echo")));
    QVERIFY(waitIdle(controller));
    // The echo is compared below as well; this asks the server directly that a body did not turn
    // the GET into another method.
    QCOMPARE(server_.lastMethod(), QByteArray("GET"));
    QCOMPARE(controller.state().response, echo);
    QCOMPARE(fixture_.out().value(0), QStringLiteral("Request Body : ") + printed);
}

// These four send their body without being asked, in contrast to GET, which needs the option of
// the test above.
void TestApiSending::otherMethodsSendTheBody_data()
{
    QTest::addColumn<RequestType>("type");
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("POST") << RequestType::post << QByteArray("POST");
    QTest::newRow("PATCH") << RequestType::patch << QByteArray("PATCH");
    QTest::newRow("DELETE") << RequestType::delete_ << QByteArray("DELETE");
    QTest::newRow("PUT") << RequestType::put << QByteArray("PUT");
}

void TestApiSending::otherMethodsSendTheBody()
{
    QFETCH(RequestType, type);
    QFETCH(QByteArray, method);

    // The record starts as a GET with an old body, so both the new method and the new text have to
    // come from the edits below.
    const ApiTool record(3, QStringLiteral("New"), QStringLiteral("url"), 0, QStringLiteral("{\"old\": 1}"),
                         RequestType::get, QStringLiteral("response"));
    container_->update(selectedApiToolIdProvider, [](std::int64_t) { return std::int64_t{3}; });
    ApiToolController& controller = controllerFor(record);
    controller.updateRequestType(type);
    const QString body = QStringLiteral("{\"name\": \"é\"}");
    controller.updateRequestBody(body);
    controller.sendRequest(server_.url(QStringLiteral("/echo")));
    QVERIFY(controller.state().requestState);
    QVERIFY(waitIdle(controller));

    // The echo is JSON itself, so the quotes inside the sent body appear escaped, while é stays as
    // it is.
    const QByteArray expected =
        R"({"method":")" + method + R"(","body":"{\"name\": \"é\"}","contentType":"application/json"})";
    QCOMPARE(controller.state().response, expected);
    // For these methods the console prints the edited text, the one that is really sent.
    QCOMPARE(fixture_.out().value(0), QStringLiteral("Request Body : ") + body);
    QCOMPARE(container_->read(statusBarController).status, ToolStatus::ok);

    // Failures of these methods take the same path as a GET's.
    controller.sendRequest(server_.url(QStringLiteral("/status/500")));
    QVERIFY(waitIdle(controller));
    QCOMPARE(fixture_.out().last(), QStringLiteral("Some error occured!"));
    QCOMPARE(container_->read(statusBarController).status, ToolStatus::error);
    // The error answer's own body, not the previous request's.
    QCOMPARE(controller.state().response, QByteArray(R"({"error":true})"));
    // The status belongs to the second request too: nothing of the first answer is left in the
    // state.
    QCOMPARE(controller.state().meta.status, 500);
}

void TestApiSending::eachMethodReachesTheServerAsItself_data()
{
    QTest::addColumn<RequestType>("type");
    QTest::addColumn<bool>("carriesBody");
    // The rows come from the list of methods itself, so a method added there is tested without a
    // change here, and is expected to carry a body unless it is named in the condition.
    for (RequestType type : request_type::all) {
        const bool carries = type != RequestType::get && type != RequestType::head && type != RequestType::options;
        QTest::newRow(qPrintable(request_type::label(type))) << type << carries;
    }
}

void TestApiSending::eachMethodReachesTheServerAsItself()
{
    QFETCH(RequestType, type);
    QFETCH(bool, carriesBody);
    const ApiTool record(7, QStringLiteral("New"), QStringLiteral("url"), 0, QString(), RequestType::get,
                         QStringLiteral("response"));
    container_->update(selectedApiToolIdProvider, [](std::int64_t) { return std::int64_t{7}; });
    ApiToolController& controller = controllerFor(record);
    controller.updateRequestType(type);
    // The same body is typed for each method; whether it arrives is decided by the method alone.
    controller.updateRequestBody(QStringLiteral("{\"n\":1}"));
    controller.sendRequest(server_.url(QStringLiteral("/echo-all")));
    QVERIFY(waitIdle(controller));
    QVERIFY2(controller.state().error.isEmpty(), qPrintable(controller.state().error));
    // A reference into the server's list. It stays usable here because no further request is sent
    // in this test.
    const HttpTestServer::Request& arrived = server_.requests().last();
    QCOMPARE(arrived.method, request_type::label(type).toLatin1());
    QCOMPARE(arrived.body, carriesBody ? QByteArray("{\"n\":1}") : QByteArray());
    QCOMPARE(controller.state().meta.status, 200);
    if (type == RequestType::head) {
        // HEAD: the headers, and no body.
        QCOMPARE(controller.state().response, QByteArray("\"\""));
        // The size counts the bytes that came, not the announced ones: for HEAD it is 0 although
        // Content-Length names another number.
        QCOMPARE(controller.state().meta.bodyBytes, 0);
        QVERIFY(std::any_of(controller.state().meta.headers.begin(), controller.state().meta.headers.end(),
                            [](const auto& h) { return h.first.toLower() == "content-length" && h.second != "0"; }));
    } else {
        QVERIFY(controller.state().response.startsWith(R"({"method":")" + arrived.method));
        // The two sizes can be equal only because the echo is already compact; with blanks in the
        // body the response would be shorter than what arrived.
        QCOMPARE(controller.state().meta.bodyBytes, qint64(controller.state().response.size()));
    }
}

void TestApiSending::headersAuthAndBodyKindsArriveExactly_data()
{
    QTest::addColumn<int>("auth");
    QTest::addColumn<int>("bodyKind");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("bearer token, JSON body")
        << int(RequestOptions::Auth::bearer) << int(RequestOptions::BodyKind::json) << QByteArray("Bearer s3cret")
        << QByteArray("application/json") << QByteArray("{\"a\": 1}");
    // Basic joins user and password with a colon and encodes the UTF-8 bytes in Base64, which is
    // why the ä is written here as two bytes.
    QTest::newRow("basic, text body") << int(RequestOptions::Auth::basic) << int(RequestOptions::BodyKind::text)
                                      << "Basic " + QByteArray("ada:p\xc3\xa4ss").toBase64()
                                      << QByteArray("text/plain; charset=utf-8") << QByteArray("{\"a\": 1}");
    // "A B" becomes A+B, and &, = and + in the value become %26, %3D and %2B, since left bare they
    // would be read as part of the form's syntax; é becomes its two UTF-8 bytes. The field that is
    // switched off is missing.
    QTest::newRow("no auth, form body") << int(RequestOptions::Auth::none) << int(RequestOptions::BodyKind::form)
                                        << QByteArray() << QByteArray("application/x-www-form-urlencoded")
                                        << QByteArray("name=A+B&sym=%26%3D%2B%C3%A9");
    // Without a body there is no content type either, although this is a POST.
    QTest::newRow("no body") << int(RequestOptions::Auth::none) << int(RequestOptions::BodyKind::none) << QByteArray()
                             << QByteArray() << QByteArray();
}

void TestApiSending::headersAuthAndBodyKindsArriveExactly()
{
    QFETCH(int, auth);
    QFETCH(int, bodyKind);
    QFETCH(QByteArray, authorization);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    // A stored record is needed here, because the options are read back from the database under
    // its id at the end.
    const std::int64_t id = fixture_.storeRecord(ApiTool::newTab());
    QVERIFY(id > 0);
    container_->update(selectedApiToolIdProvider, [id](std::int64_t) { return id; });
    ApiToolController& controller = controllerFor(fixture_.storedRecords().front());
    controller.updateRequestType(RequestType::post);
    controller.updateRequestBody(QStringLiteral("{\"a\": 1}"));
    RequestOptions options;
    // Two values under one name check the order and the joining, and the entry switched off must
    // not be sent at all.
    options.headers = {
        {true, "X-Trace", "one"}, {false, "X-Off", "never"}, {true, "Accept", "text/plain"}, {true, "X-Trace", "two"}};
    options.auth = RequestOptions::Auth(auth);
    // Token, user and password are filled in for each row, so a row also shows that the ones its
    // kind of login does not use stay out of the request.
    options.token = QStringLiteral("s3cret");
    options.user = QStringLiteral("ada");
    options.password = QStringLiteral("päss");
    options.bodyKind = RequestOptions::BodyKind(bodyKind);
    options.form = {{true, "name", "A B"}, {true, "sym", QStringLiteral("&=+é")}, {false, "off", "x"}};
    controller.updateRequestOptions(options);
    controller.sendRequest(server_.url(QStringLiteral("/echo-all")));
    QVERIFY(waitIdle(controller));
    QVERIFY2(controller.state().error.isEmpty(), qPrintable(controller.state().error));
    const HttpTestServer::Request& arrived = server_.requests().last();
    // The server stores names in lower case, so they are asked for that way. A missing header
    // gives an empty array, as the rows without a login or a body expect.
    const auto header = [&](const QByteArray& name) {
        const auto it = arrived.headers.find(name);
        return it == arrived.headers.end() ? QByteArray() : it->second;
    };
    QCOMPARE(header("x-trace"), QByteArray("one, two"));
    QCOMPARE(header("accept"), QByteArray("text/plain"));
    // Looked up directly, since header() cannot tell a missing field from an empty one.
    QVERIFY(arrived.headers.find("x-off") == arrived.headers.end());
    QCOMPARE(header("authorization"), authorization);
    QCOMPARE(header("content-type"), contentType);
    QCOMPARE(arrived.body, body);
    // The secret is sent, never printed.
    for (const QString& line : fixture_.out() + fixture_.err()) {
        QVERIFY(!line.contains(QStringLiteral("s3cret")));
        QVERIFY(!line.contains(QStringLiteral("päss")));
    }
    // And it is stored with the tab, for the next start.
    container_->read(localDbProvider)->flushPendingWrites();
    // The comparison covers the entries that are switched off as well: they are not sent, but they
    // must come back with the tab.
    QVERIFY(container_->read(localDbProvider)->requestOptions(id) == options);
}

void TestApiSending::responseHeadersAndLineAreKept()
{
    server_.route("/created", {201, "application/json", R"({"id":5})", 0});
    server_.routeHeaders("/created", {{"Location", "/things/5"}, {"X-Twice", "a"}, {"X-Twice", "b"}});
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.sendRequest(server_.url(QStringLiteral("/created")));
    QVERIFY(waitIdle(controller));
    const ResponseMeta& meta = controller.state().meta;
    QCOMPARE(meta.status, 201);
    QCOMPARE(meta.reason, QStringLiteral("Created"));
    // The body {"id":5} is eight characters long.
    QCOMPARE(meta.bodyBytes, 8);
    // The server adds fields of its own, so the two names set by this test are picked out before
    // the order is compared.
    QList<std::pair<QByteArray, QByteArray>> extra;
    for (const auto& header : meta.headers)
        if (header.first.startsWith("Location") || header.first.startsWith("X-Twice")) extra << header;
    // In the order they came; a repeated name arrives as one field with its values joined (HTTP's rule).
    QVERIFY(extra == (QList<std::pair<QByteArray, QByteArray>>{{"Location", "/things/5"}, {"X-Twice", "a, b"}}));
}

void TestApiSending::lastResponseSurvivesARestart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a small body is kept") << QStringLiteral("/json") << true;
    QTest::newRow("an error answer is kept") << QStringLiteral("/status/404") << true;
    // 2,500,000 bytes are enough to pass the 2 MB up to which a body is stored; the limit for
    // receiving one is much higher and plays no part.
    QTest::newRow("over 2 MB only the line is kept") << QStringLiteral("/big?bytes=2500000") << false;
}

void TestApiSending::lastResponseSurvivesARestart()
{
    QFETCH(QString, path);
    QFETCH(bool, kept);
    const std::int64_t id = fixture_.storeRecord(ApiTool::newTab());
    QVERIFY(id > 0);
    ApiToolController& controller = controllerFor(fixture_.storedRecords().front());
    controller.sendRequest(server_.url(path));
    QVERIFY(waitIdle(controller));
    // A copy and not a reference, because the controller it comes from is released a few lines
    // below.
    const ApiToolState before = controller.state();
    QVERIFY(before.meta.answered);
    container_->read(localDbProvider)->flushPendingWrites();

    // What a new process sees: a new controller made from the stored record.
    container_->read(apiControllersProvider)->release(id);
    // The record is read from the store again, and as the old controller is gone, this call has to
    // build a new one. The reference made above must not be used from here on.
    const ApiToolState& after = controllerFor(fixture_.storedRecords().front()).state();
    QCOMPARE(after.meta.status, before.meta.status);
    QCOMPARE(after.meta.reason, before.meta.reason);
    QCOMPARE(after.meta.bodyBytes, before.meta.bodyBytes);
    QVERIFY(after.meta.headers == before.meta.headers);
    // For the 404 row this is a real text, so the reason of an error answer survives as well.
    QCOMPARE(after.error, before.error);
    QCOMPARE(after.meta.bodyNotKept, !kept);
    // The missing body is marked by bodyNotKept, which lets an empty response be told apart from
    // an answer whose text was too large to store.
    QCOMPARE(after.response, kept ? before.response : QByteArray());
}

void TestApiSending::aSendWhileLoadingIsIgnored()
{
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    const qsizetype before = server_.requests().size();
    // No event loop runs between this call and the next, so the first request is certainly still
    // on its way when the second is asked for.
    controller.sendRequest(server_.url(QStringLiteral("/json")));
    controller.sendRequest(server_.url(QStringLiteral("/text")));
    QVERIFY(waitIdle(controller));
    QTest::qWait(20);
    QCOMPARE(server_.requests().size(), before + 1);
    // /text would have given a string, so this also shows that the answer is the one to the first
    // request.
    QVERIFY(controller.state().response.startsWith("{\"a\":1"));
}

void TestApiSending::oneControllerPerRecordId()
{
    const ApiTool a(5, QStringLiteral("New"), QStringLiteral("url"), 0, QString(), RequestType::get,
                    QStringLiteral("response"));
    const ApiTool b(5, QStringLiteral("New"), QStringLiteral("url"), 0, QString(), RequestType::get,
                    QStringLiteral("response"));
    // Two separate records with equal ids. Addresses are compared, since two controllers with
    // equal state would not do.
    QCOMPARE(&controllerFor(a), &controllerFor(b));
    // Keyed by id, not by the whole record: a typed body or a new method is still the same tab.
    QCOMPARE(&controllerFor(a), &controllerFor(a.copyWith(QStringLiteral("x"))));
    QCOMPARE(&controllerFor(a), &controllerFor(a.copyWith(std::nullopt, RequestType::post)));
    const ApiTool other(6, QStringLiteral("New"), QStringLiteral("url"), 0, QString(), RequestType::get,
                        QStringLiteral("response"));
    QVERIFY(&controllerFor(a) != &controllerFor(other));
    // Seven lookups have left two entries, one for id 5 and one for id 6.
    QCOMPARE(container_->read(apiControllersProvider)->size(), std::size_t{2});
}

void TestApiSending::closingATabReleasesItsController()
{
    // A tab whose controller holds a response and has a request on its way when the tab closes.
    ApiTool record = ApiTool::newTab();
    // The record needs the id it got in the store, as the list, the tab map and the controller are
    // all keyed by it.
    record.setId(fixture_.storeRecord(record));
    container_->update(apiToolInstanceListProvider, [&](const ApiToolList&) { return ApiToolList{record}; });
    // List, tab map and selection are filled by hand to look like one open tab, because closing
    // works on all three and no window is there to fill them.
    container_->update(apiToolTabMapProvider, [&](const ApiToolTabMap&) {
        return ApiToolTabMap{{*record.id(), std::make_shared<ApiToolTabContent>(ApiToolTabContent{record, {}, {}})}};
    });
    container_->cell(selectedApiToolIdProvider).set(*record.id());
    ApiToolController& controller = controllerFor(record);
    // The first answer gives the controller a large text to hold, so that closing has something
    // substantial to let go.
    controller.sendRequest(server_.url(QStringLiteral("/big?bytes=2000000")));
    QVERIFY(waitIdle(controller));
    QVERIFY(controller.state().response.size() > 1000000);
    // The delay of 3 seconds keeps the second request running while the tab is closed.
    server_.route("/slow", {200, "application/json", "{}", 3000});
    controller.sendRequest(server_.url(QStringLiteral("/slow")));
    QVERIFY(controller.state().requestState);

    ApiToolList shown{record};
    api_tool_tabs::close(*container_, *record.id(), shown);
    // The controller is gone from here on, so the reference above must not be used any more; what
    // follows asks the container and the fixture.
    QVERIFY(!container_->read(apiControllersProvider)->find(*record.id()));
    QCOMPARE(container_->read(apiControllersProvider)->size(), std::size_t{0});
    // The request of the closed tab calls nobody back (no "Some error occured!", no status change).
    QTest::qWait(200);
    QVERIFY(!fixture_.out().contains(QStringLiteral("Some error occured!")));
    // The record is deleted from the store in the background, so this waits instead of looking
    // once.
    QTRY_VERIFY(fixture_.storedRecords().empty());
}

// The reasons are compared from their beginning. Texts that go on with a port or an explanation
// are therefore cut short here.
void TestApiSending::failureReasonsReachTheState_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << HttpTestServer::refusedUrl() << QStringLiteral("connection refused by 127.0.0.1:");
    QTest::newRow("404") << server_.url(QStringLiteral("/status/404")) << QStringLiteral("HTTP status 404 Not Found");
    QTest::newRow("not JSON") << server_.url(QStringLiteral("/badjson"))
                              << QStringLiteral("the body claims to be JSON but is not");
    QTest::newRow("too many redirects") << server_.url(QStringLiteral("/redirect/6"))
                                        << QStringLiteral("too many redirects (more than 5)");
    // Refused before a connection is tried, yet it reports through the same state as the failures
    // of the network.
    QTest::newRow("bad URL") << QStringLiteral("example.com") << QStringLiteral("the URL is not");
}

void TestApiSending::failureReasonsReachTheState()
{
    QFETCH(QString, url);
    QFETCH(QString, reason);
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.sendRequest(url);
    QVERIFY(waitIdle(controller));
    QVERIFY2(controller.state().error.startsWith(reason), qPrintable(controller.state().error));
    // The spec's own words stay as they are.
    QVERIFY(fixture_.out().contains(QStringLiteral("Some error occured!")));
    QCOMPARE(container_->read(statusBarController).message, QStringLiteral("Error requesting ") + url);

    // A success afterwards clears the reason.
    controller.sendRequest(server_.url(QStringLiteral("/json")));
    // Checked before the answer is there: the old reason goes when the new request starts, so it
    // does not stand beside the loading state.
    QVERIFY(controller.state().error.isEmpty());
    QVERIFY(waitIdle(controller));
    QVERIFY(controller.state().error.isEmpty());
}

void TestApiSending::bodyEditsReachListAndStoreButNotTheRecord()
{
    auto db = container_->read(localDbProvider);
    ApiTool record = ApiTool::newTab();
    // The key arrives later through the callback. It is an optional, so that the wait below can
    // tell "not yet" from a real key.
    std::optional<std::int64_t> key;
    db->addApiToolInstance(record, this, [&](std::int64_t k) { key = k; });
    QTRY_VERIFY(key.has_value());
    record.setId(*key);
    // A second tab under another id stands first in the list, so an edit that went to the first
    // entry or to all of them would show.
    const ApiTool other(*key + 100, QStringLiteral("Other"), QStringLiteral("url"), 0, QString(), RequestType::get,
                        QStringLiteral("response"));
    container_->update(apiToolInstanceListProvider, [&](const ApiToolList&) { return ApiToolList{other, record}; });
    container_->update(selectedApiToolIdProvider, [&](std::int64_t) { return *key; });

    ApiToolController& controller = controllerFor(record);
    controller.updateRequestBody(QStringLiteral("typed"));
    const ApiToolList& list = container_->read(apiToolInstanceListProvider);
    QCOMPARE(list.size(), std::size_t{2});
    QCOMPARE(list[0], other);
    QCOMPARE(list[1].reqestBody(), QStringLiteral("typed"));
    // The controller keeps the record as it was opened. An edit goes to the list and the store,
    // and the end of this test depends on that difference.
    QCOMPARE(controller.record().reqestBody(), QString());

    // Saved within the save delay while typing goes on.
    QTRY_COMPARE_WITH_TIMEOUT(fixture_.readFromFile(*key).value_or(ApiTool::newTab()).reqestBody(),
                              QStringLiteral("typed"), 2000);
    std::optional<ApiToolList> stored;
    db->getAllApiToolInstances(this, [&](ApiToolList l) { stored = std::move(l); });
    QTRY_VERIFY(stored.has_value());
    // One record, not two: the other tab was put into the list but not into the database, and the
    // edit must not add it.
    QCOMPARE(stored->size(), std::size_t{1});
    QCOMPARE(stored->front().reqestBody(), QStringLiteral("typed"));

    controller.sendRequest(server_.url(QStringLiteral("/text")));
    QVERIFY(waitIdle(controller));
    // A GET without a body prints the opened record's text, which is empty here, and not "typed".
    QCOMPARE(fixture_.out().value(0), QStringLiteral("Request Body : "));
}

void TestApiSending::methodChangeReachesStateAndStore()
{
    auto db = container_->read(localDbProvider);
    ApiTool record = ApiTool::newTab();
    std::optional<std::int64_t> key;
    db->addApiToolInstance(record, this, [&](std::int64_t k) { key = k; });
    QTRY_VERIFY(key.has_value());
    record.setId(*key);
    container_->update(apiToolInstanceListProvider, [&](const ApiToolList&) { return ApiToolList{record}; });
    container_->update(selectedApiToolIdProvider, [&](std::int64_t) { return *key; });

    int listChanges = 0;
    // The subscription must be held in a variable; it is there to count changes during the method
    // change below.
    auto watch = container_->cell(apiToolInstanceListProvider).subscribe([&](const ApiToolList&) { ++listChanges; });
    ApiToolController& controller = controllerFor(record);
    controller.updateRequestType(RequestType::post);
    QCOMPARE(controller.state().requestType, RequestType::post);
    // A new method is kept in the controller's state and in the store. The list cell does not
    // change, so its subscribers are not called.
    QCOMPARE(listChanges, 0);

    std::optional<ApiToolList> stored;
    db->getAllApiToolInstances(this, [&](ApiToolList l) { stored = std::move(l); });
    // Read back through the database's own call without a flush, so the method must already be
    // visible to such a reader.
    QTRY_VERIFY(stored.has_value());
    QCOMPARE(stored->front().type(), RequestType::post);
}

void TestApiSending::aLyingContentLengthIsNotTrusted()
{
    // The server claims 100000000000 bytes and sends ten: no buffer is sized from the claim.
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.sendRequest(server_.url(QStringLiteral("/lying-length")));
    QVERIFY(waitIdle(controller));
    QVERIFY(!controller.state().error.isEmpty());
    // The ten bytes that did come are dropped with the failure, so no piece of a body is shown as
    // if it were the whole.
    QCOMPARE(controller.state().response, QByteArray());
    QVERIFY(!controller.state().meta.answered);
}

// Each row gives the bytes held, the buffer's size, the bytes about to be added, the announced
// length (-1 for none) and the size the buffer should get. Sizes are written through the class's
// own constants, so the rows still hold when those are tuned within reason.
void TestApiSending::theBodyBufferGrowsWithWhatArrived_data()
{
    QTest::addColumn<qsizetype>("held");
    QTest::addColumn<qsizetype>("capacity");
    QTest::addColumn<qsizetype>("more");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<qsizetype>("expected");
    constexpr qsizetype first = ReceivedBody::kFirstBytes;
    constexpr qsizetype mb = 1024 * 1024;
    constexpr qsizetype step = ReceivedBody::kLargestStepBytes;
    // Ten bytes would do, but the first buffer is not made smaller than the fixed first size.
    QTest::newRow("first bytes, no length") << qsizetype(0) << qsizetype(0) << qsizetype(10) << qint64(-1) << first;
    QTest::newRow("room left: unchanged") << qsizetype(10) << first << qsizetype(100) << qint64(-1) << first;
    QTest::newRow("full: doubles") << first << first << qsizetype(10) << qint64(-1) << 2 * first;
    // Doubling would give 2 times the first size, but 1 held and 4 new need 5, so the need
    // decides.
    QTest::newRow("a big read gets its own size") << first << first << 4 * first << qint64(-1) << 5 * first;
    // The claim of 100 GB changes nothing: 1 MB simply doubles to 2 MB.
    QTest::newRow("a huge claim does not enlarge a step")
        << mb << mb << qsizetype(10) << qint64(100'000'000'000) << 2 * mb;
    // Doubling would reserve 400 MB. The bound limits the step to the need, 200 MB and ten bytes,
    // plus the largest step.
    QTest::newRow("a large body steps at most the bound past the need")
        << 200 * mb << 200 * mb << qsizetype(10) << qint64(-1) << 200 * mb + 10 + step;
    // The announced length is above the need and below the doubled size, so the buffer ends
    // exactly there and no room is wasted.
    QTest::newRow("a true length ends the buffer there")
        << first << first << qsizetype(10) << qint64(first + 5000) << first + 5000;
    // 100 bytes were announced but more are already held, so the number is plainly wrong and the
    // buffer doubles as if there were none.
    QTest::newRow("a length smaller than what arrived is ignored")
        << first << first << qsizetype(10) << qint64(100) << 2 * first;
}

void TestApiSending::theBodyBufferGrowsWithWhatArrived()
{
    QFETCH(qsizetype, held);
    QFETCH(qsizetype, capacity);
    QFETCH(qsizetype, more);
    QFETCH(qint64, announced);
    QFETCH(qsizetype, expected);
    // A plain calculation on four numbers, so sizes of hundreds of megabytes are tested without
    // reserving any memory.
    QCOMPARE(ReceivedBody::nextCapacity(held, capacity, more, announced), expected);
}

void TestApiSending::aBigRawBodyWaitsInAFileAndComesBackExact()
{
    // Spaced JSON over the size kept in memory: the compact text differs, so the body as received waits in a
    // file, and the raw view still gets it byte for byte.
    QByteArray body("[\n");
    // Besides the blanks, the form 1.5e3 is not the one that is written back, so the compact text
    // differs in its numbers as well.
    for (int i = 0; body.size() < RawBody::kFileBytes + 1000; ++i)
        body += (i ? ",\n" : "") + QByteArray(R"(  { "id" : )") + QByteArray::number(i) + R"(, "v" : 1.5e3 })";
    body += "\n]";
    server_.route("/spaced", {200, "application/json", body, 0});
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.sendRequest(server_.url(QStringLiteral("/spaced")));
    QVERIFY(waitIdle(controller));
    QVERIFY(controller.state().error.isEmpty());
    // 1.5e3 has become 1500.0 and the blanks are gone: the response is the encoded text and not
    // the body.
    QVERIFY(controller.state().response.startsWith(R"([{"id":0,"v":1500.0},{"id":1,)"));
    const RawBody raw = controller.state().rawBody;
    // The size is known right away, before the file has been written.
    QCOMPARE(raw.size(), qint64(body.size()));
    QTRY_VERIFY_WITH_TIMEOUT(raw.isInFile(), 20000);
    // Read back after the move to the file, so the bytes must have survived it exactly, line
    // breaks included.
    QVERIFY(raw.bytes() == body);
    QCOMPARE(controller.state().meta.bodyBytes, qint64(body.size()));

    // A compact body is held once, shared with the response, and never goes to a file.
    const QByteArray compact = controller.state().response;
    server_.route("/compact", {200, "application/json", compact, 0});
    controller.sendRequest(server_.url(QStringLiteral("/compact")));
    QVERIFY(waitIdle(controller));
    QVERIFY(controller.state().response == compact);
    // This body has no separate file although it comes from the large one above; being equal to
    // the response, it needs no second copy.
    QVERIFY(!controller.state().rawBody.isInFile());
    QCOMPARE(controller.state().rawBody.bytes().constData(), controller.state().response.constData());
}

void TestApiSending::aResponsePastTheLimitStops_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("announced by Content-Length") << QStringLiteral("/big?bytes=3000000");
    // With no length to go by, the limit can act here only on the bytes counted as they arrive.
    QTest::newRow("streamed without a length") << QStringLiteral("/endless");
}

void TestApiSending::aResponsePastTheLimitStops()
{
    QFETCH(QString, path);
    // The default must be in force at the start, which also shows that a limit set by one row does
    // not reach the next.
    QCOMPARE(ApiPlaygroundSettings::maxResponseBytes(), qint64{1'000'000'000});
    QVERIFY(ApiPlaygroundSettings::setMaxResponseBytes(2'000'000));
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.sendRequest(server_.url(path));
    QVERIFY(waitIdle(controller));
    // The text names the limit that was set, 2,000,000 bytes as 2 MB, so a fixed wording would
    // fail here.
    QCOMPARE(controller.state().error, QStringLiteral("the response is larger than the limit of 2 MB (see Settings)"));
    // What arrived before the stop is thrown away instead of being shown as a cut-off text.
    QCOMPARE(controller.state().response, QByteArray());
    QCOMPARE(container_->read(statusBarController).status, ToolStatus::error);

    // Under the limit, the same kind of answer comes through.
    controller.sendRequest(server_.url(QStringLiteral("/big?bytes=1000000")));
    // The same controller and the same limit as before, so a stopped request leaves nothing behind
    // that hinders the next.
    QVERIFY(waitIdle(controller));
    QVERIFY(controller.state().error.isEmpty());
    QVERIFY(controller.state().response.size() > 500000);
}

void TestApiSending::cancelEndsTheRequestWithAReason()
{
    server_.route("/slow", {200, "application/json", R"({"late":true})", 3000});
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.cancelRequest();  // nothing runs: nothing happens
    QVERIFY(fixture_.out().isEmpty());
    controller.sendRequest(server_.url(QStringLiteral("/slow")));
    QVERIFY(controller.state().requestState);
    // Gives the request time to get under way, so that a running one is cancelled and not one that
    // has hardly begun.
    QTest::qWait(100);
    controller.cancelRequest();
    QVERIFY(waitIdle(controller));
    QCOMPARE(controller.state().error, QStringLiteral("cancelled"));
    QCOMPARE(controller.state().response, QByteArray());
    QVERIFY(!controller.state().meta.answered);
    // A cancelled request ends like a failed one, with the same console line; just the reason
    // tells them apart.
    QCOMPARE(fixture_.out().last(), QStringLiteral("Some error occured!"));
    // The late answer changes nothing.
    QTest::qWait(200);
    QCOMPARE(controller.state().error, QStringLiteral("cancelled"));
}

void TestApiSending::aTimeOutEndsTheRequestWithAReason()
{
    server_.route("/slow", {200, "application/json", R"({"late":true})", 3000});
    ApiToolController& controller = controllerFor(ApiTool::newTab());
    // Set on the controller and so valid for this tab; the quick request at the end runs under the
    // same second.
    controller.setTimeoutSeconds(1);
    QElapsedTimer clock;
    clock.start();
    controller.sendRequest(server_.url(QStringLiteral("/slow")));
    QVERIFY(waitIdle(controller));
    // The lower bound leaves 100 ms for an imprecise timer. The upper one is below the 3 seconds
    // of the route, so an end within it came from the time-out and not from the answer.
    QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(controller.state().error, QStringLiteral("no complete answer within 1 s (the tab's time-out)"));

    // A quick answer within the time-out is fine.
    controller.sendRequest(server_.url(QStringLiteral("/json")));
    QVERIFY(waitIdle(controller));
    QVERIFY(controller.state().error.isEmpty());
}

namespace {
// `bytes` zero bytes, gzip-compressed by the system's gzip: a small body that inflates enormously.
QByteArray gzipOfZeros(qint64 bytes)
{
    QProcess gzip;
    // -c writes to standard output, where it can be collected, and -1 picks the fastest level,
    // which is plenty for zeros.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-1")});
    // Without a gzip program the result is empty, and the caller's check for that fails the row.
    if (!gzip.waitForStarted()) return {};
    const QByteArray chunk(1 << 20, '\0');
    QByteArray out;
    // Whole chunks of 1 MB are written, so a size that is no multiple of that is rounded up; 200
    // MB makes 200 rounds.
    for (qint64 sent = 0; sent < bytes; sent += chunk.size()) {
        gzip.write(chunk);
        // Empties the write buffer before the next chunk and collects output on the way, so no
        // more than about one chunk waits in memory.
        while (gzip.bytesToWrite() > 0) {
            gzip.waitForBytesWritten(1000);
            out += gzip.readAllStandardOutput();
        }
    }
    // gzip finishes its output when its input ends, so without this the wait below would run into
    // its 10 seconds.
    gzip.closeWriteChannel();
    gzip.waitForFinished(10000);
    // The end of the stream is written on exit, so it has to be read after the process has
    // finished.
    return out + gzip.readAllStandardOutput();
}
}  // namespace

void TestApiSending::hostileAnswersEndWithAReason_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("timeoutSeconds");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<qint64>("limit");
    // Compared for the rows that succeed; the 0 in the others is a filler.
    QTest::addColumn<qint64>("keptBytes");  // the stored response's size, when it succeeds
    // Low enough to stop the large answers early. The row with the long string brings its own,
    // higher limit.
    const qint64 small = 4'000'000;
    // Past the limit by its own claim: stopped before a byte is kept.
    QTest::newRow("huge Content-Length") << "/lying-length" << 0 << false << "the response is larger than" << small
                                         << qint64{0};
    // Here the length is no lie, so the limit must act on honest servers in the same way.
    QTest::newRow("2 GB body, its true length")
        << "/two-gigabytes" << 0 << false << "the response is larger than" << small << qint64{0};
    QTest::newRow("endless stream cut by the limit")
        << "/endless" << 0 << false << "the response is larger than" << small << qint64{0};
    QTest::newRow("hang ended by the time-out")
        << "/hang" << 1 << false << "no complete answer within 1 s" << small << qint64{0};
    // Bytes keep trickling in on this route, so the time-out has to measure the whole answer and
    // not the silence between two pieces.
    QTest::newRow("drip ended by the time-out")
        << "/drip" << 1 << false << "no complete answer within 1 s" << small << qint64{0};
    QTest::newRow("reset mid-body") << "/reset" << 0 << false << "the server closed the connection" << small
                                    << qint64{0};
    // A million opening and a million closing brackets make 2,000,000 bytes, under the limit, and
    // they must come through unchanged without exhausting the stack.
    QTest::newRow("1,000,000-deep nesting") << "/deep?depth=1000000" << 0 << true << "" << small << qint64{2'000'000};
    // The empty reason accepts whatever message there is, since each text starts with it; the test
    // still asks for one that is not empty.
    QTest::newRow("gzip bomb") << "/bomb" << 0 << false << "" << small << qint64{0};
    // The 8 added bytes are the wrapping: {"s":" has six characters and "} has two.
    QTest::newRow("one 50 MB string") << "/long-string" << 0 << true << "" << qint64{100'000'000}
                                      << qint64{50'000'000 + 8};
}

void TestApiSending::hostileAnswersEndWithAReason()
{
    QFETCH(QString, path);
    QFETCH(int, timeoutSeconds);
    QFETCH(bool, succeeds);
    QFETCH(QString, reason);
    QFETCH(qint64, limit);
    QFETCH(qint64, keptBytes);
    QVERIFY(ApiPlaygroundSettings::setMaxResponseBytes(limit));
    // Waits a minute before it answers, far beyond the one second its row allows.
    server_.route("/hang", {200, "application/json", "{}", 60000});
    // Built for its own row only, because compressing 200 MB takes time the other rows need not
    // spend.
    if (path == QLatin1String("/bomb")) {
        const QByteArray bomb = gzipOfZeros(qint64{200} << 20);
        // The compressed body stays under 2,000,000 bytes and so under the limit of 4,000,000. It
        // is the unpacked size that goes past it.
        QVERIFY(!bomb.isEmpty() && bomb.size() < 2'000'000);
        server_.route("/bomb", {200, "application/json", bomb, 0});
        // This header makes Qt unpack the body on arrival; without it the bytes would just be a
        // body that is not JSON.
        server_.routeHeaders("/bomb", {{"Content-Encoding", "gzip"}});
    }
    if (path == QLatin1String("/long-string"))
        server_.route("/long-string", {200, "application/json", "{\"s\":\"" + QByteArray(50'000'000, 'a') + "\"}", 0});

    ApiToolController& controller = controllerFor(ApiTool::newTab());
    controller.setTimeoutSeconds(timeoutSeconds);
    controller.sendRequest(server_.url(path));
    QVERIFY(waitIdle(controller));
    const ApiToolState& state = controller.state();
    if (succeeds) {
        QVERIFY2(state.error.isEmpty(), qPrintable(state.error));
        QCOMPARE(state.response.size(), keptBytes);
        return;
    }
    // No crash, and a reason a user can read, in place of a panel showing something stale.
    QVERIFY(!state.error.isEmpty());
    QVERIFY2(state.error.startsWith(reason), qPrintable(state.error));
    // Holds for whatever text a failed request leaves in the state: it stays below the limit.
    QVERIFY(state.response.size() < limit);
    QCOMPARE(container_->read(statusBarController).status, ToolStatus::error);
}

void TestApiSending::responseDecoding_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("text");

    // Members stay in their order, but numbers take the form the encoder writes: -0 becomes 0 and
    // 1.5e-7 becomes 1.5e-07. The last one is the largest unsigned 64-bit number and must not turn
    // into a rounded double.
    QTest::newRow("member order and number forms kept")
        << QByteArray(R"({"z": 1, "a": -0, "m": 1.0, "e": 1.5e-7, "big": 18446744073709551615})")
        << QByteArray("application/json") << true
        << QByteArray(R"({"z":1,"a":0,"m":1.0,"e":1.5e-07,"big":18446744073709551615})");
    QTest::newRow("control characters escaped")
        << QByteArray("\"a\\u0001\\t\\\"\"") << QByteArray("text/json") << true << QByteArray("\"a\\u0001\\t\\\"\"");
    // 20,000 levels, far more than a decoder that calls itself for each level could be relied on
    // to survive.
    QTest::newRow("deep nesting is fine")
        << QByteArray(20000, '[') + QByteArray(20000, ']') << QByteArray("application/json") << true
        << QByteArray(20000, '[') + QByteArray(20000, ']');
    QTest::newRow("trailing garbage is not JSON")
        << QByteArray("{} x") << QByteArray("application/json") << false << QByteArray();
    // The type is matched without regard to case, and the blank and the parameter after it are
    // ignored.
    QTest::newRow("JSON type with parameters, upper case")
        << QByteArray("[true, null]") << QByteArray("Application/JSON ; charset=utf-8") << true
        << QByteArray("[true,null]");
    // Without a type before the suffix it does not count as JSON, so the body [1] is kept as the
    // text "[1]".
    QTest::newRow("a bare +json is not a subtype")
        << QByteArray("[1]") << QByteArray("+json") << true << QByteArray("\"[1]\"");
    QTest::newRow("text with quotes and newline")
        << QByteArray("say \"hi\"\n") << QByteArray("text/plain") << true << QByteArray("\"say \\\"hi\\\"\\n\"");
    // Two bytes of a four-byte character make one replacement character together, not two. A
    // missing content type is treated as text.
    QTest::newRow("truncated sequence at the end")
        << QByteArray("ok\xF0\x9F") << QByteArray() << true << QByteArray("\"ok\xEF\xBF\xBD\"");
    // ED cannot be followed by A0 in valid UTF-8, so the sequence breaks at once and each of the
    // three bytes gets its own replacement character, unlike the cut-off one above.
    QTest::newRow("surrogate encoded in UTF-8 replaced per byte")
        << QByteArray("\xED\xA0\x80") << QByteArray() << true << QByteArray("\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

void TestApiSending::responseDecoding()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, ok);
    QFETCH(QByteArray, text);
    const api_response::Encoded encoded = api_response::encodeBody(body, contentType);
    QCOMPARE(encoded.ok, ok);
    QCOMPARE(encoded.text, text);
    // The reason is there exactly when decoding failed, so a caller can rely on either of the two.
    QCOMPARE(encoded.error.isEmpty(), ok);
}

// Bodies with white space, odd escapes and numbers of every form: the decoder gives what parsing and writing
// back gives, and the quick way, when it takes a body, gives the same.
void TestApiSending::quickCompactingMatchesTheParser()
{
    // A fixed seed gives the same thousand values in each run, so a failure can be repeated.
    QRandomGenerator random(1217);
    int quick = 0;
    for (int round = 0; round < 1000; ++round) {
        random_json::Pair pair;
        random_json::randomValue(random, 0, pair);
        // The parser and the quick way get text with bad UTF-8 already replaced; encodeBody()
        // takes the body as it came and has to reach the same result.
        const QByteArray valid = api_response::toValidUtf8(pair.loose);
        const api_response::Encoded encoded = api_response::encodeBody(pair.loose, "application/json");
        QByteArray expected;
        try {
            // ordered_json keeps the members in the order they were read, and dump() without an
            // argument writes no blanks, which is the form the response has.
            expected = QByteArray::fromStdString(nlohmann::ordered_json::parse(valid.begin(), valid.end()).dump());
        } catch (const nlohmann::json::exception&) {
            // A number too large for a double: not JSON to the parser, nor to the decoder.
            QVERIFY(!encoded.ok);
            QVERIFY(!CanonicalCompactor::compact(valid));
            continue;
        }
        QVERIFY(encoded.ok);
        QCOMPARE(encoded.text, expected);
        // No value means the quick way declines the body, which is allowed; what it must not do is
        // give a different text.
        if (const std::optional<QByteArray> compact = CanonicalCompactor::compact(valid)) {
            QCOMPARE(*compact, expected);
            ++quick;
        }
    }
    // Without this the test would also pass if the quick way declined everything; more than half
    // of the bodies must go through it.
    QVERIFY2(quick > 500, qPrintable(QString::number(quick)));
}

// ResponseLine is a widget, so this test needs the QApplication that the macro creates.
QTEST_MAIN(TestApiSending)
#include "test_api_sending.moc"
