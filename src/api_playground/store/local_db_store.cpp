#include "src/api_playground/store/local_db_store.h"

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

constexpr qint64 sizeLimitBytes = qint64{1024} * 1024 * 1024;

// The key only ever grows: AUTOINCREMENT never hands out a key that was used before, even after deletes.
const char* const createTable =
    "CREATE TABLE IF NOT EXISTS \"ApiTool\" ("
    "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\"hashCode\" INTEGER, \"index\" INTEGER, \"reqestBody\" TEXT, \"response\" TEXT, "
    "\"title\" TEXT, \"type\" INTEGER, \"url\" TEXT)";

// What a tab holds beyond the record (added in store version 2): the request's settings as JSON, and its
// last answer: the response line and headers as JSON, and the body when it is small enough to keep.
const char* const createExtraTable =
    "CREATE TABLE IF NOT EXISTS \"ApiToolExtra\" ("
    "\"id\" INTEGER PRIMARY KEY, \"request\" TEXT, \"responseMeta\" TEXT, \"responseBody\" BLOB)";

const char* const selectColumns =
    "SELECT \"id\", \"hashCode\", \"index\", \"reqestBody\", \"response\", \"title\", \"type\", \"url\" "
    "FROM \"ApiTool\"";

std::map<QString, std::weak_ptr<LocalDbStore>>& registry()
{
    static std::map<QString, std::weak_ptr<LocalDbStore>> stores;
    return stores;
}

std::optional<std::int64_t> integerAt(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    if (value.isNull()) return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

std::optional<QString> textAt(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    if (value.isNull()) return std::nullopt;
    if (value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

api_tool_schema::StoredObject objectAt(const QSqlQuery& query)
{
    api_tool_schema::StoredObject object;
    object.id = query.value(0).toLongLong();
    object.hashCode = integerAt(query, 1);
    object.index = integerAt(query, 2);
    object.reqestBody = textAt(query, 3);
    object.response = textAt(query, 4);
    object.title = textAt(query, 5);
    object.type = integerAt(query, 6);
    object.url = textAt(query, 7);
    return object;
}

// SQLite's own words when it has some, on one line.
QString errorOf(const QSqlError& error)
{
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.simplified();
}

QString errorOf(const QSqlQuery& query) { return errorOf(query.lastError()); }

// SQLITE_BUSY or SQLITE_LOCKED: another connection holds the lock; it goes away by itself.
bool isBusy(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (ok && ((code & 0xff) == 5 || (code & 0xff) == 6)) return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database is busy"));
}

// One write transaction. BEGIN IMMEDIATE takes the write lock before the first read, so a
// read-modify-write cannot interleave with another writer.
class WriteTransaction final {
public:
    explicit WriteTransaction(const QSqlDatabase& db) : db_(db)
    {
        QSqlQuery begin(db_);
        began_ = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!began_) {
            error_ = errorOf(begin);
            busy_ = isBusy(begin.lastError());
        }
    }
    ~WriteTransaction()
    {
        if (began_ && !done_) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool began() const { return began_; }
    const QString& error() const { return error_; }
    bool busy() const { return busy_; }

    bool commit()
    {
        QSqlQuery commit(db_);
        if (!commit.exec(QStringLiteral("COMMIT"))) {
            error_ = errorOf(commit);
            busy_ = isBusy(commit.lastError());
            return false;
        }
        done_ = true;
        return true;
    }

private:
    QSqlDatabase db_;
    bool began_ = false;
    bool done_ = false;
    bool busy_ = false;
    QString error_;
};

}  // namespace

std::shared_ptr<LocalDbStore> LocalDbStore::obtain(const QString& instanceName, const QString& filePath)
{
    auto& stores = registry();
    if (auto it = stores.find(instanceName); it != stores.end()) {
        if (auto open = it->second.lock()) return open;
    }
    auto store = std::make_shared<LocalDbStore>(instanceName, filePath);
    stores[instanceName] = store;
    QTimer::singleShot(0, store->context_.get(), [weak = std::weak_ptr<LocalDbStore>(store)] {
        if (auto s = weak.lock()) s->open();
    });
    return store;
}

LocalDbStore::LocalDbStore(QString instanceName, QString filePath)
    : instanceName_(std::move(instanceName)),
      filePath_(std::move(filePath)),
      connectionName_(QStringLiteral("korvane-local-db-") + instanceName_),
      context_(std::make_unique<QObject>()),
      retryTimer_(new QTimer(context_.get()))
{
    retryTimer_->setSingleShot(true);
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
    flushPending();
    if (QSqlDatabase::contains(connectionName_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    auto& stores = registry();
    if (auto it = stores.find(instanceName_); it != stores.end() && it->second.expired()) stores.erase(it);
}

void LocalDbStore::flushBeforeQuit()
{
    if (state_ != State::open || !hasPending()) return;
    // The window is gone: waiting a little for another program's lock costs the user nothing now.
    if (!readOnly_)
        QSqlQuery(QSqlDatabase::database(connectionName_, false)).exec(QStringLiteral("PRAGMA busy_timeout=3000"));
    if (flushPending()) return;
    console::printErrorLine(QStringLiteral("Request tab edits could not be saved to %1 before quitting: %2")
                                .arg(QDir::toNativeSeparators(filePath_), writeProblem_));
}

void LocalDbStore::whenOpen(std::function<void()> work)
{
    switch (state_) {
        case State::open:
            work();
            break;
        case State::opening:
        case State::failed:
            pending_.push_back(std::move(work));
            break;
    }
}

void LocalDbStore::retry()
{
    if (state_ == State::open) {
        retryTick();
        return;
    }
    if (state_ != State::failed) return;
    state_ = State::opening;
    openError_.clear();
    stateChanged();
    QTimer::singleShot(0, context_.get(), [this] { open(); });
}

cells::Subscription LocalDbStore::watchState(std::function<void()> onChange)
{
    const std::uint64_t id = nextListenerId_++;
    stateWatchers_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(onChange)));
    return cells::Subscription([weak = weak_from_this(), id] {
        if (auto store = weak.lock())
            std::erase_if(store->stateWatchers_, [id](const auto& w) { return w.first == id; });
    });
}

void LocalDbStore::stateChanged()
{
    const auto watchers = stateWatchers_;
    for (const auto& [id, onChange] : watchers) (*onChange)();
}

void LocalDbStore::open()
{
    QString error;
    bool busy = false;
    readOnly_ = false;
    const bool ok = openConnection(error, busy);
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
        if (QSqlDatabase::contains(connectionName_)) {
            QSqlDatabase::database(connectionName_, false).close();
            QSqlDatabase::removeDatabase(connectionName_);
        }
    }
    finishOpening(ok);
    // A lock held by another program goes away by itself: try again then, without the user's help.
    if (openBusy_) scheduleRetry();
}

bool LocalDbStore::checkOwnership(const QSqlDatabase& db, QString& error, bool& adopt)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next()) {
        error = errorOf(query);
        return false;
    }
    const qint64 applicationId = query.value(0).toLongLong();
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        error = errorOf(query);
        return false;
    }
    const qint64 version = query.value(0).toLongLong();
    query.finish();
    QStringList tables;
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        error = errorOf(query);
        return false;
    }
    while (query.next()) tables << query.value(0).toString();
    query.finish();
    const auto columnsOf = [&](const QString& table, QStringList& columns) {
        if (!tables.contains(table)) return true;
        // The name is one of our own constants, never outside input.
        if (!query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            error = errorOf(query);
            return false;
        }
        while (query.next()) columns << query.value(1).toString();
        query.finish();
        return true;
    };
    QStringList columns;
    QStringList extraColumns;
    if (!columnsOf(QStringLiteral("ApiTool"), columns) || !columnsOf(QStringLiteral("ApiToolExtra"), extraColumns))
        return false;
    QStringList ours{QStringLiteral("ApiTool"), QStringLiteral("sqlite_sequence")};
    if (applicationId == api_tool_schema::applicationId) ours << QStringLiteral("ApiToolExtra");
    QStringList others = tables;
    others.removeIf([&](const QString& t) { return ours.contains(t); });
    const auto layoutProblem = [&]() -> QString {
        if (!others.isEmpty())
            return QStringLiteral("it holds other tables (%1)").arg(others.join(QStringLiteral(", ")));
        if (tables.contains(QLatin1String("ApiTool"))) {
            QStringList expected{QStringLiteral("id")};
            for (const char* name : api_tool_schema::propertyNames) expected << QLatin1String(name);
            const QStringList extraExpected{QStringLiteral("id"), QStringLiteral("request"),
                                            QStringLiteral("responseMeta"), QStringLiteral("responseBody")};
            if (tables.contains(QLatin1String("ApiToolExtra")) && extraColumns != extraExpected)
                return QStringLiteral("its ApiToolExtra table has the columns %1 instead of %2")
                    .arg(extraColumns.join(QStringLiteral(", ")), extraExpected.join(QStringLiteral(", ")));
            if (columns != expected)
                return QStringLiteral("its ApiTool table has the columns %1 instead of %2")
                    .arg(columns.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));
        }
        return {};
    };
    const QString refused = QStringLiteral("the file is not a Korvane request store, so it is left untouched: ");
    if (applicationId == api_tool_schema::applicationId) {
        if (version > api_tool_schema::storeVersion) {
            error = refused + QStringLiteral("it was written by a newer Korvane (store version %1, this one knows %2)")
                                  .arg(version)
                                  .arg(api_tool_schema::storeVersion);
            return false;
        }
        if (const QString problem = layoutProblem(); !problem.isEmpty()) {
            error = refused + problem;
            return false;
        }
        return true;
    }
    if (applicationId != 0) {
        error = refused + QStringLiteral("it belongs to another program (application id 0x%1)")
                              .arg(quint32(applicationId), 8, 16, QLatin1Char('0'));
        return false;
    }
    // No application id: a new file, or one written by the previous version (only our table).
    if (version != 0) {
        error = refused + QStringLiteral("it carries another program's version number (%1)").arg(version);
        return false;
    }
    if (const QString problem = layoutProblem(); !problem.isEmpty()) {
        error = refused + problem;
        return false;
    }
    adopt = !tables.isEmpty();
    return true;
}

bool LocalDbStore::openConnection(QString& error, bool& busy)
{
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        error = QStringLiteral("the SQLite driver of Qt is not installed");
        return false;
    }
    // A file we may read but not write (or whose folder cannot take the write-ahead log) is opened
    // read-only: its tabs load, and the screen says that edits cannot be saved.
    const QFileInfo file(filePath_);
    readOnly_ = file.exists() && (!file.isWritable() || !QFileInfo(folder).isWritable());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    QSqlQuery query(db);
    // A read-only write-ahead-log store whose folder cannot take the log's index file is readable only as
    // an unchanging file; that is the second try.
    for (const bool immutable : {false, true}) {
        if (immutable && !readOnly_) break;
        db.close();
        db.setDatabaseName(immutable ? QUrl::fromLocalFile(filePath_).toString(QUrl::FullyEncoded) +
                                           QStringLiteral("?immutable=1")
                                     : filePath_);
        // Short: no write waits long on the UI thread for another program's lock; what cannot be written
        // stays pending and is retried.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2%3")
                                 .arg(busyTimeoutMs)
                                 .arg(readOnly_ ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString())
                                 .arg(immutable ? QStringLiteral(";QSQLITE_OPEN_URI") : QString()));
        if (!db.open()) {
            error = errorOf(db.lastError());
            busy = isBusy(db.lastError());
            continue;
        }
        query = QSqlQuery(db);
        // Checks come before anything that writes, so a file that is not a sound store is never changed.
        if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next()) {
            error = errorOf(query);
            busy = isBusy(query.lastError());
            if (busy) return false;
            continue;
        }
        error.clear();
        break;
    }
    if (!error.isEmpty()) return false;
    if (const QString verdict = query.value(0).toString(); verdict != QLatin1String("ok")) {
        error = QStringLiteral("the file is damaged (%1)").arg(verdict.simplified());
        return false;
    }
    query.finish();
    // Ours before anything is written: a file of another program, or of another layout, is refused and
    // left exactly as it was (journal mode included).
    bool adopt = false;
    if (!checkOwnership(db, error, adopt)) return false;
    if (readOnly_) {
        QSqlQuery tables(db);
        if (!tables.exec(
                QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'ApiTool'")) ||
            !tables.next() || tables.value(0).toInt() == 0) {
            error = QStringLiteral("the file is read-only and holds no request tabs yet");
            return false;
        }
        writeProblem_ = QStringLiteral(
            "The request store is read-only: edits cannot be saved. They are kept "
            "while Korvane runs and written if the file becomes writable; new tabs appear then.");
        return true;
    }
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
        busy = isBusy(query.lastError());
        error = errorOf(query);
        return false;
    }
    if (query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("cannot keep a write-ahead log beside it (is the folder writable?)");
        return false;
    }
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        error = errorOf(query);
        return false;
    }
    if (!query.exec(QStringLiteral("PRAGMA page_size")) || !query.next()) {
        error = errorOf(query);
        return false;
    }
    const qint64 pageSize = std::max<qint64>(512, query.value(0).toLongLong());
    query.finish();
    // PRAGMA takes no bound parameters; the value is our own number.
    if (!query.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(sizeLimitBytes / pageSize))) {
        error = errorOf(query);
        return false;
    }
    query.finish();
    {
        WriteTransaction transaction(db);
        if (!transaction.began()) {
            error = transaction.error();
            busy = transaction.busy();
            return false;
        }
        // Version 1 stores (and those of the version before, without any mark) gain the side table here;
        // their records stay as they were.
        if (!query.exec(QLatin1String(createTable)) || !query.exec(QLatin1String(createExtraTable))) {
            error = errorOf(query);
            return false;
        }
        // PRAGMA takes no bound parameters; the values are our own numbers.
        if (!query.exec(QStringLiteral("PRAGMA application_id=%1").arg(api_tool_schema::applicationId)) ||
            !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(api_tool_schema::storeVersion))) {
            error = errorOf(query);
            return false;
        }
        if (!transaction.commit()) {
            error = transaction.error();
            busy = transaction.busy();
            return false;
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA table_info(\"ApiTool\")"))) {
        error = errorOf(query);
        return false;
    }
    QStringList columns;
    while (query.next()) columns << query.value(1).toString();
    for (const char* name : api_tool_schema::propertyNames) {
        if (!columns.contains(QLatin1String(name))) {
            error = QStringLiteral("its ApiTool table has no \"%1\" column").arg(QLatin1String(name));
            return false;
        }
    }
    return true;
}

void LocalDbStore::finishOpening(bool ok)
{
    state_ = ok ? State::open : State::failed;
    if (!ok) {
        // Kept: they run if a retry opens the store.
        stateChanged();
        return;
    }
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& step : work) step();
    // Edits kept while the store could not be used go to the file now.
    flushPending();
    if (readOnly_) scheduleRetry();
    stateChanged();
    if (!listeners_.empty()) scheduleFeed();
}

std::optional<ApiToolList> LocalDbStore::readAll(std::optional<int> limit)
{
    if (state_ != State::open) return std::nullopt;
    if (auto cached = cachedList()) {
        ApiToolList list = overlay(std::move(*cached));
        if (limit && std::ssize(list) > *limit) list.erase(list.begin() + *limit, list.end());
        return list;
    }
    const std::int64_t version = dataVersion();
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    // Records closed here but not yet deleted are skipped, so the limit still counts shown tabs.
    const QString sql = QLatin1String(selectColumns) + QStringLiteral(" ORDER BY \"id\"") +
                        (limit ? QStringLiteral(" LIMIT ?") : QString());
    bool ok = query.prepare(sql);
    if (ok && limit) query.addBindValue(*limit + qint64(pendingRemoves_.size()));
    ok = ok && query.exec();
    if (!ok) {
        console::printErrorLine(QStringLiteral("Could not read the request tabs: %1").arg(errorOf(query)));
        return std::nullopt;
    }
    ApiToolList list;
    while (query.next()) list.push_back(api_tool_schema::fromStored(objectAt(query)));
    if (!limit) {
        cache_ = list;
        cacheVersion_ = version;
    }
    list = overlay(std::move(list));
    if (limit && std::ssize(list) > *limit) list.erase(list.begin() + *limit, list.end());
    return list;
}

ApiToolList LocalDbStore::overlay(ApiToolList list) const
{
    if (pendingEdits_.empty() && heldEdits_.empty() && pendingRemoves_.empty()) return list;
    std::erase_if(list, [this](const ApiTool& r) { return pendingRemoves_.contains(r.id().value_or(0)); });
    for (ApiTool& record : list) {
        const std::int64_t id = record.id().value_or(0);
        if (const auto held = heldEdits_.find(id); held != heldEdits_.end()) record = held->second.applyTo(record);
        if (const auto edit = pendingEdits_.find(id); edit != pendingEdits_.end())
            record = edit->second.applyTo(record);
    }
    return list;
}

void LocalDbStore::noteSeen(const ApiToolList& records)
{
    for (const ApiTool& record : records) {
        const std::int64_t id = record.id().value_or(0);
        // What is pending here is not what the file held.
        if (pendingEdits_.contains(id) || heldEdits_.contains(id)) continue;
        seen_.insert_or_assign(id, record);
    }
}

std::int64_t LocalDbStore::dataVersion()
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next()) return -1;
    return query.value(0).toLongLong();
}

std::optional<ApiToolList> LocalDbStore::cachedList()
{
    if (!cache_) return std::nullopt;
    // Another connection (another copy of the program) may have written meanwhile: then read afresh.
    const std::int64_t version = dataVersion();
    if (version < 0 || version != cacheVersion_) {
        cache_.reset();
        return std::nullopt;
    }
    return cache_;
}

void LocalDbStore::cacheStore(const ApiTool& record)
{
    if (!cache_ || !record.id()) return;
    const std::int64_t id = *record.id();
    auto at = std::lower_bound(cache_->begin(), cache_->end(), id,
                               [](const ApiTool& r, std::int64_t key) { return r.id().value_or(0) < key; });
    if (at != cache_->end() && at->id() == id)
        *at = record;
    else
        cache_->insert(at, record);
}

void LocalDbStore::cacheErase(std::int64_t id)
{
    if (cache_) std::erase_if(*cache_, [id](const ApiTool& r) { return r.id() == id; });
}

void LocalDbStore::queueInsert(const ApiTool& record, std::function<void(std::int64_t)> onKey)
{
    pendingInserts_.push_back({record, std::move(onKey)});
    flushPending();
}

void LocalDbStore::queueEdit(std::int64_t id, const TabEdit& edit, bool coalesce)
{
    if (pendingRemoves_.contains(id)) return;
    pendingEdits_[id].merge(edit);
    if (!coalesce) {
        flushPending();
        return;
    }
    if (saveScheduled_) return;
    saveScheduled_ = true;
    QTimer::singleShot(saveDelayMs, context_.get(), [this] {
        saveScheduled_ = false;
        flushPending();
    });
}

void LocalDbStore::queueRemove(std::int64_t id, std::function<void()> onRemoved)
{
    pendingEdits_.erase(id);
    heldEdits_.erase(id);
    forced_.erase(id);
    auto& callbacks = pendingRemoves_[id];
    if (onRemoved) callbacks.push_back(std::move(onRemoved));
    flushPending();
}

bool LocalDbStore::hasPending() const
{
    return !pendingInserts_.empty() || !pendingEdits_.empty() || !pendingRemoves_.empty() || !heldEdits_.empty();
}

bool LocalDbStore::flushPending()
{
    if (state_ != State::open) return !hasPending();
    if (pendingInserts_.empty() && pendingEdits_.empty() && pendingRemoves_.empty() && forced_.empty())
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
    std::vector<std::pair<std::size_t, std::int64_t>> keys;
    for (std::size_t i = 0; i < pendingInserts_.size(); ++i) {
        const auto key = putInTransaction(pendingInserts_[i].record, error);
        if (!key) {
            writeFailed(error, false);
            return false;
        }
        keys.emplace_back(i, *key);
    }
    // Each edit is laid over the record as the file holds it now, so fields changed elsewhere stay.
    std::vector<ApiTool> written;
    std::map<std::int64_t, TabEdit> clashed;
    QStringList recreated;
    auto edits = pendingEdits_;
    for (const std::int64_t id : forced_) {
        if (const auto held = heldEdits_.find(id); held != heldEdits_.end()) {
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
            continue;
        }
        if (edit.touchesRecord() && !putInTransaction(*next, error)) {
            writeFailed(error, false);
            return false;
        }
        if (edit.response && !putResponseInTransaction(id, *edit.response, error)) {
            writeFailed(error, false);
            return false;
        }
        if (edit.request && !putRequestInTransaction(id, *edit.request, error)) {
            writeFailed(error, false);
            return false;
        }
        if (edit.touchesRecord()) written.push_back(*next);
    }
    bool deletedAny = false;
    for (const auto& [id, callbacks] : pendingRemoves_) {
        if (!deleteInTransaction(id, error, deletedAny)) {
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
    pendingEdits_.clear();
    for (const std::int64_t id : forced_) heldEdits_.erase(id);
    forced_.clear();
    for (auto& [id, edit] : clashed) heldEdits_[id].merge(edit);
    for (const ApiTool& record : written) {
        seen_.insert_or_assign(record.id().value_or(0), record);
        cacheStore(record);
    }
    for (const auto& [i, key] : keys) {
        ApiTool stored = inserts[i].record;
        stored.setId(key);
        seen_.insert_or_assign(key, stored);
        cacheStore(stored);
    }
    for (const auto& [id, callbacks] : removes) {
        seen_.erase(id);
        cacheErase(id);
    }
    recreated_ << recreated;
    const bool hadProblem = !writeProblem_.isEmpty();
    writeProblem_.clear();
    // The feed delivers only when the list of records changed.
    if (!keys.empty() || !written.empty() || deletedAny) changed();
    if (hadProblem || !clashed.empty() || !recreated.isEmpty()) stateChanged();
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
    if (next != writeProblem_) {
        console::printErrorLine(QStringLiteral("Could not save the request tabs to %1: %2").arg(path, error));
        writeProblem_ = next;
        stateChanged();
    }
    scheduleRetry();
}

void LocalDbStore::scheduleRetry()
{
    if (!retryTimer_->isActive()) retryTimer_->start(retryIntervalMs);
}

void LocalDbStore::retryTick()
{
    retryTimer_->stop();
    if (state_ == State::failed && openBusy_) {
        retry();
        return;
    }
    if (state_ != State::open) return;
    if (readOnly_) {
        // The file may have been made writable meanwhile: then open it again for writing.
        const QFileInfo file(filePath_);
        if (file.isWritable() && QFileInfo(file.absolutePath()).isWritable()) {
            if (QSqlDatabase::contains(connectionName_)) {
                QSqlDatabase::database(connectionName_, false).close();
                QSqlDatabase::removeDatabase(connectionName_);
            }
            QString error;
            bool busy = false;
            writeProblem_.clear();
            cache_.reset();
            if (openConnection(error, busy)) {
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
            openBusy_ = true;
            stateChanged();
            scheduleRetry();
            return;
        }
        if (hasPending()) scheduleRetry();
        return;
    }
    auto work = std::move(retryWork_);
    retryWork_.clear();
    for (auto& step : work) step();
    flushPending();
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
        if (forced_.contains(id)) continue;
        const auto seen = seen_.find(id);
        list.push_back({id, seen != seen_.end() ? seen->second.title() : QString()});
    }
    return list;
}

void LocalDbStore::keepMine(std::int64_t id)
{
    if (!heldEdits_.contains(id)) return;
    forced_.insert(id);
    stateChanged();
    flushPending();
}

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
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    if (!query.prepare(QLatin1String(selectColumns) + QStringLiteral(" WHERE \"id\" = ?"))) return std::nullopt;
    query.addBindValue(qint64{id});
    if (!query.exec() || !query.next()) return std::nullopt;
    return objectAt(query);
}

std::optional<std::int64_t> LocalDbStore::putInTransaction(const ApiTool& record, QString& error)
{
    const api_tool_schema::StoredObject object = api_tool_schema::toStored(record);
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    const QString columns =
        QStringLiteral("\"hashCode\", \"index\", \"reqestBody\", \"response\", \"title\", \"type\", \"url\"");
    const bool withKey = record.id().has_value();
    const QString sql = withKey
                            ? QStringLiteral(
                                  "INSERT OR REPLACE INTO \"ApiTool\" (\"id\", %1) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(columns)
                            : QStringLiteral("INSERT INTO \"ApiTool\" (%1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(columns);
    if (!query.prepare(sql)) {
        error = errorOf(query);
        return std::nullopt;
    }
    if (withKey) query.addBindValue(qint64{*record.id()});
    query.addBindValue(qint64{*object.hashCode});
    query.addBindValue(qint64{*object.index});
    query.addBindValue(*object.reqestBody);
    query.addBindValue(*object.response);
    query.addBindValue(*object.title);
    query.addBindValue(qint64{*object.type});
    query.addBindValue(*object.url);
    if (!query.exec()) {
        error = errorOf(query);
        return std::nullopt;
    }
    if (withKey) return *record.id();
    return query.lastInsertId().toLongLong();
}

bool LocalDbStore::deleteInTransaction(std::int64_t id, QString& error, bool& deleted)
{
    for (const QString& table : {QStringLiteral("ApiTool"), QStringLiteral("ApiToolExtra")}) {
        QSqlQuery query(QSqlDatabase::database(connectionName_, false));
        // The table name is one of our own constants; the key is bound.
        if (!query.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE \"id\" = ?").arg(table))) {
            error = errorOf(query);
            return false;
        }
        query.addBindValue(qint64{id});
        if (!query.exec()) {
            error = errorOf(query);
            return false;
        }
        if (table == QLatin1String("ApiTool") && query.numRowsAffected() > 0) deleted = true;
    }
    return true;
}

bool LocalDbStore::putResponseInTransaction(std::int64_t id, const StoredResponse& response, QString& error)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    if (!query.prepare(
            QStringLiteral("INSERT INTO \"ApiToolExtra\" (\"id\", \"responseMeta\", \"responseBody\") VALUES (?, ?, ?) "
                           "ON CONFLICT(\"id\") DO UPDATE SET \"responseMeta\" = excluded.\"responseMeta\", "
                           "\"responseBody\" = excluded.\"responseBody\""))) {
        error = errorOf(query);
        return false;
    }
    query.addBindValue(qint64{id});
    query.addBindValue(QString::fromUtf8(response.metaJson()));
    query.addBindValue(response.body);
    if (!query.exec()) {
        error = errorOf(query);
        return false;
    }
    return true;
}

bool LocalDbStore::putRequestInTransaction(std::int64_t id, const QByteArray& request, QString& error)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    if (!query.prepare(QStringLiteral("INSERT INTO \"ApiToolExtra\" (\"id\", \"request\") VALUES (?, ?) "
                                      "ON CONFLICT(\"id\") DO UPDATE SET \"request\" = excluded.\"request\""))) {
        error = errorOf(query);
        return false;
    }
    query.addBindValue(qint64{id});
    query.addBindValue(QString::fromUtf8(request));
    if (!query.exec()) {
        error = errorOf(query);
        return false;
    }
    return true;
}

std::optional<QByteArray> LocalDbStore::readRequest(std::int64_t id)
{
    for (const auto* edits : {&pendingEdits_, &heldEdits_})
        if (const auto pending = edits->find(id); pending != edits->end() && pending->second.request)
            return pending->second.request;
    if (state_ != State::open) return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT \"request\" FROM \"ApiToolExtra\" WHERE \"id\" = ?")))
        return std::nullopt;
    query.addBindValue(qint64{id});
    if (!query.exec() || !query.next() || query.value(0).isNull()) return std::nullopt;
    return query.value(0).toString().toUtf8();
}

std::optional<StoredResponse> LocalDbStore::readResponse(std::int64_t id)
{
    if (const auto pending = pendingEdits_.find(id); pending != pendingEdits_.end() && pending->second.response)
        return pending->second.response;
    if (state_ != State::open) return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    if (!query.prepare(
            QStringLiteral("SELECT \"responseMeta\", \"responseBody\" FROM \"ApiToolExtra\" WHERE \"id\" = ?")))
        return std::nullopt;
    query.addBindValue(qint64{id});
    if (!query.exec() || !query.next() || query.value(0).isNull()) return std::nullopt;
    return StoredResponse::fromStored(query.value(0).toString().toUtf8(), query.value(1).toByteArray());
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
    feedScheduled_ = false;
    std::erase_if(listeners_, [](const Listener& l) { return l.hasContext && !l.context; });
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
        if (!pendingEdits_.contains(id) && !heldEdits_.contains(id)) seen_.try_emplace(id, record);
    }
    // Keep ourselves alive: a listener may drop the last LocalDb.
    const auto self = shared_from_this();
    for (const auto& [id, onList] : due) {
        const auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id = id](const Listener& l) { return l.id == id; });
        // Cancelled or its context destroyed by an earlier listener of this round.
        if (it == listeners_.end() || (it->hasContext && !it->context)) continue;
        (*onList)(*list);
    }
}
