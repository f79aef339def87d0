/*
 * Builds, copies, compares and serialises the record of a request tab. Changes go through
 * copyWith(), which makes a new record and leaves the old one alone. Equality, the hash, toMap()
 * and toString() each go over the same seven fields, so a new field has to be added to all of
 * them; otherwise equal records could hash differently or a value could be lost on the way to
 * JSON.
 */
#include "src/api_playground/api_tool.h"

#include <QHash>

#include <utility>

namespace {

// What an absent id contributes to the hash: a fixed value, as for any null.
constexpr std::size_t nullHash = 2011;

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

ApiTool::ApiTool(std::optional<std::int64_t> id, QString title, QString url, std::int64_t index, QString reqestBody,
                 RequestType type, QString response)
    : id_(id),
      title_(std::move(title)),
      url_(std::move(url)),
      index_(index),
      reqestBody_(std::move(reqestBody)),
      type_(type),
      response_(std::move(response))
{
}

ApiTool ApiTool::newTab()
{
    // There is no id until setId() is called. The URL is the placeholder that typedUrl() turns
    // into an empty field.
    return ApiTool(std::nullopt, QStringLiteral("New"), QStringLiteral("url"), 0, QString(), RequestType::get,
                   QStringLiteral("response"));
}

QString ApiTool::typedUrl(const QString& storedUrl)
{
    // An exact, case-sensitive match: "url" gives an empty string, "URL" comes back unchanged.
    return storedUrl == QLatin1String("url") ? QString() : storedUrl;
}

ApiTool ApiTool::copyWith(std::optional<QString> reqestBody, std::optional<RequestType> type,
                          std::optional<QString> url, std::optional<QString> title) const
{
    // An argument left out keeps the field, while an empty string that is passed replaces it; that
    // is how a body can be cleared. The id, index and response are carried over.
    return ApiTool(id_, title ? std::move(*title) : title_, url ? std::move(*url) : url_, index_,
                   reqestBody ? std::move(*reqestBody) : reqestBody_, type.value_or(type_), response_);
}

bool operator==(const ApiTool& a, const ApiTool& b)
{
    return a.id_ == b.id_ && a.title_ == b.title_ && a.url_ == b.url_ && a.index_ == b.index_ &&
           a.reqestBody_ == b.reqestBody_ && a.type_ == b.type_ && a.response_ == b.response_;
}

std::size_t ApiTool::hashCode() const
{
    // Different records may share a hash, so operator== has the last word.
    return (id_ ? std::hash<std::int64_t>{}(*id_) : nullHash) ^ qHash(title_) ^ qHash(url_) ^
           std::hash<std::int64_t>{}(index_) ^ qHash(reqestBody_) ^ std::hash<int>{}(request_type::ordinal(type_)) ^
           qHash(response_);
}

nlohmann::ordered_json ApiTool::toMap() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // The key is present even without an id, with null as its value. Both branches are wrapped
    // because the conditional needs one common type.
    map["id"] = id_ ? nlohmann::ordered_json(*id_) : nlohmann::ordered_json(nullptr);
    map["title"] = utf8(title_);
    map["url"] = utf8(url_);
    map["index"] = index_;
    map["reqestBody"] = utf8(reqestBody_);
    map["type"] = utf8(request_type::label(type_));
    map["response"] = utf8(response_);
    return map;
}

QString ApiTool::toJson() const
{
    // QString::toStdString always yields valid UTF-8, so the strict handler never fires.
    return QString::fromStdString(toMap().dump());
}

QString ApiTool::toString() const
{
    // Values go in without quotes or escapes, so this text is for reading, not for parsing back.
    return QStringLiteral("ApiTool(id: ") + (id_ ? QString::number(*id_) : QStringLiteral("null")) +
           QStringLiteral(", title: ") + title_ + QStringLiteral(", url: ") + url_ + QStringLiteral(", index: ") +
           QString::number(index_) + QStringLiteral(", reqestBody: ") + reqestBody_ + QStringLiteral(", type: ") +
           request_type::toString(type_) + QStringLiteral(", response: ") + response_ + QLatin1Char(')');
}
