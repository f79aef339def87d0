#pragma once

#include "src/api_playground/request_options.h"

#include <QList>
#include <QString>

// The query of a URL text as rows of a table, and back. The rest of the URL stays exactly as typed;
// names and values are shown decoded and written percent-encoded.
namespace url_params {

// The URL's query as enabled rows, in order, repeated names kept; the disabled rows of `previous` (which
// the URL does not hold) follow.
QList<RequestOptions::Row> fromUrl(const QString& url, const QList<RequestOptions::Row>& previous);

// The URL with its query replaced by the enabled rows (none: no "?"), any fragment kept.
QString withParams(const QString& url, const QList<RequestOptions::Row>& rows);

}  // namespace url_params
