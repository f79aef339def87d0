/*
 * Checks the translation between curl command lines and the playground's TabRequest, in both
 * directions. parse() gives either a request or an error text, and the import and refusal tables
 * cover one outcome each. describe() flattens a request into lines of text, so the tables can
 * state their expectations as readable strings. The round trip writes a request with toCurl(),
 * reads it back with parse() and compares the whole structure as well, because describe() leaves
 * some fields out, the URL parameters among them.
 */
#include "src/api_playground/curl/curl_command.h"
#include "src/api_playground/url_params.h"

#include <QTest>

namespace {

// One line per thing the tab sends: "METHOD url", "H name: value", "AUTH ...", "BODY kind text" or
// "FORM name=value" rows.
QString describe(const TabRequest& tab)
{
    // The order of the lines is fixed: method and URL, headers, auth, body or form rows, then the
    // GET flag. Expected texts in the import table have to follow it, whatever order the command
    // used.
    const RequestOptions& o = tab.options;
    QStringList lines;
    lines << request_type::label(tab.method) + QLatin1Char(' ') + tab.url;
    for (const auto& row : o.headers) lines << QStringLiteral("H ") + row.name + QStringLiteral(": ") + row.value;
    if (o.auth == RequestOptions::Auth::bearer) lines << QStringLiteral("AUTH bearer ") + o.token;
    if (o.auth == RequestOptions::Auth::basic) lines << QStringLiteral("AUTH basic ") + o.user + ':' + o.password;
    switch (o.bodyKind) {
        case RequestOptions::BodyKind::none:
            lines << QStringLiteral("BODY none");
            break;
        case RequestOptions::BodyKind::json:
            // A JSON body is listed only if the method sends one. That is why a plain GET row
            // expects no BODY line at all, while a DELETE whose kind is none expects "BODY none".
            if (o.sendsBody(tab.method)) lines << QStringLiteral("BODY json ") + tab.body;
            break;
        case RequestOptions::BodyKind::text:
            lines << QStringLiteral("BODY text ") + tab.body;
            break;
        case RequestOptions::BodyKind::form:
            // A form without rows adds no line.
            for (const auto& row : o.form) lines << QStringLiteral("FORM ") + row.name + '=' + row.value;
            break;
    }
    // The flag gets its own line, so a GET that deliberately carries a body reads differently from
    // one that merely has body text stored.
    if (o.bodyWithGet) lines << QStringLiteral("BODY WITH GET");
    return lines.join(QLatin1Char('\n'));
}

RequestOptions::Row row(const char* name, const char* value)
{
    // Rows built here are compared with rows that parse() makes, so the leading true is part of
    // what must match. The bytes are read as UTF-8, which lets a test write é as \xc3\xa9.
    return {true, QString::fromUtf8(name), QString::fromUtf8(value)};
}

}  // namespace

// Lets Qt Test keep a TabRequest in a table column and fetch it again. It has to stand at global
// scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(TabRequest)

class TestCurlCommand final : public QObject {
    Q_OBJECT

private slots:
    void imports_data();
    void imports();
    void refuses_data();
    void refuses();
    void paramsFollowTheUrl();
    void roundTrip_data();
    void roundTrip();
    void quotesForTheShell();
};

// The first column is the command as pasted, the second the describe() text of the request it must
// become. C++ escapes come off first: \\\n in the source is a backslash and a line break in the
// command.
void TestCurlCommand::imports_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("tab");

    QTest::newRow("plain GET") << "curl https://api.example.com/users"
                               << "GET https://api.example.com/users";
    // The Authorization header turns into the bearer setting and leaves the header list, so it is
    // not sent twice. -L leaves no trace in the result.
    QTest::newRow("GitHub: headers, multi-line with backslashes")
        << "curl -L \\\n  -H \"Accept: application/vnd.github+json\" \\\n  -H \"Authorization: Bearer <YOUR-TOKEN>\" "
           "\\\n  -H \"X-GitHub-Api-Version: 2022-11-28\" \\\n  https://api.github.com/repos/OWNER/REPO/issues"
        << "GET https://api.github.com/repos/OWNER/REPO/issues\nH Accept: application/vnd.github+json\n"
           "H X-GitHub-Api-Version: 2022-11-28\nAUTH bearer <YOUR-TOKEN>";
    // The data is not name=value pairs, so it is kept as text. With -d and no content type, curl
    // sends the URL-encoded form type; that header is written out here, so the request stays what
    // curl would send even though the body looks like JSON.
    QTest::newRow("GitHub: POST with a JSON body and -X")
        << "curl -L \\\n  -X POST \\\n  -H \"Accept: application/vnd.github+json\" \\\n"
           "  -H \"Authorization: Bearer <YOUR-TOKEN>\" \\\n  https://api.github.com/repos/OWNER/REPO/issues \\\n"
           "  -d '{\"title\":\"Found a bug\",\"labels\":[\"bug\"]}'"
        << "POST https://api.github.com/repos/OWNER/REPO/issues\nH Accept: application/vnd.github+json\n"
           "H Content-Type: application/x-www-form-urlencoded\nAUTH bearer <YOUR-TOKEN>\n"
           "BODY text {\"title\":\"Found a bug\",\"labels\":[\"bug\"]}";
    // The colon at the end of -u means an empty password, not a missing one; the refusal table has
    // the case without a colon. Data without -X makes the method POST, and each data option
    // becomes a form row.
    QTest::newRow("Stripe: basic auth with an empty password, form fields")
        << "curl https://api.stripe.com/v1/customers \\\n  -u sk_test_4eC39HqLyjWDarjtT1zdp7dc: \\\n"
           "  -d name=\"Jenny Rosen\" \\\n  --data-urlencode email=\"jenny.rosen@example.com\"\n"
        << "POST https://api.stripe.com/v1/customers\nAUTH basic sk_test_4eC39HqLyjWDarjtT1zdp7dc:\n"
           "FORM name=Jenny Rosen\nFORM email=jenny.rosen@example.com";
    // -G moves the data into the query and keeps the method GET: limit=3 follows a ?, the next
    // piece an &. The brackets stay as typed, because -d does not encode.
    QTest::newRow("Stripe: -G with query data and brackets")
        << "curl -G https://api.stripe.com/v1/charges \\\n  -u sk_test_123: \\\n  -d limit=3 \\\n"
           "  -d \"expand[]\"=data.customer"
        << "GET https://api.stripe.com/v1/charges?limit=3&expand[]=data.customer\nAUTH basic sk_test_123:";
    // The body counts as JSON, yet the header stays in the list: the kind alone would lose its
    // charset. A bare application/json, as in the Firebase PATCH row, is covered by the kind and
    // dropped.
    QTest::newRow("Slack: bearer header and a JSON body with charset")
        << "curl -X POST -H 'Authorization: Bearer xoxb-1234' \\\n"
           "-H 'Content-type: application/json; charset=utf-8' \\\n"
           "--data '{\"channel\":\"C123ABC456\",\"text\":\"Hello, world!\"}' \\\n"
           "https://slack.com/api/chat.postMessage"
        << "POST https://slack.com/api/chat.postMessage\nH Content-type: application/json; charset=utf-8\n"
           "AUTH bearer xoxb-1234\nBODY json {\"channel\":\"C123ABC456\",\"text\":\"Hello, world!\"}";
    // --data-urlencode encodes the part after the = sign, so "C123 456" becomes C123%20456, with
    // %20 rather than + for the space.
    QTest::newRow("Slack: -G with --data-urlencode")
        << "curl -G https://slack.com/api/conversations.history --data-urlencode \"channel=C123 456\" "
           "--data-urlencode 'oldest=1512085950.000216' -H 'Authorization: Bearer xoxb-1'"
        << "GET https://slack.com/api/conversations.history?channel=C123%20456&oldest=1512085950.000216\n"
           "AUTH bearer xoxb-1";
    // Line breaks inside single quotes belong to the body and must survive, unlike the backslash
    // continuations between options. The quotes also keep the & in the URL from ending the
    // command.
    QTest::newRow("Firebase: PUT a JSON document, query auth")
        << "curl -X PUT -d '{\n  \"alanisawesome\": {\n    \"name\": \"Alan Turing\"\n  }\n}' \\\n"
           "  'https://docs-examples.firebaseio.com/fireblog/users.json?auth=TOKEN&print=pretty'"
        << "PUT https://docs-examples.firebaseio.com/fireblog/users.json?auth=TOKEN&print=pretty\n"
           "H Content-Type: application/x-www-form-urlencoded\n"
           "BODY text {\n  \"alanisawesome\": {\n    \"name\": \"Alan Turing\"\n  }\n}";
    QTest::newRow("Firebase: PATCH with a JSON content type")
        << "curl -X PATCH -H \"Content-Type: application/json\" -d '{\"last\":\"Jones\"}' "
           "'https://example-app.firebaseio.com/users/jack/name/.json'"
        << "PATCH https://example-app.firebaseio.com/users/jack/name/.json\nBODY json {\"last\":\"Jones\"}";
    QTest::newRow("Firebase: DELETE with no body")
        << "curl -X DELETE 'https://docs-examples.firebaseio.com/fireblog/users/alanisawesome.json'"
        << "DELETE https://docs-examples.firebaseio.com/fireblog/users/alanisawesome.json\nBODY none";
    // One option stands for the data, a POST and two headers. Accept is listed; the content type
    // is already expressed by the JSON kind.
    QTest::newRow("--json sets both headers")
        << "curl --json '{\"a\":1}' https://example.com/api"
        << "POST https://example.com/api\nH Accept: application/json\nBODY json {\"a\":1}";
    // With --data-raw a leading @ is plain text, whereas -d @file is refused.
    QTest::newRow("--data-raw keeps @ and --compressed changes nothing")
        << "curl 'https://example.com/x' --compressed -H 'Content-Type: text/plain' --data-raw '@not-a-file'"
        << "POST https://example.com/x\nH Content-Type: text/plain\nBODY text @not-a-file";
    // The header name is matched without regard to case, so the lower-case spelling still selects
    // the JSON kind.
    QTest::newRow("--data-binary with a JSON type")
        << "curl --data-binary '[1, 2]' -H 'content-type: application/json' https://example.com/list"
        << "POST https://example.com/list\nBODY json [1, 2]";
    // The pairs are decoded into rows: in a%26b+c, %26 is an & and + is a space, which gives "a&b
    // c". The form type is implied by the kind, so no header line remains.
    QTest::newRow("form with an explicit content type")
        << "curl -X POST https://example.com/login -H 'Content-Type: application/x-www-form-urlencoded' "
           "-d 'user=ann&pass=a%26b+c'"
        << "POST https://example.com/login\nFORM user=ann\nFORM pass=a&b c";
    // The password itself contains a colon. describe() joins user and password with a colon again,
    // so this line reads the same wherever the split falls; the basic auth row of the round trip
    // compares the two fields separately.
    QTest::newRow("basic auth with user and password") << "curl -u 'alice:s3cr:et' https://example.com/me"
                                                       << "GET https://example.com/me\nAUTH basic alice:s3cr:et";
    // -sSL is three flags in one word, and -XPOST, -H'X-A: 1' and -d'x=1' carry their values
    // without a space.
    QTest::newRow("short options clustered and glued") << "curl -sSL -XPOST -H'X-A: 1' https://e.com -d'x=1'"
                                                       << "POST https://e.com\nH X-A: 1\nFORM x=1";
    QTest::newRow("--head") << "curl -I https://example.com"
                            << "HEAD https://example.com";
    QTest::newRow("OPTIONS") << "curl -X OPTIONS https://example.com/api"
                             << "OPTIONS https://example.com/api";
    // An explicit -X GET wins over the POST that -d would imply, and the request is flagged so
    // that its body is really sent.
    QTest::newRow("GET with a body")
        << "curl -X GET https://es.example.com/_search -H 'Content-Type: application/json' -d '{\"query\":{}}'"
        << "GET https://es.example.com/_search\nBODY json {\"query\":{}}\nBODY WITH GET";
    QTest::newRow("user agent, referer and cookie become headers")
        << "curl -A 'Mozilla/5.0' -e https://ref.example -b 'a=1; b=2' https://example.com"
        << "GET https://example.com\nH User-Agent: Mozilla/5.0\nH Referer: https://ref.example\nH Cookie: a=1; b=2";
    // In $'...' quotes backslash escapes are decoded: \' gives an apostrophe and \n a real line
    // break, so the body spans two lines.
    QTest::newRow("Chrome's bash copy: $'...' quotes")
        << "curl 'https://example.com/api' \\\n  -H 'accept: */*' \\\n"
           "  --data-raw $'{\"note\":\"it\\'s\\nok\"}'"
        << "POST https://example.com/api\nH accept: */*\nH Content-Type: application/x-www-form-urlencoded\n"
           "BODY text {\"note\":\"it's\nok\"}";
    // Inside double quotes a backslash before $ or " is removed and the character kept, giving $5
    // "net".
    QTest::newRow("double quotes keep escaped quotes and dollars")
        << "curl -H \"X-Price: \\$5 \\\"net\\\"\" https://e.com"
        << "GET https://e.com\nH X-Price: $5 \"net\"";
    // curl's two special forms: a name ending in ; sends the header with an empty value, and a
    // name ending in a bare colon removes the header. So Expect disappears, and the X-Empty line
    // ends in the space describe() puts after the colon.
    QTest::newRow("header with an empty value") << "curl -H 'X-Empty;' -H 'Expect:' https://e.com"
                                                << "GET https://e.com\nH X-Empty: ";
    // In cmd syntax the caret continues the line, here in front of CR LF, and \" inside double
    // quotes is a literal quote.
    QTest::newRow("Windows: ^ continuations, double quotes, escaped quotes")
        << "curl -X POST \"https://api.example.com/v1/items\" ^\r\n  -H \"Content-Type: application/json\" ^\r\n"
           "  -d \"{\\\"name\\\": \\\"Widget\\\", \\\"qty\\\": 2}\""
        << "POST https://api.example.com/v1/items\nBODY json {\"name\": \"Widget\", \"qty\": 2}";
    // Carets come off first, then the quotes are read: ^\^"a^\^" turns into \"a\", which gives "a"
    // within the quoted argument. The ^& in the URL becomes a plain & in the same way.
    QTest::newRow("Windows: Chrome's cmd copy with ^\" escapes")
        << "curl ^\"https://example.com/api?q=1^&r=2^\" ^\n  -H ^\"accept: application/json^\" ^\n"
           "  -H ^\"content-type: application/json^\" ^\n  --data-raw ^\"^{^\\^\"a^\\^\":1^}^\""
        << "POST https://example.com/api?q=1&r=2\nH accept: application/json\nBODY json {\"a\":1}";
    QTest::newRow("curl.exe") << "curl.exe https://e.com/a"
                              << "GET https://e.com/a";
}

void TestCurlCommand::imports()
{
    QFETCH(QString, command);
    QFETCH(QString, tab);
    const curl_command::Parsed parsed = curl_command::parse(command);
    // Checked before the request is dereferenced, since reading an empty optional is undefined; a
    // failure prints the parser's own error.
    QVERIFY2(parsed.request.has_value(), qPrintable(parsed.error));
    QCOMPARE(describe(*parsed.request), tab);
}

// Messages are compared word for word, so any change of wording in the parser has to be made here
// too. They name the option or value as it was typed, which is why rows use short forms such as -k
// and -F.
void TestCurlCommand::refuses_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("error");

    QTest::newRow("not curl") << "wget https://e.com"
                              << "it does not start with curl";
    QTest::newRow("no URL") << "curl -X POST"
                            << "it has no URL";
    QTest::newRow("two URLs") << "curl https://a.com https://b.com"
                              << "it names more than one URL (https://a.com and https://b.com)";
    QTest::newRow("unknown long option") << "curl --frobnicate https://e.com"
                                         << "the option --frobnicate is not one the import knows";
    QTest::newRow("unknown short option") << "curl -Z https://e.com"
                                          << "the option -Z is not one the import knows";
    QTest::newRow("multipart form")
        << "curl -F 'file=@photo.jpg' https://e.com/upload"
        << "-F (a multipart form upload) is not supported; the playground sends JSON, text or URL-encoded form "
           "bodies";
    QTest::newRow("body from a file") << "curl -d @body.json https://e.com"
                                      << "-d @body.json reads the body from a file, which cannot be imported; paste "
                                         "the body instead";
    QTest::newRow("urlencode from a file") << "curl -G --data-urlencode q@query.txt https://e.com"
                                           << "--data-urlencode q@query.txt reads the value from a file, which "
                                              "cannot be imported";
    QTest::newRow("insecure") << "curl -k https://e.com"
                              << "-k is not supported: it turns off certificate checks, which the playground always "
                                 "makes";
    QTest::newRow("unknown method") << "curl -X PURGE https://e.com"
                                    << "the method PURGE is not one the playground sends (GET, POST, PUT, PATCH, "
                                       "DELETE, HEAD, OPTIONS)";
    // Without a colon there is no password at all, and curl would prompt for one; an empty
    // password is written "alice:".
    QTest::newRow("user without password") << "curl -u alice https://e.com"
                                           << "-u alice has no password, which curl would ask for; write -u "
                                              "'alice:password'";
    QTest::newRow("unclosed quote") << "curl 'https://e.com"
                                    << "a single quote is not closed";
    // The option is the last word, so there is nothing left to take as its value.
    QTest::newRow("missing value") << "curl https://e.com -H"
                                   << "the option -H has no value";
    QTest::newRow("body with HEAD") << "curl -I -d x=1 https://e.com"
                                    << "it sends a body with HEAD, which the playground cannot do";
    QTest::newRow("header without a colon") << "curl -H 'NoColon' https://e.com"
                                            << "the header \"NoColon\" has no name: value form";
}

void TestCurlCommand::refuses()
{
    QFETCH(QString, command);
    QFETCH(QString, error);
    const curl_command::Parsed parsed = curl_command::parse(command);
    // A refusal gives no request at all, rather than a partly filled one beside the error.
    QVERIFY(!parsed.request);
    QCOMPARE(parsed.error, error);
}

void TestCurlCommand::paramsFollowTheUrl()
{
    // Parameters are checked on their own because describe() does not print them. They hold
    // decoded values, so a%20b in the URL is "a b" in the row.
    const auto parsed = curl_command::parse(u"curl 'https://e.com/s?q=a%20b&page=2'");
    QVERIFY(parsed.request);
    const QList<RequestOptions::Row> expected{row("q", "a b"), row("page", "2")};
    QCOMPARE(parsed.request->options.params, expected);
}

void TestCurlCommand::roundTrip_data()
{
    QTest::addColumn<TabRequest>("tab");
    // Fills the parameters from the URL just as an import does. Without that, a tab whose URL has
    // a query would differ from the parsed one in the final equality check. The body kind stays at
    // its default, JSON, which the rows with JSON bodies rely on.
    const auto make = [](RequestType method, const char* url) {
        TabRequest tab;
        tab.method = method;
        tab.url = QString::fromUtf8(url);
        tab.options.params = url_params::fromUrl(tab.url, {});
        return tab;
    };
    QTest::newRow("GET") << make(RequestType::get, "https://api.example.com/users?page=2&q=a%20b");
    {
        TabRequest t = make(RequestType::post, "https://api.example.com/users");
        // Characters a shell would act on: an apostrophe, a dollar sign, two backslashes and
        // backticks. The body has to come back unchanged, line breaks included.
        t.body = QStringLiteral("{\n  \"name\": \"O'Brien\",\n  \"note\": \"$HOME \\\\ `x`\"\n}");
        t.options.headers = {row("Accept", "application/json"), row("X-Trace", "a b 'c'")};
        QTest::newRow("POST JSON with quotes in it") << t;
    }
    {
        TabRequest t = make(RequestType::put, "https://e.com/items/7");
        // The tab has no content type header, and none may appear on the way back.
        t.options.bodyKind = RequestOptions::BodyKind::text;
        t.body = QStringLiteral("plain text\nwith lines");
        QTest::newRow("PUT text") << t;
    }
    {
        TabRequest t = make(RequestType::post, "https://e.com/login");
        t.options.bodyKind = RequestOptions::BodyKind::form;
        // The second value holds the separators & and =, so it has to be encoded on the way out
        // and split at the first = sign on the way in.
        t.options.form = {row("user", "ann"), row("pass", "a&b c=d"), row("emoji", "\xc3\xa9")};
        QTest::newRow("POST form") << t;
    }
    {
        TabRequest t = make(RequestType::patch, "https://e.com/me");
        t.body = QStringLiteral("{}");
        t.options.auth = RequestOptions::Auth::bearer;
        t.options.token = QStringLiteral("abc.def");
        QTest::newRow("PATCH with a bearer token") << t;
    }
    {
        TabRequest t = make(RequestType::get, "https://e.com/me");
        t.options.auth = RequestOptions::Auth::basic;
        t.options.user = QStringLiteral("alice");
        // The colon checks that the split is at the first one, and the apostrophe has to pass
        // through the shell quoting.
        t.options.password = QStringLiteral("p:a's");
        QTest::newRow("GET with basic auth") << t;
    }
    {
        TabRequest t = make(RequestType::delete_, "https://e.com/items/7");
        t.options.bodyKind = RequestOptions::BodyKind::none;
        // An empty value needs curl's "X-Empty;" form, since parse() drops a header written with a
        // bare colon, as Expect shows in the import table.
        t.options.headers = {row("X-Empty", "")};
        QTest::newRow("DELETE without a body, empty header") << t;
    }
    {
        TabRequest t = make(RequestType::get, "https://e.com/_search");
        t.options.bodyWithGet = true;
        t.body = QStringLiteral("{\"query\":{}}");
        QTest::newRow("GET with a body") << t;
    }
    QTest::newRow("HEAD") << make(RequestType::head, "https://e.com/");
    QTest::newRow("OPTIONS") << make(RequestType::options, "https://e.com/api");
    {
        TabRequest t = make(RequestType::post, "https://e.com/xml");
        t.options.bodyKind = RequestOptions::BodyKind::text;
        t.options.headers = {row("Content-Type", "application/xml")};
        t.body = QStringLiteral("<a>1</a>");
        QTest::newRow("text with its own content type") << t;
    }
    {
        // An empty JSON body must stay a JSON body: it may not come back as a request with the
        // kind none.
        TabRequest t = make(RequestType::post, "https://e.com/empty");
        QTest::newRow("POST JSON with an empty body") << t;
    }
}

void TestCurlCommand::roundTrip()
{
    QFETCH(TabRequest, tab);
    const QString curl = curl_command::toCurl(tab);
    const curl_command::Parsed parsed = curl_command::parse(curl);
    QVERIFY2(parsed.request.has_value(), qPrintable(parsed.error + QStringLiteral("\n") + curl));
    // The text comparison comes first because its failure shows what differs. The equality after
    // it also covers what describe() omits, and prints the curl command.
    QCOMPARE(describe(*parsed.request), describe(tab));
    QVERIFY2(*parsed.request == tab, qPrintable(curl));
}

// Fixes the exact text of an export: method and URL first, then the headers, the content type the
// JSON kind implies, and the data last, one option to a line. The apostrophe in it's cannot stand
// inside single quotes, so the quote is closed, \' is added and the quote opened again: 'it'\''s'.
void TestCurlCommand::quotesForTheShell()
{
    TabRequest tab;
    tab.method = RequestType::post;
    tab.url = QStringLiteral("https://e.com/a?x=1&y=2");
    tab.body = QStringLiteral("{\"a\":\"it's\"}");
    tab.options.headers = {row("Accept", "application/json")};
    QCOMPARE(curl_command::toCurl(tab), QStringLiteral("curl -X POST 'https://e.com/a?x=1&y=2' \\\n"
                                                       "  -H 'Accept: application/json' \\\n"
                                                       "  -H 'Content-Type: application/json' \\\n"
                                                       "  --data-raw '{\"a\":\"it'\\''s\"}'"));
    QCOMPARE(curl_command::shellQuoted(QStringLiteral("plain-word")), QStringLiteral("plain-word"));
    // Without quotes an empty argument would vanish from the command line, and the next word would
    // take its place.
    QCOMPARE(curl_command::shellQuoted(QString()), QStringLiteral("''"));
}

QTEST_APPLESS_MAIN(TestCurlCommand)
#include "test_curl_command.moc"
