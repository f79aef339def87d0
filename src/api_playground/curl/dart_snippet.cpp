/*
 * Turns a request tab into the text of a small Dart program, either for package:http or for dio.
 * Both generators first call sentBy, which reduces the tab to a plain list of headers and an
 * optional body, so the two programs agree on what is sent. They then join Dart source from
 * fragments with no regard for layout, passing user text through literal, and hand the result to
 * formatted at the end. Nothing is kept between calls.
 */
#include "src/api_playground/curl/dart_snippet.h"

#include "classgen/dart_literal.h"
#include "platform/dart_format/dart_formatter.h"

#include <QStringList>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dart_snippet {
namespace {

// headers is a list rather than a map so that names come out in the order they were first added.
// hasBody is kept apart from body because an empty body can still be one: a POST with no text
// gives hasBody true and the program gets an empty string as its body.
struct Sent {
    std::vector<std::pair<QString, QString>> headers;
    bool hasBody = false;
    QString body;
};

// What the tab sends, as the request code of the playground builds it.
Sent sentBy(const TabRequest& tab)
{
    const RequestOptions& options = tab.options;
    Sent sent;
    if (options.sendsBody(tab.method)) {
        sent.body =
            options.bodyKind == RequestOptions::BodyKind::form ? QString::fromUtf8(options.formBody()) : tab.body;
        // A GET with nothing typed counts as having no body, so it gets no default Content-Type
        // and can still use the short http.get form.
        sent.hasBody = !(tab.method == RequestType::get && sent.body.isEmpty());
    }
    // Names match without regard to case and the first spelling stays: `Accept: a` followed by
    // `accept: b` gives `Accept: a, b`. Without the join the Dart map would hold two separate
    // keys.
    const auto add = [&sent](const QString& name, const QString& value) {
        for (auto& [known, joined] : sent.headers) {
            if (known.compare(name, Qt::CaseInsensitive) == 0) {
                joined += QStringLiteral(", ") + value;
                return;
            }
        }
        sent.headers.emplace_back(name, value);
    };
    bool userType = false;
    for (const RequestOptions::Row& row : options.headers) {
        const QString name = row.name.trimmed();
        if (!row.enabled || name.isEmpty()) continue;
        if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0) userType = true;
        add(name, row.value);
    }
    // The default type is left out when an enabled row already names one, since add would
    // otherwise join both types into one value.
    if (sent.hasBody && !userType) {
        const char* type = options.bodyKind == RequestOptions::BodyKind::json   ? "application/json"
                           : options.bodyKind == RequestOptions::BodyKind::text ? "text/plain; charset=utf-8"
                                                                                : "application/x-www-form-urlencoded";
        add(QStringLiteral("Content-Type"), QString::fromLatin1(type));
    }
    if (const QByteArray authorization = options.authorization(); !authorization.isEmpty()) {
        // The auth setting replaces an Authorization header of the table.
        std::erase_if(sent.headers, [](const auto& h) {
            return h.first.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0;
        });
        sent.headers.emplace_back(QStringLiteral("Authorization"), QString::fromUtf8(authorization));
    }
    return sent;
}

QString headerMap(const Sent& sent)
{
    // Each entry ends in a comma, the last one too, which Dart allows in a map literal: `{'A':
    // 'b',}`.
    QString map = QStringLiteral("{");
    for (const auto& [name, value] : sent.headers) map += literal(name) + QStringLiteral(": ") + literal(value) + ',';
    return map + QLatin1Char('}');
}

QString formatted(const QString& source)
{
    const QByteArray utf8 = source.toUtf8();
    const dart_format::FormatResult result = dart_format::format(std::string_view(utf8.constData(), utf8.size()));
    // Source the formatter rejects is returned as it was built, so the user still gets a program,
    // just not laid out.
    if (!result.ok) return source;
    return QString::fromUtf8(result.code.data(), qsizetype(result.code.size()));
}

}  // namespace

QString literal(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string content = classgen::dartStringContent(std::string_view(utf8.constData(), utf8.size()));
    return QLatin1Char('\'') + QString::fromUtf8(content.data(), qsizetype(content.size())) + QLatin1Char('\'');
}

QString http(const TabRequest& tab)
{
    const Sent sent = sentBy(tab);
    // The URL, headers and body first, each on its own, so the call itself reads on one line.
    QString code = QStringLiteral("final url = Uri.parse(%1);").arg(literal(tab.url));
    if (!sent.headers.empty()) code += QStringLiteral("final headers = %1;").arg(headerMap(sent));
    if (sent.hasBody) code += QStringLiteral("const body = %1;").arg(literal(sent.body));
    // The short form covers methods whose package:http function can take what is sent. A POST
    // becomes `http.post(url, headers: headers, body: body)`, while a GET or HEAD with a body goes
    // through http.Request, because http.get and http.head have no body parameter.
    const bool shorthand = tab.method != RequestType::options &&
                           !(sent.hasBody && (tab.method == RequestType::get || tab.method == RequestType::head));
    if (shorthand) {
        QString arguments = QStringLiteral("url");
        if (!sent.headers.empty()) arguments += QStringLiteral(", headers: headers");
        if (sent.hasBody) arguments += QStringLiteral(", body: body");
        code += QStringLiteral("final response = await http.%1(%2);")
                    .arg(request_type::label(tab.method).toLower(), arguments);
    } else {
        // package:http has no shorthand for these: a Request sent by hand.
        code += QStringLiteral("final request = http.Request(%1, url);").arg(literal(request_type::label(tab.method)));
        if (!sent.headers.empty()) code += QStringLiteral("request.headers.addAll(headers);");
        if (sent.hasBody) code += QStringLiteral("request.body = body;");
        code += QStringLiteral("final response = await http.Response.fromStream(await request.send());");
    }
    return formatted(QStringLiteral("import 'package:http/http.dart' as http;\n\n"
                                    "Future<void> main() async {%1 print(response.statusCode); "
                                    "print(response.body);}\n")
                         .arg(code));
}

QString dio(const TabRequest& tab)
{
    const Sent sent = sentBy(tab);
    // dio takes the method as an option, so one call shape serves every method, with or without a
    // body.
    QString options = QStringLiteral("method: ") + literal(request_type::label(tab.method)) + ',';
    if (!sent.headers.empty()) options += QStringLiteral("headers: ") + headerMap(sent) + ',';
    options += QStringLiteral("responseType: ResponseType.plain,");
    const QString data = sent.hasBody ? QStringLiteral("data: ") + literal(sent.body) + ',' : QString();
    // The three parts go into a single arg call, which fills the markers in one pass. With chained
    // calls a `%2F` inside the URL would be read as marker 2 and overwritten.
    return formatted(QStringLiteral("import 'package:dio/dio.dart';\n\n"
                                    "Future<void> main() async {final dio = Dio();"
                                    "final response = await dio.request<String>(%1,%2 options: Options(%3),);"
                                    "print(response.statusCode); print(response.data);}\n")
                         .arg(literal(tab.url), data, options));
}

}  // namespace dart_snippet
