/*
 * Passes tab operations on to the shared store of an instance and decides when their callbacks
 * run. Tab writes go through whenOpen, so they run at once on an open store and otherwise wait in
 * its queue in call order. That queued work holds the store only weakly: the store owns the queue,
 * and a strong pointer in it would keep the store alive through itself. Synchronous reads ask the
 * store directly and give an empty or default value when it has nothing to offer.
 */
#include "src/api_playground/store/local_db_repo.h"

#include "src/api_playground/store/local_db_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

namespace {

// The tab strip sets up entries for this many records at most.
constexpr int pageOfTabs = 30;

LocalDb::Options& configuredDefaults()
{
    // Built on first use and kept for the life of the process, so options set before a LocalDb is
    // constructed with the defaults are the ones it gets. Stores that are already open are not
    // affected by a later change.
    static LocalDb::Options options;
    return options;
}

// With folder "/tmp/x", instance "work" and no file name this gives "/tmp/x/work.sqlite"; with the
// file name "a.db" it gives "/tmp/x/a.db", and the instance name then plays no part in the path.
QString storeFilePath(const LocalDb::Options& options)
{
    const QString folder =
        options.folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : options.folder;
    return QDir(folder).filePath(options.fileName.isEmpty() ? options.instanceName + QStringLiteral(".sqlite")
                                                            : options.fileName);
}

// Runs `work` on a later turn of the event loop, bound to `context` when there was one: a callback whose
// context has gone is dropped rather than run.
void later(bool hasContext, const QPointer<QObject>& context, std::function<void()> work)
{
    // An empty QPointer cannot tell "never had a context" from "its context was destroyed", so the
    // caller passes the flag taken while the raw pointer was still at hand. Without a context the
    // application object carries the timer.
    if (!hasContext) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
        return;
    }
    // The context is checked here and is also the timer's receiver, so its destruction between
    // this line and the timer's firing cancels the call too.
    if (context) QTimer::singleShot(0, context.data(), std::move(work));
}

// One changed field of a tab.
template <typename Field, typename Value>
TabEdit editOf(Field TabEdit::*field, Value value)
{
    // The other fields of the edit stay unset, which is how the store knows to leave them as the
    // file has them when it lays the edit over a record.
    TabEdit edit;
    edit.*field = std::move(value);
    return edit;
}

}  // namespace

LocalDb::LocalDb(Options options) : options_(std::move(options)) { store_ = openDB(); }

LocalDb::~LocalDb() = default;

LocalDb::Options LocalDb::defaultOptions() { return configuredDefaults(); }

void LocalDb::setDefaultOptions(Options options) { configuredDefaults() = std::move(options); }

std::shared_ptr<LocalDbStore> LocalDb::openDB()
{
    // Empty only while the constructor runs; later calls return the same store, so the handle of a
    // LocalDb never changes.
    if (store_) return store_;
    return LocalDbStore::obtain(options_.instanceName, storeFilePath(options_));
}

LocalDb::OpenState LocalDb::openState() const
{
    switch (store_->state()) {
        case LocalDbStore::State::opening:
            return OpenState::opening;
        case LocalDbStore::State::open:
            return OpenState::open;
        case LocalDbStore::State::failed:
            // Leaves the switch without a default label, so the compiler can warn when a state is
            // added and not mapped here.
            break;
    }
    return OpenState::failed;
}

QString LocalDb::filePath() const { return store_->filePath(); }

void LocalDb::getAllApiToolInstances(QObject* context, std::function<void(ApiToolList)> onList)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    // The read is put off twice: until the store is open, then to a later turn of the event loop.
    // The store may go away in between, so the weak pointer is locked again in the inner step.
    store_->whenOpen([weak, hasContext = context != nullptr, ctx = QPointer<QObject>(context),
                      onList = std::move(onList)]() mutable {
        later(hasContext, ctx, [weak, onList = std::move(onList)] {
            auto store = weak.lock();
            if (!store) return;
            // A read sees every update made before it, typing that waits for its save delay included
            // (written now when the file allows, else laid over what the file holds).
            store->flushPending();
            // The limit is handed to the store, which sets it aside once the user has given the
            // strip an order.
            auto list = store->readAll(pageOfTabs);
            if (!list) {
                // Locked by another program: read again on the store's next retry.
                store->retryLater([weak, onList = std::move(onList)]() mutable {
                    if (auto s = weak.lock()) {
                        if (auto again = s->readAll(pageOfTabs)) {
                            s->noteSeen(*again);
                            if (onList) onList(std::move(*again));
                        }
                    }
                });
                return;
            }
            // Makes these records the base against which later edits are compared, so that a
            // change by another program to the same tab can be noticed.
            store->noteSeen(*list);
            if (onList) onList(std::move(*list));
        });
    });
}

void LocalDb::addApiToolInstance(const ApiTool& record, QObject* context, std::function<void(std::int64_t)> onKey)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    // The record is captured by value, since the work may wait in the queue long after the
    // caller's reference has ended.
    store_->whenOpen([weak, record, hasContext = context != nullptr, ctx = QPointer<QObject>(context),
                      onKey = std::move(onKey)]() mutable {
        auto store = weak.lock();
        if (!store) return;
        // The store calls back only once the transaction with the insert is committed, so a key
        // handed out here is already in the file.
        store->queueInsert(record, [hasContext, ctx, onKey = std::move(onKey)](std::int64_t key) mutable {
            if (onKey) later(hasContext, ctx, [key, onKey = std::move(onKey)] { onKey(key); });
        });
    });
}

void LocalDb::updateRequestBody(std::int64_t id, const QString& reqestBody)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, id, reqestBody] {
        // The last argument lets the store gather typing and write it after its save delay; the
        // setters that pass false are written at once, together with whatever typing is waiting.
        if (auto store = weak.lock()) store->queueEdit(id, editOf(&TabEdit::reqestBody, reqestBody), true);
    });
}

void LocalDb::updateApiToolRequestType(std::int64_t id, RequestType type)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, id, type] {
        if (auto store = weak.lock()) store->queueEdit(id, editOf(&TabEdit::type, type), false);
    });
}

void LocalDb::updateApiToolUrl(std::int64_t id, const QString& url)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, id, url] {
        if (auto store = weak.lock()) store->queueEdit(id, editOf(&TabEdit::url, url), true);
    });
}

void LocalDb::saveResponse(std::int64_t id, const StoredResponse& response)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, id, response] {
        if (auto store = weak.lock()) store->queueEdit(id, editOf(&TabEdit::response, response), true);
    });
}

void LocalDb::updateRequestOptions(std::int64_t id, const RequestOptions& options)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    // Converted to JSON at the time of the call, so a change to the caller's options afterwards
    // has no effect on what is saved.
    store_->whenOpen([weak, id, json = options.toJson()] {
        if (auto store = weak.lock()) store->queueEdit(id, editOf(&TabEdit::request, json), true);
    });
}

RequestOptions LocalDb::requestOptions(std::int64_t id) const
{
    // Both steps can fail: nothing may be stored, or the stored JSON may not be accepted. Either
    // way the caller gets default options and no error.
    if (const auto json = store_->readRequest(id))
        if (auto options = RequestOptions::fromJson(*json)) return *options;
    return {};
}

std::optional<StoredResponse> LocalDb::lastResponse(std::int64_t id) const { return store_->readResponse(id); }

void LocalDb::flushPendingWrites() { store_->flushPending(); }

bool LocalDb::hasPendingWrites() const { return store_->hasPending(); }

cells::Subscription LocalDb::listenApiInstances(QObject* context, std::function<void(const ApiToolList&)> onList)
{
    // Needs no whenOpen: the store accepts listeners in any state and starts the feed itself when
    // opening succeeds.
    return store_->listen(context, std::move(onList));
}

void LocalDb::removeApiToolInstance(std::int64_t id, QObject* context, std::function<void()> onRemoved)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, id, hasContext = context != nullptr, ctx = QPointer<QObject>(context),
                      onRemoved = std::move(onRemoved)]() mutable {
        auto store = weak.lock();
        if (!store) return;
        store->queueRemove(id, [hasContext, ctx, onRemoved = std::move(onRemoved)]() mutable {
            // Put off to the event loop, so the callback never runs inside the store's flush, even
            // when the deletion was committed during this very call.
            if (onRemoved) later(hasContext, ctx, std::move(onRemoved));
        });
    });
}

void LocalDb::renameApiTool(std::int64_t id, const QString& title)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, id, title] {
        if (auto store = weak.lock()) store->queueEdit(id, editOf(&TabEdit::title, title), false);
    });
}

void LocalDb::setTabOrder(const std::vector<std::int64_t>& ids)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, ids] {
        if (auto store = weak.lock()) store->queueOrder(ids);
    });
}

std::vector<std::int64_t> LocalDb::tabOrder() const { return store_->order(); }

void LocalDb::closeApiToolInstance(std::int64_t id, int position, QObject* context, std::function<void()> onRemoved)
{
    std::weak_ptr<LocalDbStore> weak = store_;
    store_->whenOpen([weak, id, position, hasContext = context != nullptr, ctx = QPointer<QObject>(context),
                      onRemoved = std::move(onRemoved)]() mutable {
        auto store = weak.lock();
        if (!store) return;
        // Unlike queueRemove, this first gathers the tab's record, options and answer for the
        // stack of closed tabs, and then queues the same deletion.
        store->queueClose(id, position, [hasContext, ctx, onRemoved = std::move(onRemoved)]() mutable {
            if (onRemoved) later(hasContext, ctx, std::move(onRemoved));
        });
    });
}

std::optional<ClosedTab> LocalDb::takeLastClosedTab() { return store_->takeLastClosed(); }

EnvironmentList LocalDb::environments() const { return store_->environments(); }

bool LocalDb::saveEnvironments(const EnvironmentList& list, QString& error)
{
    return store_->saveEnvironments(list, error);
}

QList<Environment::Variable> LocalDb::activeVariables() const
{
    // Goes through the list in order and stops at the first active environment, so one marked
    // active further down would have no effect.
    for (const Environment& environment : store_->environments())
        if (environment.active) return environment.variables;
    return {};
}

void LocalDb::recordHistory(HistoryEntry entry)
{
    // The lambda is mutable so that the entry can be moved on into the store's queue; a const
    // capture would be copied instead.
    store_->whenOpen([weak = std::weak_ptr<LocalDbStore>(store_), entry = std::move(entry)]() mutable {
        if (auto store = weak.lock()) store->queueHistory(std::move(entry));
    });
}

void LocalDb::clearHistory(QObject* context, std::function<void(const QString& error)> done)
{
    QPointer<QObject> guard(context);
    // Does not wait for the store to open: a store that cannot clear now answers with an error,
    // possibly before this call returns.
    store_->clearHistory([guard, done = std::move(done)](const QString& error) {
        if (guard && done) done(error);
    });
}
