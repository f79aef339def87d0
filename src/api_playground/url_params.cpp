/*
 * Cuts the URL text by hand instead of passing it through QUrl, so the base and fragment come back
 * character for character. fromUrl() turns the query into decoded rows, and withParams() writes
 * the enabled rows back between the same base and fragment; both rely on split() for the cuts.
 */
#include "src/api_playground/url_params.h"

#include <QUrl>

namespace url_params {
namespace {

struct Parts {
    QString base;      // up to the "?"
    QString query;     // between "?" and "#"
    QString fragment;  // from "#" on, "#" included
    bool hasQuery = false;
};

// The fragment is cut off first, since a "?" after "#" starts no query: "a?x=1#b?c" gives base
// "a", query "x=1" and fragment "#b?c".
Parts split(const QString& url)
{
    Parts parts;
    qsizetype hash = url.indexOf(QLatin1Char('#'));
    const QString beforeFragment = hash < 0 ? url : url.left(hash);
    if (hash >= 0) parts.fragment = url.mid(hash);
    const qsizetype mark = beforeFragment.indexOf(QLatin1Char('?'));
    parts.hasQuery = mark >= 0;
    parts.base = mark < 0 ? beforeFragment : beforeFragment.left(mark);
    if (mark >= 0) parts.query = beforeFragment.mid(mark + 1);
    return parts;
}

// Only %XX sequences are decoded; a "+" stays a plus and does not become a space.
QString decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()); }

// What may stay as it is in a query name or value; the rest is percent-encoded ("&", "=", "#", "+",
// spaces and anything outside ASCII included).
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text, "!$'()*,/:;?@[]~")); }

}  // namespace

QList<RequestOptions::Row> fromUrl(const QString& url, const QList<RequestOptions::Row>& previous)
{
    QList<RequestOptions::Row> rows;
    const Parts parts = split(url);
    if (parts.hasQuery && !parts.query.isEmpty()) {
        for (const QString& pair : parts.query.split(QLatin1Char('&'))) {
            if (pair.isEmpty()) continue;
            // Only the first "=" separates: "a=b=c" gives the value "b=c". A bare "flag" gets an
            // empty value and is written back as "flag=".
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            const QString name = equals < 0 ? pair : pair.left(equals);
            const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
            rows.append({true, decoded(name), decoded(value)});
        }
    }
    for (const auto& row : previous)
        if (!row.enabled) rows.append(row);
    return rows;
}

QString withParams(const QString& url, const QList<RequestOptions::Row>& rows)
{
    const Parts parts = split(url);
    QStringList pairs;
    for (const auto& row : rows) {
        if (!row.enabled || (row.name.isEmpty() && row.value.isEmpty())) continue;
        pairs << encoded(row.name) + QLatin1Char('=') + encoded(row.value);
    }
    if (pairs.isEmpty()) return parts.base + parts.fragment;
    return parts.base + QLatin1Char('?') + pairs.join(QLatin1Char('&')) + parts.fragment;
}

}  // namespace url_params
