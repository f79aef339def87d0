/*
 * Checks the Dart code generated from a TabRequest, for the http package and for dio. Small
 * builder functions make the sample requests, and the table pairs each of them with both
 * generators through the dio flag. snippets() generates the code, passes it through the project's
 * formatter and compares it with the expected text character by character, so a change of layout
 * fails as a change of content does. literals() checks the escaping of Dart strings by itself.
 */
#include "src/api_playground/curl/dart_snippet.h"

#include "platform/dart_format/dart_formatter.h"

#include <QTest>

namespace {

RequestOptions::Row row(const char* name, const char* value)
{
    return {true, QString::fromUtf8(name), QString::fromUtf8(value)};
}

// Method and body kind keep their defaults; the expected snippets show the method to be GET, with
// neither headers nor a body.
TabRequest getTab()
{
    TabRequest t;
    t.url = QStringLiteral("https://api.example.com/users?page=2");
    return t;
}

TabRequest postJson()
{
    TabRequest t;
    t.method = RequestType::post;
    t.url = QStringLiteral("https://api.example.com/users");
    // Both the apostrophe and the dollar sign are special in a single-quoted Dart string: one
    // would end it, the other would start an interpolation.
    t.body = QStringLiteral("{\"name\": \"O'Brien\", \"price\": \"$5\"}");
    return t;
}

TabRequest form()
{
    TabRequest t;
    t.method = RequestType::post;
    t.url = QStringLiteral("https://example.com/login");
    t.options.bodyKind = RequestOptions::BodyKind::form;
    t.options.form = {row("user", "ann"), row("pass", "a&b c")};
    return t;
}

TabRequest headers()
{
    TabRequest t;
    t.method = RequestType::delete_;
    t.url = QStringLiteral("https://example.com/items/7");
    t.options.bodyKind = RequestOptions::BodyKind::none;
    // X-Tag and x-tag are one header to HTTP but two keys to a Dart map. The snippets must merge
    // them under the first spelling, with the values in order: 'X-Tag': 'a, b'.
    t.options.headers = {row("Accept", "application/json"), row("X-Tag", "a"), row("x-tag", "b")};
    return t;
}

// The snippets have no separate auth setting: the credentials have to arrive as an Authorization
// header with the Base64 of user:password.
TabRequest auth()
{
    TabRequest t;
    t.url = QStringLiteral("https://example.com/me");
    t.options.auth = RequestOptions::Auth::basic;
    t.options.user = QStringLiteral("alice");
    t.options.password = QStringLiteral("secret");
    return t;
}

// OPTIONS is used because the http package has no shortcut function for it, unlike get, post and
// delete, so this request takes the generator's other path.
TabRequest bearerOptions()
{
    TabRequest t;
    t.method = RequestType::options;
    t.url = QStringLiteral("https://example.com/api");
    t.options.auth = RequestOptions::Auth::bearer;
    t.options.token = QStringLiteral("tok");
    return t;
}

}  // namespace

Q_DECLARE_METATYPE(TabRequest)

class TestDartSnippet final : public QObject {
    Q_OBJECT

private slots:
    void snippets_data();
    void snippets();
    void literals();
};

// Expected texts are raw strings, so a backslash in them is a backslash in the Dart code. Each
// starts directly after the opening parenthesis and ends with a line break, both of which count in
// the comparison.
void TestDartSnippet::snippets_data()
{
    QTest::addColumn<TabRequest>("tab");
    QTest::addColumn<bool>("dio");
    QTest::addColumn<QString>("expected");
    QTest::newRow("http GET") << getTab() << false << QStringLiteral(R"dart(import 'package:http/http.dart' as http;

Future<void> main() async {
  final url = Uri.parse('https://api.example.com/users?page=2');
  final response = await http.get(url);
  print(response.statusCode);
  print(response.body);
}
)dart");
    // The plain response type makes dio hand over the body as text; by default it would decode a
    // JSON answer, which does not suit request<String>.
    QTest::newRow("dio GET") << getTab() << true << QStringLiteral(R"dart(import 'package:dio/dio.dart';

Future<void> main() async {
  final dio = Dio();
  final response = await dio.request<String>(
    'https://api.example.com/users?page=2',
    options: Options(
      method: 'GET',
      responseType: ResponseType.plain,
    ),
  );
  print(response.statusCode);
  print(response.data);
}
)dart");
    // The Content-Type line comes from the JSON body kind, as the request has no headers of its
    // own. In the body the apostrophe becomes \' and the dollar sign \$, while double quotes need
    // no escape.
    QTest::newRow("http POST JSON") << postJson() << false
                                    << QStringLiteral(R"dart(import 'package:http/http.dart' as http;

Future<void> main() async {
  final url = Uri.parse('https://api.example.com/users');
  final headers = {
    'Content-Type': 'application/json',
  };
  const body = '{"name": "O\'Brien", "price": "\$5"}';
  final response = await http.post(url, headers: headers, body: body);
  print(response.statusCode);
  print(response.body);
}
)dart");
    QTest::newRow("dio POST JSON") << postJson() << true << QStringLiteral(R"dart(import 'package:dio/dio.dart';

Future<void> main() async {
  final dio = Dio();
  final response = await dio.request<String>(
    'https://api.example.com/users',
    data: '{"name": "O\'Brien", "price": "\$5"}',
    options: Options(
      method: 'POST',
      headers: {
        'Content-Type': 'application/json',
      },
      responseType: ResponseType.plain,
    ),
  );
  print(response.statusCode);
  print(response.data);
}
)dart");
    // The form is encoded when the snippet is made, not by the Dart code: in "a&b c" the & becomes
    // %26 and the space +, giving a%26b+c.
    QTest::newRow("http form") << form() << false << QStringLiteral(R"dart(import 'package:http/http.dart' as http;

Future<void> main() async {
  final url = Uri.parse('https://example.com/login');
  final headers = {
    'Content-Type': 'application/x-www-form-urlencoded',
  };
  const body = 'user=ann&pass=a%26b+c';
  final response = await http.post(url, headers: headers, body: body);
  print(response.statusCode);
  print(response.body);
}
)dart");
    QTest::newRow("dio form") << form() << true << QStringLiteral(R"dart(import 'package:dio/dio.dart';

Future<void> main() async {
  final dio = Dio();
  final response = await dio.request<String>(
    'https://example.com/login',
    data: 'user=ann&pass=a%26b+c',
    options: Options(
      method: 'POST',
      headers: {
        'Content-Type': 'application/x-www-form-urlencoded',
      },
      responseType: ResponseType.plain,
    ),
  );
  print(response.statusCode);
  print(response.data);
}
)dart");
    // The body kind is none, so the snippet has no body argument and no Content-Type line.
    QTest::newRow("http headers") << headers() << false
                                  << QStringLiteral(R"dart(import 'package:http/http.dart' as http;

Future<void> main() async {
  final url = Uri.parse('https://example.com/items/7');
  final headers = {
    'Accept': 'application/json',
    'X-Tag': 'a, b',
  };
  final response = await http.delete(url, headers: headers);
  print(response.statusCode);
  print(response.body);
}
)dart");
    QTest::newRow("dio headers") << headers() << true << QStringLiteral(R"dart(import 'package:dio/dio.dart';

Future<void> main() async {
  final dio = Dio();
  final response = await dio.request<String>(
    'https://example.com/items/7',
    options: Options(
      method: 'DELETE',
      headers: {
        'Accept': 'application/json',
        'X-Tag': 'a, b',
      },
      responseType: ResponseType.plain,
    ),
  );
  print(response.statusCode);
  print(response.data);
}
)dart");
    QTest::newRow("http basic auth") << auth() << false
                                     << QStringLiteral(R"dart(import 'package:http/http.dart' as http;

Future<void> main() async {
  final url = Uri.parse('https://example.com/me');
  final headers = {
    'Authorization': 'Basic YWxpY2U6c2VjcmV0',
  };
  final response = await http.get(url, headers: headers);
  print(response.statusCode);
  print(response.body);
}
)dart");
    QTest::newRow("dio basic auth") << auth() << true << QStringLiteral(R"dart(import 'package:dio/dio.dart';

Future<void> main() async {
  final dio = Dio();
  final response = await dio.request<String>(
    'https://example.com/me',
    options: Options(
      method: 'GET',
      headers: {
        'Authorization': 'Basic YWxpY2U6c2VjcmV0',
      },
      responseType: ResponseType.plain,
    ),
  );
  print(response.statusCode);
  print(response.data);
}
)dart");
    // send() gives a streamed response, so the snippet collects it with fromStream() before it can
    // print the body like the others.
    QTest::newRow("http OPTIONS with a bearer token")
        << bearerOptions() << false << QStringLiteral(R"dart(import 'package:http/http.dart' as http;

Future<void> main() async {
  final url = Uri.parse('https://example.com/api');
  final headers = {
    'Authorization': 'Bearer tok',
  };
  final request = http.Request('OPTIONS', url);
  request.headers.addAll(headers);
  final response = await http.Response.fromStream(await request.send());
  print(response.statusCode);
  print(response.body);
}
)dart");
    // dio takes the method as a string, so OPTIONS has the same shape here as GET or POST.
    QTest::newRow("dio OPTIONS with a bearer token")
        << bearerOptions() << true << QStringLiteral(R"dart(import 'package:dio/dio.dart';

Future<void> main() async {
  final dio = Dio();
  final response = await dio.request<String>(
    'https://example.com/api',
    options: Options(
      method: 'OPTIONS',
      headers: {
        'Authorization': 'Bearer tok',
      },
      responseType: ResponseType.plain,
    ),
  );
  print(response.statusCode);
  print(response.data);
}
)dart");
}

void TestDartSnippet::snippets()
{
    QFETCH(TabRequest, tab);
    QFETCH(bool, dio);
    QFETCH(QString, expected);
    const QString snippet = dio ? dart_snippet::dio(tab) : dart_snippet::http(tab);
    // Setting this variable prints the generated code, unquoted, ready to be copied into an
    // expected text.
    if (qEnvironmentVariableIsSet("PRINT_SNIPPETS")) qInfo().noquote() << "\n" << snippet;
    // The project's formatter takes it, and leaves it as it is: it is laid out already.
    const QByteArray utf8 = snippet.toUtf8();
    // The view does not own its characters, so the byte array has to stay alive until the
    // formatter has returned.
    const dart_format::FormatResult formatted = dart_format::format(std::string_view(utf8.constData(), utf8.size()));
    QVERIFY2(formatted.ok, formatted.error.message.c_str());
    // Compared before the expected text, so a snippet that is merely laid out wrongly is reported
    // as such, against the formatter's own result.
    QCOMPARE(QString::fromStdString(formatted.code), snippet);
    QCOMPARE(snippet, expected);
}

void TestDartSnippet::literals()
{
    QCOMPARE(dart_snippet::literal(QStringLiteral("a'b$c\\d\n\x01")), QStringLiteral("'a\\'b\\$c\\\\d\\n\\x01'"));
    // A letter outside ASCII is kept as it is, not turned into an escape.
    QCOMPARE(dart_snippet::literal(QStringLiteral("caf\u00e9")), QStringLiteral("'caf\u00e9'"));
    // Control characters with a short escape use it, others a two-digit \x escape; DEL needs none.
    QCOMPARE(dart_snippet::literal(QStringLiteral("\b\v\f\r\t\x1b\x7f")), QStringLiteral("'\\b\\v\\f\\r\\t\\x1B\x7f'"));
}

// No application object is created: generating and formatting text needs neither an event loop nor
// a window.
QTEST_APPLESS_MAIN(TestDartSnippet)
#include "test_dart_snippet.moc"
