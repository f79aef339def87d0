/*
 * Derives a class name and a file name from a request's URL. Both start from the path cut into its
 * non-empty segments: className walks them from the end until one gives a usable name, while
 * saveFileName takes the last one and settles its extension by the content type. Each falls back
 * to a fixed name when the path offers nothing.
 */
#include "src/api_playground/response_tools/response_names.h"

#include "classgen/extension.h"

#include <QStringList>
#include <QUrl>

namespace response_names {
namespace {

QStringList pathSegments(const QString& url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    QString path = parsed.path(QUrl::FullyDecoded);
    if (parsed.host().isEmpty() && !url.contains(QLatin1String("://"))) {
        // Typed without a scheme: the part after the first slash is the path.
        path = url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
        // Without a slash the text is only a host, so no segments come out.
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        path = slash < 0 ? QString() : path.mid(slash);
    }
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString withoutExtension(const QString& segment)
{
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    // A leading dot does not start an extension: ".env" stays whole, while "users.json" becomes
    // "users".
    return dot > 0 ? segment.left(dot) : segment;
}

bool isNumber(const QString& text)
{
    // Without this the loop would pass an empty text as a number.
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

// English plurals as API paths use them.
QString singular(const QString& word)
{
    // The endings are tested on the lower-case copy but cut from the original, so the stem keeps
    // its case. The order matters, as the special endings must be tried before the plain s:
    // categories gives category, boxes box, addresses address, orders order, and status stays as
    // it is.
    const QString lower = word.toLower();
    if (lower.endsWith(QLatin1String("people"))) return word.left(word.size() - 6) + QStringLiteral("person");
    if (lower.endsWith(QLatin1String("ies")) && word.size() > 3) return word.left(word.size() - 3) + QLatin1Char('y');
    for (const char* ending : {"sses", "shes", "ches", "xes", "zzes"})
        if (lower.endsWith(QLatin1String(ending))) return word.left(word.size() - 2);
    for (const char* ending : {"ss", "us", "is"})
        if (lower.endsWith(QLatin1String(ending))) return word;
    if (lower.endsWith(QLatin1Char('s')) && word.size() > 1) return word.left(word.size() - 1);
    return word;
}

}  // namespace

QString className(const QString& url)
{
    const QStringList segments = pathSegments(url);
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        const QString segment = withoutExtension(*it);
        if (isNumber(segment)) continue;
        const QByteArray name = singular(segment).toUtf8();
        const std::string camel = classgen::upperCamel(std::string_view(name.constData(), std::size_t(name.size())));
        // A name must start with a letter.
        if (camel.empty() || !std::isalpha(static_cast<unsigned char>(camel.front()))) continue;
        return QString::fromStdString(camel);
    }
    return QStringLiteral("Response");
}

QString saveFileName(const QString& url, QByteArrayView contentType)
{
    // Parameters are cut off first, so "application/json; charset=utf-8" counts as JSON. Matching
    // the end also takes in types such as application/problem+json.
    const QString type = QString::fromLatin1(contentType).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    QString extension = QStringLiteral(".txt");
    if (type.endsWith(QLatin1String("json")))
        extension = QStringLiteral(".json");
    else if (type.endsWith(QLatin1String("xml")))
        extension = QStringLiteral(".xml");
    else if (type == QLatin1String("text/html"))
        extension = QStringLiteral(".html");
    else if (type == QLatin1String("text/csv"))
        extension = QStringLiteral(".csv");
    else if (type.isEmpty())
        extension = QStringLiteral(".json");
    const QStringList segments = pathSegments(url);
    QString base = segments.isEmpty() ? QStringLiteral("response") : segments.back();
    // Nothing that a file system would take as a folder or refuse.
    for (QChar& c : base)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    // "report.csv" sent as text/csv keeps its name; "export.php" sent as JSON becomes
    // "export.json".
    if (base.endsWith(extension, Qt::CaseInsensitive)) return base;
    return withoutExtension(base) + extension;
}

}  // namespace response_names
