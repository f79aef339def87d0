/*
 * Converts a tab's last answer to and from what is stored: a JSON text for everything but the
 * body, and the body as separate raw bytes. The size limit is applied once, when the answer is
 * captured, and the outcome travels in the JSON as a flag. Reading back is lenient: a missing or
 * mistyped field takes a default, and only text that is not a JSON object fails.
 */
#include "src/api_playground/store/stored_response.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {
std::string bytes(const QByteArray& data) { return std::string(data.constData(), std::size_t(data.size())); }
// Gives UTF-8, which dump() needs: by default it throws on invalid UTF-8.
std::string text(const QString& value) { return value.toStdString(); }
QByteArray fromBytes(const std::string& data) { return QByteArray(data.data(), qsizetype(data.size())); }
}  // namespace

StoredResponse StoredResponse::of(const ResponseMeta& meta, const QString& error, const QByteArray& body)
{
    StoredResponse stored;
    stored.meta = meta;
    stored.error = error;
    // The limit is inclusive: 2097152 bytes are kept, 2097153 are not, and a body is never
    // truncated.
    if (body.size() <= maxKeptBytes)
        stored.body = body;
    else
        stored.meta.bodyNotKept = true;
    return stored;
}

QByteArray StoredResponse::metaJson() const
{
    nlohmann::ordered_json json;
    json["answered"] = meta.answered;
    json["status"] = meta.status;
    json["reason"] = text(meta.reason);
    json["elapsedMs"] = meta.elapsedMs;
    json["bodyBytes"] = meta.bodyBytes;
    json["bodyKept"] = !meta.bodyNotKept;
    json["error"] = text(error);
    // Created as an array explicitly, so an answer without headers is written as [] and not null.
    auto headers = nlohmann::ordered_json::array();
    // Header bytes are kept as Latin-1 text, which maps every byte to one character and back.
    for (const auto& [name, value] : meta.headers)
        headers.push_back({text(QString::fromLatin1(name)), text(QString::fromLatin1(value))});
    json["headers"] = std::move(headers);
    return fromBytes(json.dump());
}

std::optional<StoredResponse> StoredResponse::fromStored(const QByteArray& metaJson, const QByteArray& body)
{
    const auto json = nlohmann::ordered_json::parse(bytes(metaJson), nullptr, false);
    // With exceptions off, broken or empty text parses to a discarded value, which is not an
    // object either, so one check covers both cases.
    if (!json.is_object()) return std::nullopt;
    StoredResponse stored;
    const auto str = [&](const char* key) {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    const auto number = [&](const char* key) -> qint64 {
        const auto it = json.find(key);
        // A fraction such as 12.5 is not an integer and reads as 0.
        return it != json.end() && it->is_number_integer() ? it->get<qint64>() : 0;
    };
    const auto flag = [&](const char* key, bool otherwise) {
        const auto it = json.find(key);
        return it != json.end() && it->is_boolean() ? it->get<bool>() : otherwise;
    };
    stored.meta.answered = flag("answered", false);
    stored.meta.status = int(number("status"));
    stored.meta.reason = str("reason");
    stored.meta.elapsedMs = number("elapsedMs");
    stored.meta.bodyBytes = number("bodyBytes");
    stored.meta.bodyNotKept = !flag("bodyKept", true);
    stored.error = str("error");
    if (const auto it = json.find("headers"); it != json.end() && it->is_array()) {
        for (const auto& pair : *it) {
            // A malformed entry is skipped alone; the other headers still load.
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
            stored.meta.headers.append({QString::fromStdString(pair[0].get<std::string>()).toLatin1(),
                                        QString::fromStdString(pair[1].get<std::string>()).toLatin1()});
        }
    }
    // The flag decides, so bytes passed along with a "not kept" answer are ignored.
    if (!stored.meta.bodyNotKept) stored.body = body;
    return stored;
}
