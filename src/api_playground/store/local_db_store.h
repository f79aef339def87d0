#pragma once

#include "platform/cells/subscription.h"
#include "src/api_playground/api_tool.h"
#include "src/api_playground/history/history_entry.h"
#include "src/api_playground/store/api_tool_list_cache.h"
#include "src/api_playground/store/api_tool_schema.h"
#include "src/api_playground/store/api_tool_table.h"
#include "src/api_playground/store/closed_tab.h"
#include "src/api_playground/store/store_file_opener.h"
#include "src/api_playground/store/tab_edit.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// One open SQLite store, shared by every LocalDb of its instance name. Lives on the UI thread; its SQL
// calls are synchronous and are made only once it is open. Every value that comes from outside reaches
// SQL as a bound parameter.
class QTimer;

class LocalDbStore final : public std::enable_shared_from_this<LocalDbStore> {
public:
    enum class State { opening, open, failed };

    // The store of that instance name if one is open or opening in this process, else a new one that
    // starts opening on the next turn of the event loop.
    static std::shared_ptr<LocalDbStore> obtain(const QString& instanceName, const QString& filePath);

    LocalDbStore(QString instanceName, QString filePath);
    ~LocalDbStore();
    LocalDbStore(const LocalDbStore&) = delete;
    LocalDbStore& operator=(const LocalDbStore&) = delete;

    State state() const { return state_; }
    const QString& filePath() const { return filePath_; }
    const QString& instanceName() const { return instanceName_; }

    // Runs `work` now when open, later in call order while opening or after a failed opening (it runs if a
    // retry succeeds).
    void whenOpen(std::function<void()> work);

    // Why opening failed, in words for the screen; empty unless failed.
    const QString& openError() const { return openError_; }
    // Tries to open a store whose opening failed again, on the next turn of the event loop; on an open
    // store, writes what is pending (and reads what waits) now.
    void retry();
    // Told on every change of state (opening, open, failed), until the subscription ends.
    [[nodiscard]] cells::Subscription watchState(std::function<void()> onChange);

    // --- reads, open store only; failures print one line on standard error and give nullopt
    // What this copy holds: the file's records with the edits not written yet laid over them, tabs closed
    // here and not yet deleted left out. `limit` counts records in ascending key order.
    std::optional<ApiToolList> readAll(std::optional<int> limit);
    std::optional<api_tool_schema::StoredObject> readObject(std::int64_t id);
    // The tab's last answer as kept (a pending one first); nullopt when none was kept.
    std::optional<StoredResponse> readResponse(std::int64_t id);
    // The tab's request options as stored (pending ones first); nullopt when none were stored.
    std::optional<QByteArray> readRequest(std::int64_t id);
    // The records this copy's tabs were made from (the screen's load), the base for noticing that another
    // copy of the program has changed them since.
    void noteSeen(const ApiToolList& records);

    // --- writing. Every change waits in memory until it is in the file: while the store is locked by
    // another program, read-only or otherwise failing, nothing is lost and nothing blocks for longer than
    // a short busy time-out; a retry runs every `retryIntervalMs` until all is written.
    static constexpr int saveDelayMs = 250;
    static constexpr int retryIntervalMs = 2000;
    static constexpr int busyTimeoutMs = StoreFileOpener::busyTimeoutMs;
    // A new record; `onKey` receives its key once it is written.
    void queueInsert(const ApiTool& record, std::function<void(std::int64_t key)> onKey);
    // Changed fields of a stored record. Body edits are coalesced and written within saveDelayMs (all
    // pending at once); other edits are written at once.
    void queueEdit(std::int64_t id, const TabEdit& edit, bool coalesce);
    void queueRemove(std::int64_t id, std::function<void()> onRemoved);
    // Closes a tab: removed like queueRemove, and put on the stack of closed tabs with everything it held
    // (its place in the strip is `position`).
    void queueClose(std::int64_t id, int position, std::function<void()> onRemoved);
    // Takes the newest closed tab off the stack; nullopt when there is none.
    std::optional<ClosedTab> takeLastClosed();
    // The strip's order: the keys in the order the user set (tabs not listed follow in key order).
    void queueOrder(std::vector<std::int64_t> ids);
    std::vector<std::int64_t> order();
    // The environments: those waiting to be written, else as stored (empty when the store is not open or
    // holds none).
    EnvironmentList environments();
    // Replaces them all, queued like a tab edit and written in one transaction. False, with why in `error`,
    // when they could not be written yet: they are kept here, shown, and written once the store works.
    bool saveEnvironments(const EnvironmentList& list, QString& error);
    // Writes everything pending in one transaction now (focus leaves a tab, a tab closes, the program
    // quits). True when nothing is left pending.
    bool flushPending();
    bool hasPending() const;

    // --- the history of sent requests. Entries are written on a worker thread with a connection of its
    // own, one at a time in the order sent, so a large body never holds up the screen; while the store
    // cannot be written they wait here and are written once it can (at the latest when the program quits).
    void queueHistory(HistoryEntry entry);
    // Empties the history (entries still waiting included); `done(error)` runs on this thread after, with
    // an empty error when it worked.
    void clearHistory(std::function<void(const QString& error)> done);
    void setHistoryBounds(const HistoryBounds& bounds) { historyBounds_ = bounds; }
    const HistoryBounds& historyBounds() const { return historyBounds_; }
    std::size_t pendingHistoryCount() const { return pendingHistory_.size() + (historyWriting_ ? 1 : 0); }
    // Told after each entry written and after the history was emptied, until the subscription ends.
    [[nodiscard]] cells::Subscription watchHistory(std::function<void()> onChange);

    // Why the last write failed, for the screen (empty when all is written); whether the file is read-only.
    const QString& writeProblem() const { return writeProblem_; }
    bool isReadOnly() const { return readOnly_; }

    // A tab whose edits here clash with another copy's changes to the same fields: held back, not written,
    // until the user chooses.
    struct Clash {
        std::int64_t id = 0;
        QString title;
    };
    std::vector<Clash> clashes() const;
    // Writes this copy's held edits over the other copy's.
    void keepMine(std::int64_t id);
    // Drops this copy's held edits and gives the stored record, which becomes the new base.
    std::optional<ApiTool> takeTheirs(std::int64_t id);
    // Tabs that another copy closed while they had edits here: written again under their key, and named
    // here until the user has read it.
    const QStringList& recreatedTabs() const { return recreated_; }
    void dismissRecreated();

    // The change feed; see LocalDb::listenApiInstances.
    cells::Subscription listen(QObject* context, std::function<void(const ApiToolList&)> onList);
    std::size_t listenerCount() const { return listeners_.size(); }

    // Runs `work` on the next retry tick (a read that failed while the file was locked).
    void retryLater(std::function<void()> work);

private:
    struct Listener {
        std::uint64_t id = 0;
        bool hasContext = false;
        QPointer<QObject> context;
        std::shared_ptr<std::function<void(const ApiToolList&)>> onList;
        bool due = true;
    };

    void open();
    void flushBeforeQuit();
    void finishOpening(bool ok);
    void changed();
    void scheduleFeed();
    void flushFeed();
    void writeFailed(const QString& error, bool busy);
    void scheduleRetry();
    void retryTick();
    void writeHistory();
    void historyChanged();
    ApiToolList overlay(ApiToolList list) const;
    // What the store holds, as last read or written by this connection; nullopt until first read or when
    // another connection has changed the file since.
    std::optional<ApiToolList> cachedList();

    QString instanceName_;
    QString filePath_;
    QString connectionName_;
    State state_ = State::opening;
    std::vector<std::function<void()>> pending_;
    std::vector<Listener> listeners_;
    std::uint64_t nextListenerId_ = 1;
    bool feedScheduled_ = false;
    QString openError_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> stateWatchers_;
    void stateChanged();
    struct PendingInsert {
        ApiTool record;
        std::function<void(std::int64_t)> onKey;
    };
    std::vector<PendingInsert> pendingInserts_;
    std::map<std::int64_t, TabEdit> pendingEdits_;
    std::map<std::int64_t, std::vector<std::function<void()>>> pendingRemoves_;
    std::vector<ClosedTab> pendingClosed_;
    std::vector<std::int64_t> pendingReopened_;
    std::optional<std::vector<std::int64_t>> pendingOrder_;
    std::optional<EnvironmentList> pendingEnvironments_;
    std::optional<std::vector<std::int64_t>> order_;
    // Sorts records into the strip's order.
    void sortByOrder(ApiToolList& list);
    // Edits that clash with another copy's, held until the user chooses; `force` once they chose theirs.
    std::map<std::int64_t, TabEdit> heldEdits_;
    std::set<std::int64_t> forced_;
    std::map<std::int64_t, ApiTool> seen_;
    QStringList recreated_;
    QString writeProblem_;
    bool readOnly_ = false;
    bool openBusy_ = false;
    bool saveScheduled_ = false;
    std::vector<std::function<void()>> retryWork_;
    std::deque<HistoryEntry> pendingHistory_;
    // A worker job on the history runs (an entry being written, or the history being emptied).
    bool historyWriting_ = false;
    bool historyClearing_ = false;
    std::optional<std::function<void(const QString&)>> clearAfterWrite_;
    void runClear(std::function<void(const QString&)> done);
    HistoryBounds historyBounds_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> historyWatchers_;
    ApiToolTable table_;
    ApiToolListCache cache_;
    // Receiver of this store's own queued calls; they die with it.
    std::unique_ptr<QObject> context_;
    QTimer* retryTimer_;
};
