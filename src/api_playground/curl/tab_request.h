#pragma once

#include "src/api_playground/request_options.h"
#include "src/api_playground/request_type.h"

#include <QString>

// What one request tab sends: its method, the URL typed into it, the body text and its options (params in
// step with the URL, headers, auth, body kind and form rows). What curl import fills in and what Copy as
// curl and Copy as Dart write out.
struct TabRequest {
    RequestType method = RequestType::get;
    QString url;
    QString body;
    RequestOptions options;

    friend bool operator==(const TabRequest&, const TabRequest&) = default;
};
