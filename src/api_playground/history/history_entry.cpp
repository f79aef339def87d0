/*
 * Prepares a sent request for storage: it cuts long bodies, clears credentials typed into the
 * options, and works out the entry's size and searchable text. The size and search text are
 * computed from the current fields on each call, so they must be taken after the bodies are set.
 */
#include "src/api_playground/history/history_entry.h"

namespace {

bool isPlaceholderOnly(const QString& value) { return value.isEmpty() || value.contains(QLatin1String("{{")); }

bool isCredentialHeader(const QString& name)
{
    for (const char* known : {"authorization", "proxy-authorization", "cookie", "x-api-key"})
        if (name.trimmed().compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

void HistoryEntry::setRequestBody(const QByteArray& body)
{
    // A body of exactly maxBodyBytes is kept whole and not marked as cut.
    requestBodyCut = body.size() > maxBodyBytes;
    requestBody = requestBodyCut ? body.left(maxBodyBytes) : body;
}

void HistoryEntry::setResponseBody(const QByteArray& body)
{
    responseBodyCut = body.size() > maxBodyBytes;
    responseBody = responseBodyCut ? body.left(maxBodyBytes) : body;
}

RequestOptions HistoryEntry::withoutClearSecrets(RequestOptions options)
{
    // A value naming a variable (`{{token}}`) says where the secret is without holding it.
    if (!isPlaceholderOnly(options.token)) options.token.clear();
    if (!isPlaceholderOnly(options.password)) options.password.clear();
    // Disabled rows are checked as well, since they are stored with the others.
    for (RequestOptions::Row& row : options.headers)
        if (isCredentialHeader(row.name) && !isPlaceholderOnly(row.value)) row.value.clear();
    return options;
}

qint64 HistoryEntry::size() const
{
    qint64 headerBytes = 0;
    for (const auto& [name, value] : meta.headers) headerBytes += name.size() + value.size();
    return requestBody.size() + responseBody.size() + headerBytes + 2 * (url.size() + resolvedUrl.size()) +
           options.toJson().size() + 2 * error.size() + 256;
}

QString HistoryEntry::searchText() const
{
    // The cut counts bytes and can split a multi-byte character, which fromUtf8 then decodes as a
    // replacement character.
    return QString::fromUtf8(requestBody.left(searchTextBytes)) + QLatin1Char('\n') +
           QString::fromUtf8(responseBody.left(searchTextBytes));
}
