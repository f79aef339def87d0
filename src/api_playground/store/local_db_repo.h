#pragma once

#include "platform/cells/subscription.h"
#include "src/api_playground/api_tool.h"
#include "src/api_playground/environment/environment.h"
#include "src/api_playground/history/history_entry.h"
#include "src/api_playground/request_options.h"
#include "src/api_playground/request_type.h"
#include "src/api_playground/store/closed_tab.h"
#include "src/api_playground/store/stored_response.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class LocalDbStore;

// The request tabs' store: the "ApiTool" collection in an SQLite file in the per-user data folder.
//
// Construction starts opening at once; every operation waits for that and then runs against the one open
// store of its instance. Reads and the change feed deliver later, on the UI thread, through the event
// loop; writes run in one transaction on the calling thread when the store is open (queued in call order
// while it opens). Every callback is bound to a context object and dropped when that object is gone.
// A store that cannot be opened prints one line on standard error; its operations then wait (they run if
// a retry opens it), and the file is left exactly as it was. Writes that fail (another program's lock,
// a read-only file) stay pending in memory and are retried; see LocalDbStore.
class LocalDb final {
public:
    struct Options {
        Options(QString folderPath = {}, QString name = QStringLiteral("default"), QString file = {})
            : folder(std::move(folderPath)), instanceName(std::move(name)), fileName(std::move(file))
        {
        }
        QString folder;  // empty: the per-user data folder
        QString instanceName;
        // Empty: the instance name with ".sqlite", in `folder`. Two instances on one file behave as two
        // running copies of the program do.
        QString fileName;
    };

    enum class OpenState { opening, open, failed };

    explicit LocalDb(Options options = defaultOptions());
    ~LocalDb();
    LocalDb(const LocalDb&) = delete;
    LocalDb& operator=(const LocalDb&) = delete;

    // What `localDbProvider` opens; tests point it at a temporary folder before the first read.
    static Options defaultOptions();
    static void setDefaultOptions(Options options);

    // The open (or opening) store of this instance name; opens one if the process has none yet.
    std::shared_ptr<LocalDbStore> openDB();

    OpenState openState() const;
    // The pending result that every operation waits for: the same object for every LocalDb of an instance.
    const std::shared_ptr<LocalDbStore>& handle() const { return store_; }
    QString filePath() const;

    // At most 30 records, ascending keys; pending body updates are written first.
    void getAllApiToolInstances(QObject* context, std::function<void(ApiToolList)> onList);

    // Inserts a record without id under a new key (larger than every key ever used), or replaces the
    // record of its id. `onKey` receives the key; the caller sets it on its record.
    void addApiToolInstance(const ApiTool& record, QObject* context = nullptr,
                            std::function<void(std::int64_t key)> onKey = {});

    // One read-modify-write transaction each, so a body update and a method update never undo each other.
    // A missing key is ignored. Fire-and-forget. Body updates are coalesced while the user types: the
    // newest body of a record is written at most LocalDbStore::saveDelayMs later (one write per record per
    // delay), and at once on flushPendingWrites() and when the program quits.
    void updateRequestBody(std::int64_t id, const QString& reqestBody);
    void updateApiToolRequestType(std::int64_t id, RequestType type);
    // The URL typed into the tab, coalesced like the body.
    void updateApiToolUrl(std::int64_t id, const QString& url);

    // The tab's last answer, kept for the next start (the body only up to StoredResponse::maxKeptBytes).
    void saveResponse(std::int64_t id, const StoredResponse& response);
    // The tab's params, headers, auth and body kind (secrets included: the store is per user).
    void updateRequestOptions(std::int64_t id, const RequestOptions& options);
    // The defaults when none were stored.
    RequestOptions requestOptions(std::int64_t id) const;
    // What was kept of the tab's last answer; nullopt when nothing was, or the store is not open.
    std::optional<StoredResponse> lastResponse(std::int64_t id) const;

    // Writes every body still waiting for its delay (focus leaves a tab, a tab or the screen closes).
    void flushPendingWrites();
    bool hasPendingWrites() const;

    // The change feed: every record, ascending keys, no limit; delivered soon after subscribing and after
    // every committed change (changes within one turn of the event loop arrive as one delivery), until the
    // subscription ends or `context` is gone.
    [[nodiscard]] cells::Subscription listenApiInstances(QObject* context,
                                                         std::function<void(const ApiToolList&)> onList);

    // The tab's caption, written at once.
    void renameApiTool(std::int64_t id, const QString& title);
    // The strip's order (keys in order); tabs not listed follow in key order.
    void setTabOrder(const std::vector<std::int64_t>& ids);
    std::vector<std::int64_t> tabOrder() const;
    // Deletes the record as removeApiToolInstance does, keeping what the tab held (and its place
    // `position`) for reopenClosedTab.
    void closeApiToolInstance(std::int64_t id, int position, QObject* context = nullptr,
                              std::function<void()> onRemoved = {});
    // Takes the newest closed tab off the stack (nullopt when none, or the store is not open); the caller
    // stores it again as a new tab.
    std::optional<ClosedTab> takeLastClosedTab();

    // The environments and their variables; the active one (at most one) has `active` set.
    EnvironmentList environments() const;
    // Replaces them all, queued like tab edits. False, with why in `error`, when they could not be written
    // yet (another program's lock, a read-only file): they are kept and shown meanwhile, and written as soon
    // as the store works again.
    bool saveEnvironments(const EnvironmentList& list, QString& error);
    // The variables of the active environment; none when no environment is active.
    QList<Environment::Variable> activeVariables() const;

    // Adds a sent request to the history, written on a worker thread (see LocalDbStore::queueHistory).
    void recordHistory(HistoryEntry entry);
    // Empties the history; `done(error)` runs later on this thread with an empty error when it worked,
    // while `context` lives.
    void clearHistory(QObject* context, std::function<void(const QString& error)> done);

    // Deletes the record of that key, if any. `onRemoved` runs after the deletion.
    void removeApiToolInstance(std::int64_t id, QObject* context = nullptr, std::function<void()> onRemoved = {});

private:
    Options options_;
    std::shared_ptr<LocalDbStore> store_;
};
