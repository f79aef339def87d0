#pragma once

#include "src/api_playground/api_tool.h"
#include "src/api_playground/raw_body.h"
#include "src/api_playground/request_type.h"
#include "src/api_playground/response_meta.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The state of one request tab's controller.
struct ApiToolState {
    bool requestState = false;  // true while a request of this tab is loading
    RequestType requestType = RequestType::get;
    // The last successful response as compact JSON text, UTF-8. Kept as bytes (implicitly shared) so a
    // 100 MB answer is held once and copying the state costs nothing; decode with QString::fromUtf8.
    QByteArray response;
    // The last answer's body as it arrived (not kept between runs: empty after a restart) and its type.
    RawBody rawBody;
    QByteArray contentType;
    // Why the last request failed (refused, host not found, TLS, too many redirects, HTTP status, body not
    // JSON, cancelled, too large, timed out); empty while loading and after a success.
    QString error;
    // The tab's time-out in seconds for a whole request, 0 for none. Lives as long as the tab; not stored.
    int timeoutSeconds = 0;
    // The last answer's status line, time, size and headers; `answered` is false while loading, before
    // any answer and after a failure that got none.
    ResponseMeta meta;

    static ApiToolState fromRecord(const ApiTool& record);

    ApiToolState copyWith(std::optional<bool> requestState = std::nullopt,
                          std::optional<RequestType> requestType = std::nullopt,
                          std::optional<QByteArray> response = std::nullopt,
                          std::optional<QString> error = std::nullopt) const;
};
