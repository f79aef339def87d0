#pragma once

#include "src/api_playground/request_type.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One request tab as it is stored: caption, stored URL text, body, method and a stored response text.
// Immutable apart from `id`, which is set once, when the store has assigned the record its key.
class ApiTool final {
public:
    ApiTool(std::optional<std::int64_t> id, QString title, QString url, std::int64_t index, QString reqestBody,
            RequestType type, QString response);

    // The record that both tab-creating actions start with: "New", "url", 0, "", GET, "response".
    static ApiTool newTab();
    // What the URL field of a tab shows for a stored `url`: the text typed into it, or nothing for the
    // placeholder "url" that a new tab (and every tab of the previous version) is stored with.
    static QString typedUrl(const QString& storedUrl);

    const std::optional<std::int64_t>& id() const { return id_; }
    const QString& title() const { return title_; }
    const QString& url() const { return url_; }
    std::int64_t index() const { return index_; }
    const QString& reqestBody() const { return reqestBody_; }
    RequestType type() const { return type_; }
    const QString& response() const { return response_; }

    // Only for the key the store assigned.
    void setId(std::int64_t id) { id_ = id; }

    // Only the body, the method, the URL typed into the tab and its caption can change; everything else is
    // copied.
    ApiTool copyWith(std::optional<QString> reqestBody = std::nullopt, std::optional<RequestType> type = std::nullopt,
                     std::optional<QString> url = std::nullopt, std::optional<QString> title = std::nullopt) const;

    friend bool operator==(const ApiTool& a, const ApiTool& b);

    // Exclusive-or of the hashes of the seven fields, in field order.
    std::size_t hashCode() const;

    // Keys "id", "title", "url", "index", "reqestBody", "type" (the method's label), "response", in that order.
    nlohmann::ordered_json toMap() const;
    // The compact JSON text of toMap().
    QString toJson() const;
    // "ApiTool(id: null, title: New, ...)".
    QString toString() const;

private:
    std::optional<std::int64_t> id_;
    QString title_;
    QString url_;
    std::int64_t index_ = 0;
    QString reqestBody_;
    RequestType type_ = RequestType::get;
    QString response_;
};

using ApiToolList = std::vector<ApiTool>;

template <>
struct std::hash<ApiTool> {
    std::size_t operator()(const ApiTool& tool) const noexcept { return tool.hashCode(); }
};
