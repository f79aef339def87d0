/*
 * Creates, changes and closes tabs while keeping three cells and the store in step: the list of
 * records, the map from id to what a tab shows, and the selected id. New tabs pass through addTab,
 * which touches the cells only after the store has given the record its key; renaming, moving and
 * closing change the cells first and the store after. The map holds shared pointers, so copying it
 * does not copy a tab's content. Callbacks hold the container by reference, so it has to outlive
 * store calls under way.
 */
#include "src/api_playground/screens/api_tool_tabs.h"

#include "platform/cells/container.h"
#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/history/history_entry.h"
#include "src/api_playground/store/local_db_repo.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <functional>

namespace api_tool_tabs {
namespace {

std::shared_ptr<ApiToolTabContent> makeContent(const ApiTool& record)
{
    return std::make_shared<ApiToolTabContent>(
        ApiToolTabContent{record, ApiTool::typedUrl(record.url()), record.reqestBody()});
}

// Stores `tab` as a new record; once it has its key, `prepare` adjusts what the tab shows, then the tab joins
// the list and the map and is selected.
void addTab(cells::Container& container, const ApiTool& tab,
            std::function<void(std::int64_t key, ApiToolTabContent& content)> prepare = {})
{
    auto db = container.read(localDbProvider);
    // Shared because the store's answer can come after addTab has returned; the callback then
    // still has the record to complete.
    auto record = std::make_shared<ApiTool>(tab);
    // Bound to the application: the tab is made even when no playground screen exists.
    db->addApiToolInstance(*record, QCoreApplication::instance(),
                           [&container, record, prepare = std::move(prepare)](std::int64_t key) {
                               record->setId(key);
                               auto content = makeContent(*record);
                               // Runs before the tab is selected, so options and responses it
                               // stores are there for whoever reacts to the selection.
                               if (prepare) prepare(key, *content);
                               container.update(apiToolInstanceListProvider, [&](const ApiToolList& old) {
                                   ApiToolList next = old;
                                   next.push_back(*record);
                                   return next;
                               });
                               container.update(apiToolTabMapProvider, [&](const ApiToolTabMap& old) {
                                   ApiToolTabMap next = old;
                                   next[key] = content;
                                   return next;
                               });
                               // Selected last, when the list and the map both know the key.
                               container.cell(selectedApiToolIdProvider).set(key);
                           });
}

}  // namespace

void load(cells::Container& container, QObject* context)
{
    auto db = container.read(localDbProvider);
    db->getAllApiToolInstances(context, [&container, db, context](ApiToolList records) {
        if (records.empty()) {
            auto record = std::make_shared<ApiTool>(ApiTool::newTab());
            db->addApiToolInstance(*record, context, [&container, record](std::int64_t key) {
                record->setId(key);
                container.update(apiToolTabMapProvider, [&](const ApiToolTabMap&) {
                    return ApiToolTabMap{{key, makeContent(*record)}};
                });
                container.cell(selectedApiToolIdProvider).set(key);
                // The list is set last in both branches: whoever reacts to it finds the map and
                // the selection ready.
                container.cell(apiToolInstanceListProvider).set(ApiToolList{*record});
            });
            return;
        }
        ApiToolTabMap map;
        for (const ApiTool& record : records) map.emplace(record.id().value_or(0), makeContent(record));
        const std::int64_t first = records.front().id().value_or(0);
        container.cell(apiToolTabMapProvider).set(std::move(map));
        container.cell(selectedApiToolIdProvider).set(first);
        container.cell(apiToolInstanceListProvider).set(std::move(records));
    });
}

void create(cells::Container& container) { addTab(container, ApiTool::newTab()); }

void createWithUrl(cells::Container& container, const QString& url)
{
    addTab(container, ApiTool::newTab(), [url](std::int64_t, ApiToolTabContent& content) { content.url = url; });
}

void createWithRequest(cells::Container& container, const TabRequest& request)
{
    auto db = container.read(localDbProvider);
    addTab(container, ApiTool::newTab().copyWith(request.body, request.method, request.url),
           [db, options = request.options](std::int64_t key, ApiToolTabContent&) {
               // The options first: the tab's controller reads them when it is made.
               db->updateRequestOptions(key, options);
           });
}

void createFromHistory(cells::Container& container, const HistoryEntry& entry)
{
    auto db = container.read(localDbProvider);
    // Everything taken from `entry` is copied now, because the callback may run after it is gone.
    const StoredResponse response = StoredResponse::of(entry.meta, entry.error, entry.responseBody);
    addTab(container, ApiTool::newTab().copyWith(QString::fromUtf8(entry.requestBody), entry.method, entry.url),
           [db, options = entry.options, response, url = entry.url](std::int64_t key, ApiToolTabContent& content) {
               content.url = url;
               // Options and answer first: the tab's controller reads them when it is made.
               db->updateRequestOptions(key, options);
               db->saveResponse(key, response);
           });
}

void select(cells::Container& container, std::int64_t id) { container.cell(selectedApiToolIdProvider).set(id); }

namespace {

// Puts `key` at `position` of the strip's current order and stores that order.
void placeAt(cells::Container& container, std::int64_t key, int position)
{
    auto db = container.read(localDbProvider);
    std::vector<std::int64_t> ids;
    for (const ApiTool& record : container.read(apiToolInstanceListProvider))
        if (record.id() != key) ids.push_back(record.id().value_or(0));
    // `ids` leaves `key` out, so it ends up in the order once, whether or not the list has it.
    // Position 9 among 4 others is clamped to 4, the end.
    const auto at = std::clamp<std::ptrdiff_t>(position, 0, std::ssize(ids));
    ids.insert(ids.begin() + at, key);
    move(container, key, int(at), ids);
}

}  // namespace

void rename(cells::Container& container, std::int64_t id, const QString& title)
{
    // Blank input falls back to a new tab's title; otherwise runs of white space shrink to one
    // space, so "  my   tab " becomes "my tab".
    const QString caption = title.trimmed().isEmpty() ? ApiTool::newTab().title() : title.simplified();
    container.update(apiToolInstanceListProvider, [&](const ApiToolList& old) {
        ApiToolList next = old;
        for (ApiTool& record : next)
            if (record.id() == id) record = record.copyWith(std::nullopt, std::nullopt, std::nullopt, caption);
        return next;
    });
    container.read(localDbProvider)->renameApiTool(id, caption);
}

void duplicate(cells::Container& container, std::int64_t id)
{
    auto db = container.read(localDbProvider);
    const ApiToolList& list = container.read(apiToolInstanceListProvider);
    const auto found = std::find_if(list.begin(), list.end(), [id](const ApiTool& r) { return r.id() == id; });
    if (found == list.end()) return;
    const int position = int(std::distance(list.begin(), found)) + 1;
    QString url = ApiTool::typedUrl(found->url());
    QString body = found->reqestBody();
    const ApiToolTabMap& map = container.read(apiToolTabMapProvider);
    // The content of an open tab wins over its record, which may lag behind the typing.
    if (const auto content = map.find(id); content != map.end()) {
        url = content->second->url;
        body = content->second->body;
    }
    RequestType type = found->type();
    if (ApiToolController* controller = container.read(apiControllersProvider)->find(id))
        type = controller->state().requestType;
    // An empty address is stored as "url", while content.url below receives the empty text itself.
    const ApiTool copy =
        ApiTool::newTab().copyWith(body, type, url.isEmpty() ? QStringLiteral("url") : url, found->title());
    // Read before the copy is stored, so it gets the original's state at the time of the command
    // even if that tab changes before the key arrives.
    const RequestOptions options = db->requestOptions(id);
    const std::optional<StoredResponse> response = db->lastResponse(id);
    addTab(container, copy,
           [&container, db, options, response, url, position](std::int64_t key, ApiToolTabContent& content) {
               content.url = url;
               db->updateRequestOptions(key, options);
               if (response) db->saveResponse(key, *response);
               placeAt(container, key, position);
           });
}

void closeOthers(cells::Container& container, std::int64_t keep, ApiToolList& shown)
{
    select(container, keep);
    // Collected first, because close erases from `shown` and would upset a loop over it.
    std::vector<std::int64_t> others;
    for (const ApiTool& record : shown)
        if (record.id() != keep) others.push_back(record.id().value_or(0));
    // Each close may move the selection, but if `keep` is in `shown`, the last one leaves it alone
    // there and selects it. With A, B, C and A kept, closing B selects C, then closing C selects
    // A.
    for (const std::int64_t id : others) close(container, id, shown);
}

bool reopenLast(cells::Container& container)
{
    auto db = container.read(localDbProvider);
    std::optional<ClosedTab> closed = db->takeLastClosedTab();
    if (!closed) return false;
    // The tab comes back as a new record with a new key; its options, response and place are
    // written under that key.
    addTab(container, closed->record, [&container, db, tab = *closed](std::int64_t key, ApiToolTabContent& content) {
        content.url = ApiTool::typedUrl(tab.record.url());
        if (tab.request)
            if (const auto options = RequestOptions::fromJson(*tab.request)) db->updateRequestOptions(key, *options);
        if (tab.response) db->saveResponse(key, *tab.response);
        // A negative place marks a tab the strip did not show when it closed; it stays where new
        // tabs go.
        if (tab.position >= 0) placeAt(container, key, tab.position);
    });
    return true;
}

// `to` is the index after the tab has been taken out, limited to the ends. Moving A to 1 in A, B,
// C leaves B, C and then gives B, A, C. `order` is this function's own copy, so the caller's list
// is untouched.
void move(cells::Container& container, std::int64_t id, int to, std::vector<std::int64_t> order)
{
    const auto from = std::find(order.begin(), order.end(), id);
    if (from == order.end()) return;
    order.erase(from);
    order.insert(order.begin() + std::clamp<std::ptrdiff_t>(to, 0, std::ssize(order)), id);
    container.update(apiToolInstanceListProvider, [&](const ApiToolList& old) {
        ApiToolList next = old;
        // Records missing from `order` find its end and sort behind the others, and stable_sort
        // keeps them in their old sequence: order 3, 1 on the list 1, 2, 3 gives 3, 1, 2.
        std::stable_sort(next.begin(), next.end(), [&](const ApiTool& a, const ApiTool& b) {
            const auto pa = std::find(order.begin(), order.end(), a.id().value_or(0));
            const auto pb = std::find(order.begin(), order.end(), b.id().value_or(0));
            return pa < pb;
        });
        return next;
    });
    container.read(localDbProvider)->setTabOrder(order);
}

void close(cells::Container& container, std::int64_t id, ApiToolList& shown)
{
    const auto hasId = [id](const ApiTool& r) { return r.id() == id; };
    const auto found = std::find_if(shown.begin(), shown.end(), hasId);
    // Taken before the erase below, since both the next selection and the store need the old
    // place.
    const auto position = std::distance(shown.begin(), found);
    const bool wasShown = found != shown.end();
    std::erase_if(shown, hasId);

    // By id rather than by the strip's position: the two lists differ once more than 30 tabs are stored.
    std::erase_if(container.cell(apiToolInstanceListProvider).valueInPlace(), hasId);

    auto& selected = container.cell(selectedApiToolIdProvider);
    if (shown.empty()) {
        selected.set(-1);
    } else if (shown.size() == 1) {
        selected.set(shown.front().id().value_or(0));
    } else if (wasShown) {
        // The tab that moves into the gap is selected, or the new last one if there is none: in A,
        // B, C closing B (1) gives C, and closing C (2) is limited to 1 and gives B.
        const auto at = std::min<std::size_t>(std::size_t(position), shown.size() - 1);
        selected.set(shown[at].id().value_or(0));
    } else if (std::none_of(shown.begin(), shown.end(), [&](const ApiTool& r) { return r.id() == selected.read(); })) {
        // The closed tab was not in the strip and the selection names no tab there, so the first
        // one is taken.
        selected.set(shown.front().id().value_or(0));
    }

    container.cell(apiToolTabMapProvider).valueInPlace().erase(id);
    // The closed tab's controller goes, with its last response and any request still on its way.
    container.read(apiControllersProvider)->release(id);
    auto db = container.read(localDbProvider);
    // Other tabs' typing is written before the close; the closed tab's goes with its record, onto the stack
    // of closed tabs.
    db->closeApiToolInstance(id, wasShown ? int(position) : -1);
    db->flushPendingWrites();
}

std::shared_ptr<ApiToolTabContent> contentFor(cells::Container& container, const ApiTool& record)
{
    const std::int64_t id = record.id().value_or(0);
    // Works on the cell's own value, so repeated calls for one id return the same object and edits
    // made through it are seen by all holders.
    auto& map = container.cell(apiToolTabMapProvider).valueInPlace();
    if (auto it = map.find(id); it != map.end()) return it->second;
    auto content = makeContent(record);
    map.emplace(id, content);
    // Body edits look the selected tab up in this list.
    auto& list = container.cell(apiToolInstanceListProvider).valueInPlace();
    if (std::none_of(list.begin(), list.end(), [id](const ApiTool& r) { return r.id() == id; })) list.push_back(record);
    return content;
}

void adoptStored(cells::Container& container, const ApiTool& stored)
{
    const std::int64_t id = stored.id().value_or(0);
    auto& map = container.cell(apiToolTabMapProvider).valueInPlace();
    // The content object is changed rather than replaced, so those holding its pointer see the new
    // text. A tab without content yet is skipped; contentFor makes it later from the record.
    if (auto it = map.find(id); it != map.end()) {
        it->second->body = stored.reqestBody();
        it->second->url = ApiTool::typedUrl(stored.url());
    }
    container.update(apiToolInstanceListProvider, [&](const ApiToolList& old) {
        ApiToolList next = old;
        for (ApiTool& record : next)
            if (record.id() == id) record = stored;
        return next;
    });
    if (ApiToolController* controller = container.read(apiControllersProvider)->find(id))
        controller->adoptStored(stored);
}

}  // namespace api_tool_tabs
