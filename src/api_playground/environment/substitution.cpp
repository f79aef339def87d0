/*
 * Replaces `{{name}}` placeholders with variable values, in a single text or across a whole
 * request. The work is done by replaced; the public functions differ in whether they collect
 * unknown names and whether they mask secrets. resolve works on a copy of the options and passes
 * one shared list of unknown names through its fields, so the order of its calls sets the order of
 * the names in the message.
 */
#include "src/api_playground/environment/substitution.h"

#include <QRegularExpression>

namespace substitution {
namespace {

const QRegularExpression& placeholder()
{
    // Spaces just inside the braces are skipped, so `{{ base_url }}` finds base_url. A text such
    // as `{{a b}}` does not match: it stays as typed and is not listed as unknown.
    static const QRegularExpression pattern(QStringLiteral("\\{\\{\\s*([A-Za-z0-9_.\\-]+)\\s*\\}\\}"));
    return pattern;
}

const Environment::Variable* find(const QList<Environment::Variable>& variables, const QString& name)
{
    // The last of two rows with one name wins, as it would when read top to bottom.
    for (auto it = variables.crbegin(); it != variables.crend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

QString replaced(const QString& text, const QList<Environment::Variable>& variables, QStringList* unknown,
                 bool maskSecrets)
{
    if (!text.contains(QLatin1String("{{"))) return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    // from is a position in the original text, so inserted values are never scanned. With host set
    // to `a.b` and id unknown, `{{host}}/{{id}}` gives `a.b/{{id}}` and lists id.
    for (auto it = placeholder().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString name = match.captured(1);
        if (const Environment::Variable* variable = find(variables, name)) {
            out += maskSecrets && variable->secret ? QStringLiteral("•••") : variable->value;
        } else {
            out += match.captured(0);
            if (unknown && !unknown->contains(name)) unknown->append(name);
        }
    }
    out += QStringView(text).mid(from);
    return out;
}

void resolveRows(QList<RequestOptions::Row>& rows, const QList<Environment::Variable>& variables, QStringList& unknown)
{
    for (RequestOptions::Row& row : rows) {
        // Disabled rows keep their placeholders, and a name used just there is not reported as
        // unknown.
        if (!row.enabled) continue;
        row.name = replaced(row.name, variables, &unknown, false);
        row.value = replaced(row.value, variables, &unknown, false);
    }
}

}  // namespace

Result substitute(const QString& text, const QList<Environment::Variable>& variables)
{
    Result result;
    result.text = replaced(text, variables, &result.unknown, false);
    return result;
}

QString resolvedForScreen(const QString& text, const QList<Environment::Variable>& variables)
{
    return replaced(text, variables, nullptr, true);
}

Request resolve(const QString& url, const QString& body, const RequestOptions& options,
                const QList<Environment::Variable>& variables)
{
    Request request;
    request.options = options;
    request.url = replaced(url, variables, &request.unknown, false);
    resolveRows(request.options.params, variables, request.unknown);
    resolveRows(request.options.headers, variables, request.unknown);
    resolveRows(request.options.form, variables, request.unknown);
    // Only the fields of the chosen auth kind are resolved, so an unknown name left in a token
    // does not count while basic auth is selected.
    if (options.auth == RequestOptions::Auth::bearer)
        request.options.token = replaced(options.token, variables, &request.unknown, false);
    if (options.auth == RequestOptions::Auth::basic) {
        request.options.user = replaced(options.user, variables, &request.unknown, false);
        request.options.password = replaced(options.password, variables, &request.unknown, false);
    }
    request.body = replaced(body, variables, &request.unknown, false);
    return request;
}

QString unknownMessage(const QStringList& names)
{
    // Two names a and b read as "the variables {{a}}, {{b}} are not in the active environment. Add
    // them".
    QStringList quoted;
    for (const QString& name : names) quoted << QStringLiteral("{{%1}}").arg(name);
    return QStringLiteral("Not sent: %1 %2 not in the active environment. Add %3 or choose another environment.")
        .arg(names.size() == 1 ? QStringLiteral("the variable") : QStringLiteral("the variables"),
             quoted.join(QStringLiteral(", ")) + (names.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are")),
             names.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

}  // namespace substitution
