/*
 * Keeps one list with the version it was read at and patches it in place after this connection's
 * own writes, which spares a full re-read.
 */
#include "src/api_playground/store/api_tool_list_cache.h"

#include <algorithm>
#include <utility>

std::optional<ApiToolList> ApiToolListCache::read(std::int64_t version)
{
    if (!list_) return std::nullopt;
    // A negative version, which ApiToolTable::dataVersion gives on failure, never counts as
    // current.
    if (version < 0 || version != version_) {
        list_.reset();
        return std::nullopt;
    }
    return list_;
}

void ApiToolListCache::fill(ApiToolList list, std::int64_t version)
{
    list_ = std::move(list);
    version_ = version;
}

void ApiToolListCache::store(const ApiTool& record)
{
    if (!list_ || !record.id()) return;
    const std::int64_t id = *record.id();
    // The binary search needs the list in ascending id order, as selectAll delivers it; inserting
    // at the found place keeps that order.
    auto at = std::lower_bound(list_->begin(), list_->end(), id,
                               [](const ApiTool& r, std::int64_t key) { return r.id().value_or(0) < key; });
    if (at != list_->end() && at->id() == id)
        *at = record;
    else
        list_->insert(at, record);
}

void ApiToolListCache::erase(std::int64_t id)
{
    if (list_) std::erase_if(*list_, [id](const ApiTool& r) { return r.id() == id; });
}
