/*
 * Classifies clipboard text by tests on its trimmed form, where the first match wins: JSON, then
 * curl, then a web address. Text that fits none of them, or is blank, is Other.
 */
#include "src/app/commands/clipboard_kind.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

bool isJsonDocument(const QString& text)
{
    // front() needs a non-empty text, which classifyClipboard() ensures. Bare values such as 42
    // are valid JSON but stop here, before the conversion to UTF-8.
    const QChar first = text.front();
    if (first != QLatin1Char('{') && first != QLatin1Char('[')) return false;
    const QByteArray utf8 = text.toUtf8();
    // accept() checks the grammar without building a tree, so a large sample costs little.
    return nlohmann::json::accept(utf8.constBegin(), utf8.constEnd());
}

bool isCurlCommand(const QString& text)
{
    // The blank after the name is required: "curl.exe -s x" matches, "curly" does not.
    static const QRegularExpression curl(QStringLiteral("^curl(\\.exe)?\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    return curl.match(text).hasMatch();
}

bool isWebAddress(const QString& text)
{
    for (const QChar c : text)
        if (c.isSpace()) return false;
    // Strict mode rejects malformed text that the tolerant mode would repair.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

ClipboardKind classifyClipboard(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty()) return ClipboardKind::Other;
    if (isJsonDocument(text)) return ClipboardKind::Json;
    if (isCurlCommand(text)) return ClipboardKind::Curl;
    if (isWebAddress(text)) return ClipboardKind::Url;
    return ClipboardKind::Other;
}
