#pragma once

#include "platform/cells/subscription.h"
#include "src/api_playground/api_tool.h"
#include "src/api_playground/store/api_tool_schema.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// One open SQLite store, shared by every LocalDb of its instance name. Lives on the UI thread; its SQL
// calls are synchronous and are made only once it is open. Every value that comes from outside reaches
// SQL as a bound parameter.
class QSqlDatabase;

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
    // Tries to open a store whose opening failed again, on the next turn of the event loop.
    void retry();
    // Told on every change of state (opening, open, failed), until the subscription ends.
    [[nodiscard]] cells::Subscription watchState(std::function<void()> onChange);

    // --- synchronous, open store only; failures print one line on standard error and give nullopt/false
    std::optional<ApiToolList> readAll(std::optional<int> limit);
    std::optional<api_tool_schema::StoredObject> readObject(std::int64_t id);
    std::optional<std::int64_t> put(const ApiTool& record);
    // Reads the record, and when it exists writes `change(record)`, all in one write transaction.
    bool modify(std::int64_t id, const std::function<ApiTool(const ApiTool&)>& change);
    bool remove(std::int64_t id);

    // The change feed; see LocalDb::listenApiInstances.
    cells::Subscription listen(QObject* context, std::function<void(const ApiToolList&)> onList);
    std::size_t listenerCount() const { return listeners_.size(); }

    // --- saving while the user types: at most one write per record per `saveDelayMs`
    static constexpr int saveDelayMs = 250;
    // Keeps the newest body of that record and writes it within saveDelayMs (all pending bodies at once).
    void queueBody(std::int64_t id, const QString& reqestBody);
    // Writes every pending body now (focus leaves a tab, a tab closes, the program quits).
    void flushPending();
    bool hasPending() const { return !pendingBodies_.empty(); }

private:
    struct Listener {
        std::uint64_t id = 0;
        bool hasContext = false;
        QPointer<QObject> context;
        std::shared_ptr<std::function<void(const ApiToolList&)>> onList;
        bool due = true;
    };

    void open();
    bool openConnection(QString& error);
    // Whether the open file is a store of ours (or new, or of the previous version, then `adopt`).
    static bool checkOwnership(const QSqlDatabase& db, QString& error, bool& adopt);
    void finishOpening(bool ok);
    void changed();
    void scheduleFeed();
    void flushFeed();
    std::optional<std::int64_t> putInTransaction(const ApiTool& record, QString& error);
    // What the store holds, as last read or written by this connection; nullopt until first read or when
    // another connection has changed the file since.
    std::optional<ApiToolList> cachedList();
    void cacheStore(const ApiTool& record);
    void cacheErase(std::int64_t id);
    std::int64_t dataVersion();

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
    std::map<std::int64_t, QString> pendingBodies_;
    bool saveScheduled_ = false;
    std::optional<ApiToolList> cache_;
    std::int64_t cacheVersion_ = -1;
    // Receiver of this store's own queued calls; they die with it.
    std::unique_ptr<QObject> context_;
};
