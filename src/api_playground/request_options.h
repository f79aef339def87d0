#pragma once

#include "src/api_playground/request_type.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What a request tab sends besides its method, URL and body text: query parameters (kept in step with the
// URL), headers, authorisation and the kind of body. Stored with the tab as compact JSON.
struct RequestOptions {
    struct Row {
        bool enabled = true;
        QString name;
        QString value;
        friend bool operator==(const Row&, const Row&) = default;
    };
    enum class Auth { none, bearer, basic };
    enum class BodyKind { none, json, text, form };

    QList<Row> params;
    QList<Row> headers;
    Auth auth = Auth::none;
    QString token;
    QString user;
    QString password;
    BodyKind bodyKind = BodyKind::json;
    QList<Row> form;
    // A GET sends its body only when the user asks for it; HEAD and OPTIONS never send one.
    bool bodyWithGet = false;

    friend bool operator==(const RequestOptions&, const RequestOptions&) = default;

    QByteArray toJson() const;
    // Unknown or damaged parts fall back to the defaults; nullopt only for text that is not a JSON object.
    static std::optional<RequestOptions> fromJson(const QByteArray& json);

    // Whether a request of `type` goes out with the body these options describe.
    bool sendsBody(RequestType type) const;

    // The Authorization header value the auth settings give; empty for none.
    QByteArray authorization() const;
    // The form rows, enabled ones only, as application/x-www-form-urlencoded.
    QByteArray formBody() const;
};
