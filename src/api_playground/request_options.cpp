/*
 * Turns a tab's request options into JSON and back, and derives from them what goes out: whether a
 * body is sent, the authorisation value and the encoded form. Writing and reading must agree on
 * the keys and share the two name tables, so a key changed on one side alone loses that setting on
 * the next read.
 */
#include "src/api_playground/request_options.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <string>

namespace {
using Json = nlohmann::ordered_json;

Json rowsToJson(const QList<RequestOptions::Row>& rows)
{
    auto array = Json::array();
    for (const auto& row : rows)
        array.push_back({{"on", row.enabled}, {"name", row.name.toStdString()}, {"value", row.value.toStdString()}});
    return array;
}

// A missing key and a value of another type both give an empty string, so get is not called on a
// type it would throw on.
QString textOf(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QList<RequestOptions::Row> rowsFromJson(const Json& object, const char* key)
{
    QList<RequestOptions::Row> rows;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return rows;
    for (const auto& entry : *it) {
        if (!entry.is_object()) continue;
        const auto on = entry.find("on");
        // A missing or non-boolean "on" counts as enabled; only an explicit false turns the row
        // off.
        rows.append(
            {on == entry.end() || !on->is_boolean() || on->get<bool>(), textOf(entry, "name"), textOf(entry, "value")});
    }
    return rows;
}

// Indexed by the numeric values of Auth and BodyKind, so the order must match the enums. The loop
// bounds 3 and 4 in fromJson have to grow with these tables.
const char* const authNames[] = {"none", "bearer", "basic"};
const char* const bodyNames[] = {"none", "json", "text", "form"};

// Form encoding: like the URL's own, with spaces as "+".
QByteArray formEncoded(const QString& text) { return QUrl::toPercentEncoding(text, " ").replace(' ', '+'); }
}  // namespace

QByteArray RequestOptions::toJson() const
{
    Json json;
    json["params"] = rowsToJson(params);
    json["headers"] = rowsToJson(headers);
    json["auth"] = authNames[int(auth)];
    json["token"] = token.toStdString();
    json["user"] = user.toStdString();
    json["password"] = password.toStdString();
    json["body"] = bodyNames[int(bodyKind)];
    json["form"] = rowsToJson(form);
    json["bodyWithGet"] = bodyWithGet;
    const std::string text = json.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<RequestOptions> RequestOptions::fromJson(const QByteArray& text)
{
    // With exceptions off, a parse error gives a discarded value, which is not an object and so
    // ends in nullopt.
    const Json json = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    RequestOptions options;
    options.params = rowsFromJson(json, "params");
    options.headers = rowsFromJson(json, "headers");
    const QString auth = textOf(json, "auth");
    // A name that matches nothing leaves the default in place: none here, json for the body kind
    // below.
    for (int i = 0; i < 3; ++i)
        if (auth == QLatin1String(authNames[i])) options.auth = Auth(i);
    options.token = textOf(json, "token");
    options.user = textOf(json, "user");
    options.password = textOf(json, "password");
    const QString body = textOf(json, "body");
    for (int i = 0; i < 4; ++i)
        if (body == QLatin1String(bodyNames[i])) options.bodyKind = BodyKind(i);
    options.form = rowsFromJson(json, "form");
    const auto withGet = json.find("bodyWithGet");
    options.bodyWithGet = withGet != json.end() && withGet->is_boolean() && withGet->get<bool>();
    return options;
}

bool RequestOptions::sendsBody(RequestType type) const
{
    if (bodyKind == BodyKind::none || type == RequestType::head || type == RequestType::options) return false;
    return type != RequestType::get || bodyWithGet;
}

QByteArray RequestOptions::authorization() const
{
    switch (auth) {
        case Auth::none:
            return {};
        case Auth::bearer:
            return "Bearer " + token.toUtf8();
        case Auth::basic:
            // User a and password b are joined to a:b, which gives "Basic YTpi".
            return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
    }
    return {};
}

QByteArray RequestOptions::formBody() const
{
    QByteArray out;
    for (const Row& row : form) {
        // A row with a name but no value still goes out, as "name="; only a disabled or wholly
        // blank row is skipped.
        if (!row.enabled || (row.name.isEmpty() && row.value.isEmpty())) continue;
        if (!out.isEmpty()) out += '&';
        // Name and value are encoded before they are joined, so a separator inside them cannot
        // split the pair: "a b&c" becomes "a+b%26c".
        out += formEncoded(row.name) + '=' + formEncoded(row.value);
    }
    return out;
}
