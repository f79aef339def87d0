#pragma once

#include "src/api_playground/api_tool.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/api_playground/curl/tab_request.h"

#include <cstdint>
#include <memory>
#include <vector>

class QObject;
struct HistoryEntry;
namespace cells {
class Container;
}

// Creating, loading, selecting and closing request tabs, through the tab cells and the store.
namespace api_tool_tabs {

// Sets the tabs up from the first 30 stored records each time the playground is opened; on a first start
// stores a new tab. Results arriving after `context` is gone are dropped.
void load(cells::Container& container, QObject* context);

// The navigator's plus icon: stores a new tab and selects it, whichever tool is on show.
void create(cells::Container& container);

// As create(), with `url` in the new tab's URL field (the URL is typed text: not stored).
void createWithUrl(cells::Container& container, const QString& url);

// As create(), with the method, URL, body, options and answer of a request from the history.
void createFromHistory(cells::Container& container, const HistoryEntry& entry);

// As create(), with the method, URL, body and options of `request` (an imported curl command).
void createWithRequest(cells::Container& container, const TabRequest& request);

void select(cells::Container& container, std::int64_t id);

// Closes the tab of `id`; `shown` is the strip's list, changed in place. When the closed tab was the last
// of several, the tab now last is selected.
void close(cells::Container& container, std::int64_t id, ApiToolList& shown);

// The tab's caption, stored; an empty one gives back the default "New".
void rename(cells::Container& container, std::int64_t id, const QString& title);

// A new tab right after `id` holding what it holds: caption, method, URL, body, options and last answer.
void duplicate(cells::Container& container, std::int64_t id);

// Closes every tab of `shown` but `keep`, which is selected.
void closeOthers(cells::Container& container, std::int64_t keep, ApiToolList& shown);

// Opens the tab closed last again, at its old place, with everything it held; false when none is left.
bool reopenLast(cells::Container& container);

// Moves the tab to `to` in the strip's order (`order` is the strip's list of keys); the order is stored.
void move(cells::Container& container, std::int64_t id, int to, std::vector<std::int64_t> order);

// The content of a tab that the load did not set up (stored records beyond the first 30): made from its
// record when it is first selected, and kept like the others.
std::shared_ptr<ApiToolTabContent> contentFor(cells::Container& container, const ApiTool& record);

// Shows the stored record in its tab as if just loaded: body, URL and method (another copy's version).
void adoptStored(cells::Container& container, const ApiTool& stored);

}  // namespace api_tool_tabs
