#pragma once

#include "src/api_playground/request_options.h"
#include "src/api_playground/request_type.h"
#include "src/api_playground/response_meta.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// One sent request as the history keeps it: what was typed (placeholders kept, so no secret value of an
// environment is written), the URL as sent with secret values shown as "•••", and the answer. Bodies over
// `maxBodyBytes` are kept as their first `maxBodyBytes` and marked cut.
struct HistoryEntry {
    static constexpr qsizetype maxBodyBytes = qsizetype{2} * 1024 * 1024;

    std::int64_t id = 0;
    qint64 sentAt = 0;  // milliseconds since the epoch, UTC
    RequestType method = RequestType::get;
    QString url;
    QString resolvedUrl;
    // Params, headers, auth and body kind as typed; an auth token or password typed in clear is left out.
    RequestOptions options;
    QByteArray requestBody;
    bool requestBodyCut = false;
    ResponseMeta meta;  // the response line and headers
    QString error;      // why the request failed; empty when it did not
    QByteArray responseBody;
    bool responseBodyCut = false;

    // Takes the bodies, cutting each to maxBodyBytes.
    void setRequestBody(const QByteArray& body);
    void setResponseBody(const QByteArray& body);
    // The options without secrets typed in clear (auth token and password, credential headers).
    static RequestOptions withoutClearSecrets(RequestOptions options);

    // What the entry counts toward the history's size bound.
    qint64 size() const;
    // What the body filter searches: the start of both bodies as text.
    QString searchText() const;
    static constexpr qsizetype searchTextBytes = 4096;
};

// What the history list shows of an entry; read without its bodies.
struct HistorySummary {
    std::int64_t id = 0;
    qint64 sentAt = 0;
    QString method;
    QString url;
    int status = 0;
    bool answered = false;
    QString error;
    qint64 elapsedMs = 0;
    qint64 bodyBytes = 0;

    friend bool operator==(const HistorySummary&, const HistorySummary&) = default;
};

// The history's bound: the newest `maxEntries` entries, or fewer when they would pass `maxBytes`.
struct HistoryBounds {
    static constexpr int defaultMaxEntries = 1000;
    static constexpr qint64 defaultMaxBytes = qint64{500} * 1024 * 1024;
    int maxEntries = defaultMaxEntries;
    qint64 maxBytes = defaultMaxBytes;
};
