/*
 * Keeps one SQLite store per instance name and holds changes in memory until a transaction has put
 * them in the file. Queue calls fill the pending members, flushPending writes them together, and
 * only a successful commit empties them, so a failed write is simply repeated by the retry timer.
 * Reads lay the pending changes over what the file or the cache holds. Records last seen serve as
 * the base for noticing edits made elsewhere to the same tab. The history has its own queue,
 * written one entry at a time on worker connections.
 */
#include "src/api_playground/store/local_db_store.h"

#include "platform/async/background.h"
#include "src/api_playground/history/history_table.h"
#include "src/api_playground/history/worker_connection.h"
#include "src/api_playground/store/store_file_opener.h"
#include "src/api_playground/store/write_transaction.h"
#include "src/app/console.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <map>
#include <utility>

namespace {

std::map<QString, std::weak_ptr<LocalDbStore>>& registry()
{
    // Weak pointers, so the registry does not keep a store alive; the LocalDb objects that share
    // it do.
    static std::map<QString, std::weak_ptr<LocalDbStore>> stores;
    return stores;
}

}  // namespace

// The instance name alone decides: when a store of that name is alive it is returned as it is, and
// `filePath` is ignored.
std::shared_ptr<LocalDbStore> LocalDbStore::obtain(const QString& instanceName, const QString& filePath)
{
    auto& stores = registry();
    if (auto it = stores.find(instanceName); it != stores.end()) {
        if (auto open = it->second.lock()) return open;
    }
    auto store = std::make_shared<LocalDbStore>(instanceName, filePath);
    stores[instanceName] = store;
    // Opening starts on a later turn of the event loop, so the caller gets the store in its
    // opening state and can queue work or subscribe first. The timer hangs on the store's context
    // object and ends with it.
    QTimer::singleShot(0, store->context_.get(), [weak = std::weak_ptr<LocalDbStore>(store)] {
        if (auto s = weak.lock()) s->open();
    });
    return store;
}

// Members are initialised in the order of their declaration, so `connectionName_` has to be
// declared before `table_`, and `context_` before `retryTimer_`. The timer is a child of the
// context and is deleted with it.
LocalDbStore::LocalDbStore(QString instanceName, QString filePath)
    : instanceName_(std::move(instanceName)),
      filePath_(std::move(filePath)),
      connectionName_(QStringLiteral("korvane-local-db-") + instanceName_),
      table_(connectionName_),
      context_(std::make_unique<QObject>()),
      retryTimer_(new QTimer(context_.get()))
{
    retryTimer_->setSingleShot(true);
    // The context is the receiver of both connections, so neither lambda can run with a dangling
    // `this` once the store is destroyed.
    QObject::connect(retryTimer_, &QTimer::timeout, context_.get(), [this] { retryTick(); });
    // Typing that has not been written yet goes to the file before the program ends.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, context_.get(), [this] { flushBeforeQuit(); });
}

LocalDbStore::~LocalDbStore()
{
    // At process exit the SQL layer may already be torn down; the OS closes the file then, and SQLite's
    // write-ahead log makes that safe.
    if (!QCoreApplication::instance()) return;
    // Last attempt for edits that still wait for their delay; the connection must still exist at
    // this point.
    flushPending();
    if (QSqlDatabase::contains(connectionName_)) {
        {
            // The inner block ends the life of this handle before removeDatabase, because Qt wants
            // no QSqlDatabase object of a connection left when it is removed.
            QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    auto& stores = registry();
    // The own entry has expired by now. One that has not expired belongs to a newer store obtained
    // under the same name and must stay.
    if (auto it = stores.find(instanceName_); it != stores.end() && it->second.expired()) stores.erase(it);
}

void LocalDbStore::flushBeforeQuit()
{
    // The usual worker path reports back through the event loop, which is ending, so here the
    // entries are inserted directly on this thread.
    if (state_ == State::open && !readOnly_ && !pendingHistory_.empty()) {
        // The window is gone: the entries still waiting are written here, the last moment they can be.
        WorkerConnection connection(filePath_);
        while (connection.isOpen() && !pendingHistory_.empty()) {
            QString error;
            bool busy = false;
            // An entry leaves the queue only after its insert worked, and the first failure ends
            // the loop, so the order of the history is kept.
            if (!history_table::insert(connection.db(), pendingHistory_.front(), historyBounds_, error, busy)) {
                console::printErrorLine(QStringLiteral("The history of sent requests could not be saved to %1: %2")
                                            .arg(QDir::toNativeSeparators(filePath_), error));
                break;
            }
            pendingHistory_.pop_front();
        }
    }
    // History entries are not part of hasPending; what follows concerns only tabs, their order and
    // environments.
    if (state_ != State::open || !hasPending()) return;
    // The window is gone: waiting a little for another program's lock costs the user nothing now.
    if (!readOnly_)
        QSqlQuery(QSqlDatabase::database(connectionName_, false)).exec(QStringLiteral("PRAGMA busy_timeout=3000"));
    // With the longer timeout SQLite itself waits up to 3000 ms for a lock, so one attempt is
    // enough here; no retry timer would fire any more.
    if (flushPending()) return;
    console::printErrorLine(QStringLiteral("Request tab edits could not be saved to %1 before quitting: %2")
                                .arg(QDir::toNativeSeparators(filePath_), writeProblem_));
}

void LocalDbStore::whenOpen(std::function<void()> work)
{
    switch (state_) {
        case State::open:
            // On an open store the work runs inside this call, before whenOpen returns, so the
            // caller must be ready for its effects at once.
            work();
            break;
        case State::opening:
        case State::failed:
            // Work queued on a failed store is kept as well; finishOpening runs it if a later
            // attempt succeeds.
            pending_.push_back(std::move(work));
            break;
    }
}

// On an open store this brings the next retry forward. On a failed one it starts opening again
// whatever the cause was, while the timer does so only when `openBusy_` is set.
void LocalDbStore::retry()
{
    if (state_ == State::open) {
        retryTick();
        return;
    }
    if (state_ != State::failed) return;
    // Leaving the failed state first makes a second call before the timer fires return early, so
    // opening is scheduled only once.
    state_ = State::opening;
    openError_.clear();
    stateChanged();
    QTimer::singleShot(0, context_.get(), [this] { open(); });
}

cells::Subscription LocalDbStore::watchState(std::function<void()> onChange)
{
    // State watchers, history watchers and list listeners draw their ids from this one counter, so
    // an id belongs to a single subscription.
    const std::uint64_t id = nextListenerId_++;
    stateWatchers_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(onChange)));
    // Ending the subscription after the store has gone does nothing, since the weak pointer can no
    // longer be locked.
    return cells::Subscription([weak = weak_from_this(), id] {
        if (auto store = weak.lock())
            std::erase_if(store->stateWatchers_, [id](const auto& w) { return w.first == id; });
    });
}

void LocalDbStore::stateChanged()
{
    // Goes through a copy, because a watcher may subscribe or unsubscribe while it runs and would
    // otherwise change the vector under the loop. The shared pointers keep each function alive
    // until the round ends.
    const auto watchers = stateWatchers_;
    for (const auto& [id, onChange] : watchers) (*onChange)();
}

void LocalDbStore::open()
{
    const StoreFileOpener::Outcome opened = StoreFileOpener::open(connectionName_, filePath_);
    readOnly_ = opened.readOnly;
    if (!opened.writeProblem.isEmpty()) writeProblem_ = opened.writeProblem;
    const QString& error = opened.error;
    const bool busy = opened.busy;
    const bool ok = opened.ok;
    // Remembers whether the failure was a lock; retryTick opens a failed store again by itself
    // only in that case.
    openBusy_ = !ok && busy;
    if (!ok) {
        openError_ = busy ? QStringLiteral(
                                "%1: another program holds a lock on it. Korvane tries again every few "
                                "seconds and loads the tabs as soon as it is free.")
                                .arg(error.trimmed())
                          : error.trimmed();
        console::printErrorLine(QStringLiteral("Could not open the request store %1: %2. Request tabs are not loaded "
                                               "or saved in this session; the store file was not changed.")
                                    .arg(QDir::toNativeSeparators(filePath_), error.trimmed()));
        // Drops the half-made connection, so the next attempt can register a new one under the
        // same name.
        if (QSqlDatabase::contains(connectionName_)) {
            QSqlDatabase::database(connectionName_, false).close();
            QSqlDatabase::removeDatabase(connectionName_);
        }
    }
    finishOpening(ok);
    // A lock held by another program goes away by itself: try again then, without the user's help.
    if (openBusy_) scheduleRetry();
}

void LocalDbStore::finishOpening(bool ok)
{
    // The state changes before the queued work runs, so a whenOpen called from inside that work
    // runs directly.
    state_ = ok ? State::open : State::failed;
    if (!ok) {
        // Kept: they run if a retry opens the store.
        stateChanged();
        return;
    }
    // Taken out of the member first, so that a step cannot change the vector that is being walked.
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& step : work) step();
    // Edits kept while the store could not be used go to the file now.
    flushPending();
    writeHistory();
    if (readOnly_) scheduleRetry();
    stateChanged();
    // Listeners that subscribed while the store was opening have had no feed yet; this starts it.
    if (!listeners_.empty()) scheduleFeed();
}

// Order of steps: take the list from the cache or the file, lay pending changes over it, sort it
// by the strip's order, and trim it last. Gives nullopt when the store is not open or the read
// failed.
std::optional<ApiToolList> LocalDbStore::readAll(std::optional<int> limit)
{
    if (state_ != State::open) return std::nullopt;
    std::optional<ApiToolList> cached = cachedList();
    // Another copy may have moved tabs meanwhile.
    if (!cached) order_.reset();
    // Tabs the user has moved are counted in the strip's order, so every record is read then.
    const qint64 cap = limit && order().empty() ? *limit : -1;
    const auto trim = [cap](ApiToolList& list) {
        if (cap >= 0 && std::ssize(list) > cap) list.erase(list.begin() + cap, list.end());
    };
    if (cached) {
        ApiToolList list = overlay(std::move(*cached));
        sortByOrder(list);
        trim(list);
        return list;
    }
    // Read before the records. If another program writes in between, the cache carries the older
    // version and is read afresh next time; the other way round, old records would pass as
    // current.
    const std::int64_t version = table_.dataVersion();
    QString error;
    // Records closed here but not yet deleted are skipped, so the limit still counts shown tabs.
    std::optional<ApiToolList> read =
        table_.selectAll(cap >= 0 ? std::optional<qint64>(cap + qint64(pendingRemoves_.size())) : std::nullopt, error);
    if (!read) {
        console::printErrorLine(QStringLiteral("Could not read the request tabs: %1").arg(error));
        return std::nullopt;
    }
    ApiToolList list = std::move(*read);
    // Only a full read fills the cache, since a list cut short would later pass for all records.
    // It is filled before the overlay, so it holds what the file holds and no unsaved edits.
    if (cap < 0) cache_.fill(list, version);
    list = overlay(std::move(list));
    sortByOrder(list);
    trim(list);
    return list;
}

ApiToolList LocalDbStore::overlay(ApiToolList list) const
{
    if (pendingEdits_.empty() && heldEdits_.empty() && pendingRemoves_.empty()) return list;
    // A record without a key counts as 0 in these lookups.
    std::erase_if(list, [this](const ApiTool& r) { return pendingRemoves_.contains(r.id().value_or(0)); });
    for (ApiTool& record : list) {
        const std::int64_t id = record.id().value_or(0);
        // Held edits go on first and pending ones after them, so the newer typing wins where both
        // set the same field.
        if (const auto held = heldEdits_.find(id); held != heldEdits_.end()) record = held->second.applyTo(record);
        if (const auto edit = pendingEdits_.find(id); edit != pendingEdits_.end())
            record = edit->second.applyTo(record);
    }
    return list;
}

// Replaces the base for clash checks by what the user is about to be shown. Tabs with unsaved
// edits keep their old base, because the records passed in already have those edits laid over
// them.
void LocalDbStore::noteSeen(const ApiToolList& records)
{
    for (const ApiTool& record : records) {
        const std::int64_t id = record.id().value_or(0);
        // What is pending here is not what the file held.
        if (pendingEdits_.contains(id) || heldEdits_.contains(id)) continue;
        seen_.insert_or_assign(id, record);
    }
}

std::optional<ApiToolList> LocalDbStore::cachedList()
{
    if (cache_.isEmpty()) return std::nullopt;
    // Another connection (another copy of the program) may have written meanwhile: then read afresh.
    return cache_.read(table_.dataVersion());
}

void LocalDbStore::queueInsert(const ApiTool& record, std::function<void(std::int64_t)> onKey)
{
    // Queued even when it can be written at once, so a failed write leaves the insert and its
    // callback in place for the next try.
    pendingInserts_.push_back({record, std::move(onKey)});
    flushPending();
}

void LocalDbStore::queueEdit(std::int64_t id, const TabEdit& edit, bool coalesce)
{
    // A tab already on its way out takes no more edits; a late one would otherwise wait for a
    // record that is about to be deleted.
    if (pendingRemoves_.contains(id)) return;
    // Edits of one tab gather in a single entry, so several keystrokes cost one write.
    pendingEdits_[id].merge(edit);
    if (!coalesce) {
        // Writes the whole queue, waiting typing included. A save timer already running then finds
        // nothing left to do.
        flushPending();
        return;
    }
    // The running timer is not restarted, so steady typing cannot put the save off: edits made
    // after it started are written when it fires, in all tabs together.
    if (saveScheduled_) return;
    saveScheduled_ = true;
    QTimer::singleShot(saveDelayMs, context_.get(), [this] {
        saveScheduled_ = false;
        flushPending();
    });
}

void LocalDbStore::queueRemove(std::int64_t id, std::function<void()> onRemoved)
{
    // Edits of a tab that is being deleted have no further use, whether pending, held back by a
    // clash or already decided by the user.
    pendingEdits_.erase(id);
    heldEdits_.erase(id);
    forced_.erase(id);
    // Creates the entry even without a callback, because the presence of the key is what asks for
    // the deletion. A second removal of the same key adds its callback to the first.
    auto& callbacks = pendingRemoves_[id];
    if (onRemoved) callbacks.push_back(std::move(onRemoved));
    flushPending();
}

bool LocalDbStore::hasPending() const
{
    return !pendingInserts_.empty() || !pendingEdits_.empty() || !pendingRemoves_.empty() || !heldEdits_.empty() ||
           !pendingClosed_.empty() || !pendingReopened_.empty() || pendingOrder_.has_value() ||
           pendingEnvironments_.has_value();
}

// Writes everything queued in one transaction. The queues are left alone until the commit has
// worked, so a return before that leaves them whole for the next try. The result is true only when
// nothing waits afterwards, so edits held back by a clash make it false although the write itself
// succeeded.
bool LocalDbStore::flushPending()
{
    if (state_ != State::open) return !hasPending();
    // Held edits alone do not lead to a transaction, as they wait for the user's decision;
    // `forced_` holds those where the decision was to keep them.
    if (pendingInserts_.empty() && pendingEdits_.empty() && pendingRemoves_.empty() && forced_.empty() &&
        pendingClosed_.empty() && pendingReopened_.empty() && !pendingOrder_ && !pendingEnvironments_)
        return !hasPending();
    if (readOnly_) {
        // Nothing can go to the file; it all stays here, and the screen says so.
        stateChanged();
        scheduleRetry();
        return false;
    }
    WriteTransaction transaction(QSqlDatabase::database(connectionName_, false));
    if (!transaction.began()) {
        writeFailed(transaction.error(), transaction.busy());
        return false;
    }
    QString error;
    // Pairs the position in the insert queue with the new key, so each callback can be found again
    // after the commit.
    std::vector<std::pair<std::size_t, std::int64_t>> keys;
    for (std::size_t i = 0; i < pendingInserts_.size(); ++i) {
        const auto key = table_.put(pendingInserts_[i].record, error);
        if (!key) {
            writeFailed(error, false);
            return false;
        }
        keys.emplace_back(i, *key);
    }
    // Each edit is laid over the record as the file holds it now, so fields changed elsewhere stay.
    std::vector<ApiTool> written;
    // Collected on the side and moved to the held edits only after the commit, so a failure
    // halfway leaves no edit in both places.
    std::map<std::int64_t, TabEdit> clashed;
    QStringList recreated;
    // A copy, since held edits are merged into it below and the original must survive a failed
    // write unchanged.
    auto edits = pendingEdits_;
    for (const std::int64_t id : forced_) {
        if (const auto held = heldEdits_.find(id); held != heldEdits_.end()) {
            // The held edit is the base and newer typing goes over it. If a held edit changed the
            // URL and a pending one the title, the record gets both in one write.
            TabEdit mine = held->second;
            if (const auto newer = edits.find(id); newer != edits.end()) mine.merge(newer->second);
            edits[id] = mine;
        }
    }
    for (const auto& [id, edit] : edits) {
        const auto seen = seen_.find(id);
        std::optional<ApiTool> next;
        if (const auto object = readObject(id)) {
            const ApiTool stored = api_tool_schema::fromStored(*object);
            // Three versions meet here: what the user last saw, what the file holds now and the
            // edit. A clash check needs a seen version and is skipped for tabs the user decided to
            // keep.
            if (!forced_.contains(id) && seen != seen_.end() && edit.clashes(seen->second, stored)) {
                clashed.emplace(id, edit);
                continue;
            }
            next = edit.applyTo(stored);
        } else if (seen != seen_.end() && edit.touchesRecord()) {
            // Closed by another copy while it has edits here: kept, under its own key.
            next = edit.applyTo(seen->second);
            recreated << seen->second.title();
        } else {
            // No record in the file and none to rebuild, for example when only an answer or
            // request options changed: the edit is dropped when the queue is emptied.
            continue;
        }
        // An edit of only the answer or the options leaves the record's row alone, and for the
        // same reason does not count as a change for the feed.
        if (edit.touchesRecord() && !table_.put(*next, error)) {
            writeFailed(error, false);
            return false;
        }
        if (edit.response && !table_.putResponse(id, *edit.response, error)) {
            writeFailed(error, false);
            return false;
        }
        if (edit.request && !table_.putRequest(id, *edit.request, error)) {
            writeFailed(error, false);
            return false;
        }
        if (edit.touchesRecord()) written.push_back(*next);
    }
    for (const ClosedTab& closed : pendingClosed_) {
        if (!table_.pushClosed(closed, error)) {
            writeFailed(error, false);
            return false;
        }
    }
    for (const std::int64_t seq : pendingReopened_) {
        if (!table_.removeClosed(seq, error)) {
            writeFailed(error, false);
            return false;
        }
    }
    if (pendingOrder_ && !table_.putOrder(*pendingOrder_, error)) {
        writeFailed(error, false);
        return false;
    }
    if (pendingEnvironments_ && !table_.putEnvironments(*pendingEnvironments_, error)) {
        writeFailed(error, false);
        return false;
    }
    // Set when a record really went, so a removal of a key that is not in the file does not by
    // itself wake the feed; its callbacks still run.
    bool deletedAny = false;
    for (const auto& [id, callbacks] : pendingRemoves_) {
        if (!table_.remove(id, error, deletedAny)) {
            writeFailed(error, false);
            return false;
        }
    }
    if (!transaction.commit()) {
        writeFailed(transaction.error(), transaction.busy());
        return false;
    }

    // In the file now: out of the queues.
    auto inserts = std::move(pendingInserts_);
    pendingInserts_.clear();
    auto removes = std::move(pendingRemoves_);
    pendingRemoves_.clear();
    pendingClosed_.clear();
    pendingReopened_.clear();
    const bool reordered = pendingOrder_.has_value();
    pendingOrder_.reset();
    pendingEnvironments_.reset();
    pendingEdits_.clear();
    // Only decided clashes leave the held edits here; undecided ones stay until the user chooses.
    for (const std::int64_t id : forced_) heldEdits_.erase(id);
    forced_.clear();
    // Merged, because the tab may already have an older held edit that the new one adds to.
    for (auto& [id, edit] : clashed) heldEdits_[id].merge(edit);
    for (const ApiTool& record : written) {
        // What was just written is now the base for the next clash check; without this the store
        // would compare later edits with a version older than its own write.
        seen_.insert_or_assign(record.id().value_or(0), record);
        cache_.store(record);
    }
    for (const auto& [i, key] : keys) {
        ApiTool stored = inserts[i].record;
        stored.setId(key);
        seen_.insert_or_assign(key, stored);
        cache_.store(stored);
    }
    for (const auto& [id, callbacks] : removes) {
        seen_.erase(id);
        cache_.erase(id);
    }
    recreated_ << recreated;
    const bool hadProblem = !writeProblem_.isEmpty();
    writeProblem_.clear();
    // The feed delivers only when the list of records changed.
    if (!keys.empty() || !written.empty() || deletedAny || reordered) changed();
    if (hadProblem || !clashed.empty() || !recreated.isEmpty()) stateChanged();
    // Callbacks come last, when queues, cache and seen records agree with the file, so one that
    // calls back into the store finds it consistent.
    for (const auto& [i, key] : keys)
        if (inserts[i].onKey) inserts[i].onKey(key);
    for (auto& [id, callbacks] : removes)
        for (auto& onRemoved : callbacks) onRemoved();
    return !hasPending();
}

void LocalDbStore::writeFailed(const QString& error, bool busy)
{
    const QString path = QDir::toNativeSeparators(filePath_);
    const QString next = busy ? QStringLiteral(
                                    "Edits are not saved yet: another program holds a lock on the request "
                                    "store (%1). They are kept and written as soon as it is free.")
                                    .arg(error)
                              : QStringLiteral(
                                    "Edits could not be saved: %1. They are kept and written as soon as "
                                    "the store works again.")
                                    .arg(error);
    // Retries that fail in the same way print nothing more and do not disturb the watchers; only a
    // new message does.
    if (next != writeProblem_) {
        console::printErrorLine(QStringLiteral("Could not save the request tabs to %1: %2").arg(path, error));
        writeProblem_ = next;
        stateChanged();
    }
    scheduleRetry();
}

void LocalDbStore::scheduleRetry()
{
    // A running timer is left as it is, otherwise repeated failures within the interval would keep
    // pushing the next attempt away.
    if (!retryTimer_->isActive()) retryTimer_->start(retryIntervalMs);
}

void LocalDbStore::retryTick()
{
    // Also reached directly from retry(), when the timer may still be running; stopping it lets
    // scheduleRetry start a full interval.
    retryTimer_->stop();
    if (state_ == State::failed && openBusy_) {
        retry();
        return;
    }
    if (state_ != State::open) return;
    if (readOnly_) {
        // The file may have been made writable meanwhile: then open it again for writing.
        const QFileInfo file(filePath_);
        // The folder is checked too, since SQLite creates its journal files beside the database.
        if (file.isWritable() && QFileInfo(file.absolutePath()).isWritable()) {
            if (QSqlDatabase::contains(connectionName_)) {
                QSqlDatabase::database(connectionName_, false).close();
                QSqlDatabase::removeDatabase(connectionName_);
            }
            writeProblem_.clear();
            // The data version can be compared only within one connection, so a cache filled
            // through the old one must not be checked against the new one.
            cache_.reset();
            const StoreFileOpener::Outcome opened = StoreFileOpener::open(connectionName_, filePath_);
            readOnly_ = opened.readOnly;
            if (!opened.writeProblem.isEmpty()) writeProblem_ = opened.writeProblem;
            const QString& error = opened.error;
            if (opened.ok) {
                // The file may still have opened for reading only; flushPending looks at the
                // updated flag and in that case keeps the edits and schedules another try.
                flushPending();
                stateChanged();
                return;
            }
            // Neither way now: told like any store that cannot be opened, and tried again by itself;
            // the edits wait in memory meanwhile.
            if (QSqlDatabase::contains(connectionName_)) {
                QSqlDatabase::database(connectionName_, false).close();
                QSqlDatabase::removeDatabase(connectionName_);
            }
            state_ = State::failed;
            openError_ = error.trimmed();
            // Set whatever the cause was, because retryTick opens a failed store again only with
            // this flag.
            openBusy_ = true;
            stateChanged();
            scheduleRetry();
            return;
        }
        if (hasPending()) scheduleRetry();
        return;
    }
    // Taken out first: a step that fails again calls retryLater, and its new entry must wait for
    // the next tick and not extend this loop.
    auto work = std::move(retryWork_);
    retryWork_.clear();
    for (auto& step : work) step();
    flushPending();
    writeHistory();
}

void LocalDbStore::retryLater(std::function<void()> work)
{
    retryWork_.push_back(std::move(work));
    scheduleRetry();
}

std::vector<LocalDbStore::Clash> LocalDbStore::clashes() const
{
    std::vector<Clash> list;
    for (const auto& [id, edit] : heldEdits_) {
        // The user has already chosen to keep this one; it only waits for its write and is no
        // longer an open question.
        if (forced_.contains(id)) continue;
        const auto seen = seen_.find(id);
        // The title comes from the version last seen and is empty for a tab that was never noted.
        list.push_back({id, seen != seen_.end() ? seen->second.title() : QString()});
    }
    return list;
}

void LocalDbStore::keepMine(std::int64_t id)
{
    if (!heldEdits_.contains(id)) return;
    // Stays in the set until a commit succeeds, so a decision made while the file is locked is
    // carried out by a later retry without asking again.
    forced_.insert(id);
    stateChanged();
    flushPending();
}

// Drops the held edit together with typing that came after it, then takes the file's version as
// the new base. Gives nullopt when the record is no longer there or the store is not open.
std::optional<ApiTool> LocalDbStore::takeTheirs(std::int64_t id)
{
    heldEdits_.erase(id);
    forced_.erase(id);
    pendingEdits_.erase(id);
    std::optional<ApiTool> theirs;
    if (const auto object = readObject(id)) {
        theirs = api_tool_schema::fromStored(*object);
        seen_.insert_or_assign(id, *theirs);
    }
    cache_.reset();
    stateChanged();
    // Listeners were last given the list with the dropped edits in it, so they need a new one
    // although nothing was written.
    changed();
    return theirs;
}

void LocalDbStore::dismissRecreated()
{
    if (recreated_.isEmpty()) return;
    recreated_.clear();
    stateChanged();
}

std::optional<api_tool_schema::StoredObject> LocalDbStore::readObject(std::int64_t id)
{
    if (state_ != State::open) return std::nullopt;
    return table_.selectObject(id);
}

std::optional<QByteArray> LocalDbStore::readRequest(std::int64_t id)
{
    // Pending edits are searched before held ones because they are newer. This works in any state
    // of the store, as neither needs the file.
    for (const auto* edits : {&pendingEdits_, &heldEdits_})
        if (const auto pending = edits->find(id); pending != edits->end() && pending->second.request)
            return pending->second.request;
    if (state_ != State::open) return std::nullopt;
    return table_.selectRequest(id);
}

std::optional<StoredResponse> LocalDbStore::readResponse(std::int64_t id)
{
    // An answer waiting for its save delay comes before the one in the file, so a tab gets back
    // what it last stored.
    if (const auto pending = pendingEdits_.find(id); pending != pendingEdits_.end() && pending->second.response)
        return pending->second.response;
    if (state_ != State::open) return std::nullopt;
    return table_.selectResponse(id);
}

cells::Subscription LocalDbStore::listen(QObject* context, std::function<void(const ApiToolList&)> onList)
{
    Listener listener;
    listener.id = nextListenerId_++;
    listener.hasContext = context != nullptr;
    listener.context = context;
    listener.onList = std::make_shared<std::function<void(const ApiToolList&)>>(std::move(onList));
    listeners_.push_back(std::move(listener));
    if (state_ == State::open) scheduleFeed();
    return cells::Subscription([weak = weak_from_this(), id = listeners_.back().id] {
        if (auto store = weak.lock()) std::erase_if(store->listeners_, [id](const Listener& l) { return l.id == id; });
    });
}

void LocalDbStore::changed()
{
    // Marks each listener, while scheduleFeed keeps to one timer: three changes in one turn of the
    // event loop lead to a single delivery of the final list.
    for (auto& listener : listeners_) listener.due = true;
    if (!listeners_.empty()) scheduleFeed();
}

void LocalDbStore::scheduleFeed()
{
    if (feedScheduled_) return;
    feedScheduled_ = true;
    QTimer::singleShot(0, context_.get(), [this] { flushFeed(); });
}

void LocalDbStore::flushFeed()
{
    // Cleared first, so a change made by a listener during this round can schedule the next one.
    feedScheduled_ = false;
    std::erase_if(listeners_, [](const Listener& l) { return l.hasContext && !l.context; });
    // Collects ids and shared functions, because listeners may be added or removed while the
    // callbacks run and iterators into the list would not survive that.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void(const ApiToolList&)>>>> due;
    for (auto& listener : listeners_) {
        if (listener.due) due.emplace_back(listener.id, listener.onList);
        listener.due = false;
    }
    if (due.empty()) return;
    const std::optional<ApiToolList> list = readAll(std::nullopt);
    if (!list) {
        // Locked by another program for now: deliver once it can be read.
        for (auto& listener : listeners_)
            if (std::any_of(due.begin(), due.end(), [&](const auto& d) { return d.first == listener.id; }))
                listener.due = true;
        retryLater([this] { scheduleFeed(); });
        return;
    }
    for (const ApiTool& record : *list) {
        const std::int64_t id = record.id().value_or(0);
        // Adds a base only for records not seen yet; an existing one stays, unlike in noteSeen,
        // which replaces it.
        if (!pendingEdits_.contains(id) && !heldEdits_.contains(id)) seen_.try_emplace(id, record);
    }
    // Keep ourselves alive: a listener may drop the last LocalDb.
    const auto self = shared_from_this();
    for (const auto& [id, onList] : due) {
        // Looked up anew for each delivery, as an earlier callback may have changed the list.
        const auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id = id](const Listener& l) { return l.id == id; });
        // Cancelled or its context destroyed by an earlier listener of this round.
        if (it == listeners_.end() || (it->hasContext && !it->context)) continue;
        (*onList)(*list);
    }
}

void LocalDbStore::queueClose(std::int64_t id, int position, std::function<void()> onRemoved)
{
    ClosedTab closed;
    closed.position = position;
    std::optional<ApiTool> record;
    // The version last seen is the fallback; the file's version replaces it on the next line when
    // it can be read.
    if (const auto seen = seen_.find(id); seen != seen_.end()) record = seen->second;
    if (const auto object = readObject(id)) record = api_tool_schema::fromStored(*object);
    if (record) {
        // Held edits first, then pending ones, so the closed tab is kept with the newest typing
        // even if none of it reached the file.
        for (const auto* edits : {&heldEdits_, &pendingEdits_})
            if (const auto edit = edits->find(id); edit != edits->end()) record = edit->second.applyTo(*record);
        // Stored without a key, since the old key is deleted with the tab and reopening inserts it
        // as a new record.
        closed.record = ApiTool(std::nullopt, record->title(), record->url(), 0, record->reqestBody(), record->type(),
                                record->response());
        // Both must be read before queueRemove, which erases the pending edits they may come from.
        closed.request = readRequest(id);
        closed.response = readResponse(id);
        pendingClosed_.push_back(std::move(closed));
    }
    // Queued even when no record was found, so the tab still goes and its callback runs; there is
    // just nothing to reopen.
    queueRemove(id, std::move(onRemoved));
}

std::optional<ClosedTab> LocalDbStore::takeLastClosed()
{
    // Tabs whose closing is not written yet are newer than those in the file, so they come first.
    // One taken here never reaches the stored stack.
    if (!pendingClosed_.empty()) {
        ClosedTab last = std::move(pendingClosed_.back());
        pendingClosed_.pop_back();
        return last;
    }
    if (state_ != State::open) return std::nullopt;
    std::optional<ClosedTab> last = table_.selectLastClosed();
    // One already taken but not yet deleted from the file lies on top: take the one under it then.
    if (last && std::find(pendingReopened_.begin(), pendingReopened_.end(), last->seq) != pendingReopened_.end()) {
        flushPending();
        last = table_.selectLastClosed();
        // The deletion could not be written, so the same tab still lies on top; nothing is given,
        // as otherwise it would be reopened twice.
        if (last && std::find(pendingReopened_.begin(), pendingReopened_.end(), last->seq) != pendingReopened_.end())
            return std::nullopt;
    }
    if (!last) return std::nullopt;
    // Queued before the flush, so the tab counts as taken even if its deletion from the file has
    // to wait.
    pendingReopened_.push_back(last->seq);
    flushPending();
    return last;
}

void LocalDbStore::queueOrder(std::vector<std::int64_t> ids)
{
    order_ = ids;
    pendingOrder_ = std::move(ids);
    flushPending();
}

std::vector<std::int64_t> LocalDbStore::order()
{
    if (pendingOrder_) return *pendingOrder_;
    // Read once and kept until readAll drops it because the cache no longer holds. If the read
    // fails the value stays empty, and the next call asks the file again.
    if (!order_ && state_ == State::open) order_ = table_.selectOrder();
    return order_.value_or(std::vector<std::int64_t>{});
}

void LocalDbStore::sortByOrder(ApiToolList& list)
{
    const std::vector<std::int64_t> ids = order();
    if (ids.empty()) return;
    std::map<std::int64_t, std::size_t> place;
    for (std::size_t i = 0; i < ids.size(); ++i) place.emplace(ids[i], i);
    // Unlisted tabs share the rank behind the last listed one and keep their key order because the
    // sort is stable. With the order 7, 3 the records 3, 5, 7, 9 get the ranks 1, 2, 0, 2 and come
    // out as 7, 3, 5, 9.
    std::stable_sort(list.begin(), list.end(), [&](const ApiTool& a, const ApiTool& b) {
        const auto pa = place.find(a.id().value_or(0));
        const auto pb = place.find(b.id().value_or(0));
        const std::size_t ra = pa == place.end() ? ids.size() : pa->second;
        const std::size_t rb = pb == place.end() ? ids.size() : pb->second;
        return ra < rb;
    });
}

EnvironmentList LocalDbStore::environments()
{
    if (pendingEnvironments_) return *pendingEnvironments_;
    if (state_ != State::open) return {};
    return table_.selectEnvironments().value_or(EnvironmentList{});
}

bool LocalDbStore::saveEnvironments(const EnvironmentList& list, QString& error)
{
    pendingEnvironments_ = list;
    // flushPending also gives false when only a clashing tab edit stays behind; the emptied member
    // then shows that the environments were written all the same.
    if (flushPending() || !pendingEnvironments_) return true;
    error = state_ != State::open ? QStringLiteral("the request store is not open")
            : readOnly_           ? QStringLiteral("the request store is read-only")
                                  : writeProblem_;
    return false;
}

void LocalDbStore::queueHistory(HistoryEntry entry)
{
    pendingHistory_.push_back(std::move(entry));
    writeHistory();
}

void LocalDbStore::writeHistory()
{
    // One worker job at a time, which keeps the entries in the order they were sent. The entry
    // stays at the front of the queue until its outcome is known.
    if (historyWriting_ || pendingHistory_.empty() || state_ != State::open) return;
    if (readOnly_) {
        scheduleRetry();
        return;
    }
    historyWriting_ = true;
    struct Outcome {
        bool ok = false;
        QString error;
    };
    async::run(
        context_.get(),
        [path = filePath_, entry = pendingHistory_.front(), bounds = historyBounds_] {
            Outcome outcome;
            WorkerConnection connection(path);
            if (!connection.isOpen()) {
                outcome.error = connection.error();
                return outcome;
            }
            bool busy = false;
            outcome.ok = history_table::insert(connection.db(), entry, bounds, outcome.error, busy).has_value();
            return outcome;
        },
        [this](const Outcome& outcome) {
            historyWriting_ = false;
            // A failed entry is dropped too when a clearing waits, since it would be emptied right
            // after.
            if ((outcome.ok || clearAfterWrite_) && !pendingHistory_.empty()) pendingHistory_.pop_front();
            if (clearAfterWrite_) {
                auto done = std::move(*clearAfterWrite_);
                clearAfterWrite_.reset();
                runClear(std::move(done));
                return;
            }
            if (!outcome.ok) {
                // Kept, and tried again with the next retry.
                console::printErrorLine(QStringLiteral("Could not save a request to the history in %1: %2")
                                            .arg(QDir::toNativeSeparators(filePath_), outcome.error));
                scheduleRetry();
                return;
            }
            historyChanged();
            // Carries on with the next entry; the chain ends when the queue is empty.
            writeHistory();
        });
}

void LocalDbStore::clearHistory(std::function<void(const QString& error)> done)
{
    if (historyWriting_) {
        // The entry on its way is emptied with the rest once it is in the file; a clearing on its way
        // answers this one too.
        if (historyClearing_)
            pendingHistory_.clear();
        else if (!pendingHistory_.empty())
            pendingHistory_.erase(pendingHistory_.begin() + 1, pendingHistory_.end());
        if (clearAfterWrite_) {
            auto before = std::move(*clearAfterWrite_);
            // Joins the callbacks into one, so a single clearing answers each request in the order
            // they were made.
            clearAfterWrite_ = [before = std::move(before), done = std::move(done)](const QString& error) {
                if (before) before(error);
                if (done) done(error);
            };
        } else {
            clearAfterWrite_ = std::move(done);
        }
        return;
    }
    pendingHistory_.clear();
    runClear(std::move(done));
}

void LocalDbStore::runClear(std::function<void(const QString& error)> done)
{
    if (state_ != State::open || readOnly_) {
        // Answers directly, without a worker, so `done` may run before the caller's clearHistory
        // returns.
        if (done)
            done(state_ != State::open ? QStringLiteral("the request store is not open")
                                       : QStringLiteral("the request store is read-only"));
        return;
    }
    // The writing flag is shared with writeHistory, so entries queued during the clearing wait for
    // it and are not emptied with the rest.
    historyWriting_ = true;
    historyClearing_ = true;
    async::run(
        context_.get(),
        [path = filePath_] {
            WorkerConnection connection(path);
            // Starts with the connection's own error, so a file that could not be opened is
            // reported although clear never ran.
            QString error = connection.error();
            bool busy = false;
            if (connection.isOpen()) history_table::clear(connection.db(), error, busy);
            return error;
        },
        [this, done = std::move(done)](const QString& error) {
            historyWriting_ = false;
            historyClearing_ = false;
            historyChanged();
            if (done) done(error);
            // Requests that came in during this clearing are answered with its result, without
            // emptying the history a second time.
            if (clearAfterWrite_) {
                auto after = std::move(*clearAfterWrite_);
                clearAfterWrite_.reset();
                if (after) after(error);
            }
            writeHistory();
        });
}

cells::Subscription LocalDbStore::watchHistory(std::function<void()> onChange)
{
    const std::uint64_t id = nextListenerId_++;
    historyWatchers_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(onChange)));
    return cells::Subscription([weak = weak_from_this(), id] {
        if (auto store = weak.lock())
            std::erase_if(store->historyWatchers_, [id](const auto& w) { return w.first == id; });
    });
}

void LocalDbStore::historyChanged()
{
    // A copy for the same reason as in stateChanged: a watcher may end its own subscription while
    // it is being called.
    const auto watchers = historyWatchers_;
    for (const auto& [id, onChange] : watchers) (*onChange)();
}
