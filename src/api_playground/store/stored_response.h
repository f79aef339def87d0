#pragma once

#include "src/api_playground/response_meta.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A tab's last answer as the store keeps it, so a restart shows it again: the response line and headers,
// why the request failed (if it did), and the body when it is at most `maxKeptBytes`.
struct StoredResponse {
    static constexpr qsizetype maxKeptBytes = qsizetype{2} * 1024 * 1024;

    ResponseMeta meta;
    QString error;
    // The compact JSON text the tab showed; empty when not kept (see meta.bodyNotKept).
    QByteArray body;

    // What to keep of an answer: the body only when it is small enough.
    static StoredResponse of(const ResponseMeta& meta, const QString& error, const QByteArray& body);

    // The response line, headers and error as compact JSON text, and back (nullopt for text that is not).
    QByteArray metaJson() const;
    static std::optional<StoredResponse> fromStored(const QByteArray& metaJson, const QByteArray& body);
};
