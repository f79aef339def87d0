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

// One write transaction. BEGIN IMMEDIATE takes the write lock before the first read, so a
// read-modify-write cannot interleave with another writer.
class WriteTransaction final {
public:
    explicit WriteTransaction(const QSqlDatabase& db) : db_(db)
    {
        QSqlQuery begin(db_);
        began_ = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!began_) error_ = errorOf(begin);
    }
    ~WriteTransaction()
    {
        if (began_ && !done_) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool began() const { return began_; }
    const QString& error() const { return error_; }

    bool commit()
    {
        QSqlQuery commit(db_);
        if (!commit.exec(QStringLiteral("COMMIT"))) {
            error_ = errorOf(commit);
            return false;
        }
        done_ = true;
        return true;
    }

private:
    QSqlDatabase db_;
    bool began_ = false;
    bool done_ = false;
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
      context_(std::make_unique<QObject>())
{
    // Typing that has not been written yet goes to the file before the program ends.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, context_.get(), [this] { flushPending(); });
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
    const bool ok = openConnection(error);
    if (!ok) {
        openError_ = error.trimmed();
        console::printErrorLine(QStringLiteral("Could not open the request store %1: %2. Request tabs are not loaded "
                                               "or saved in this session; the store file was not changed.")
                                    .arg(QDir::toNativeSeparators(filePath_), error.trimmed()));
        if (QSqlDatabase::contains(connectionName_)) {
            QSqlDatabase::database(connectionName_, false).close();
            QSqlDatabase::removeDatabase(connectionName_);
        }
    }
    finishOpening(ok);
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
    QStringList columns;
    if (tables.contains(QLatin1String(api_tool_schema::collectionName))) {
        if (!query.exec(QStringLiteral("PRAGMA table_info(\"ApiTool\")"))) {
            error = errorOf(query);
            return false;
        }
        while (query.next()) columns << query.value(1).toString();
        query.finish();
    }
    const QStringList ours{QStringLiteral("ApiTool"), QStringLiteral("sqlite_sequence")};
    QStringList others = tables;
    others.removeIf([&](const QString& t) { return ours.contains(t); });
    const auto layoutProblem = [&]() -> QString {
        if (!others.isEmpty())
            return QStringLiteral("it holds other tables (%1)").arg(others.join(QStringLiteral(", ")));
        if (tables.contains(QLatin1String("ApiTool"))) {
            QStringList expected{QStringLiteral("id")};
            for (const char* name : api_tool_schema::propertyNames) expected << QLatin1String(name);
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

bool LocalDbStore::openConnection(QString& error)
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
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(filePath_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open()) {
        error = errorOf(db.lastError());
        return false;
    }
    QSqlQuery query(db);
    // Checks come before anything that writes, so a file that is not a sound store is never changed.
    if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next()) {
        error = errorOf(query);
        return false;
    }
    if (const QString verdict = query.value(0).toString(); verdict != QLatin1String("ok")) {
        error = QStringLiteral("the file is damaged (%1)").arg(verdict.simplified());
        return false;
    }
    query.finish();
    // Ours before anything is written: a file of another program, or of another layout, is refused and
    // left exactly as it was (journal mode included).
    bool adopt = false;
    if (!checkOwnership(db, error, adopt)) return false;
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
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
            return false;
        }
        if (!query.exec(QLatin1String(createTable))) {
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
    stateChanged();
    if (!listeners_.empty()) scheduleFeed();
}

std::optional<ApiToolList> LocalDbStore::readAll(std::optional<int> limit)
{
    if (state_ != State::open) return std::nullopt;
    if (auto cached = cachedList()) {
        if (limit && std::ssize(*cached) > *limit) cached->erase(cached->begin() + *limit, cached->end());
        return cached;
    }
    const std::int64_t version = dataVersion();
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    const QString sql = QLatin1String(selectColumns) + QStringLiteral(" ORDER BY \"id\"") +
                        (limit ? QStringLiteral(" LIMIT ?") : QString());
    bool ok = query.prepare(sql);
    if (ok && limit) query.addBindValue(*limit);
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
    return list;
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

void LocalDbStore::queueBody(std::int64_t id, const QString& reqestBody)
{
    pendingBodies_[id] = reqestBody;
    if (saveScheduled_) return;
    saveScheduled_ = true;
    QTimer::singleShot(saveDelayMs, context_.get(), [this] { flushPending(); });
}

void LocalDbStore::flushPending()
{
    saveScheduled_ = false;
    if (state_ != State::open || pendingBodies_.empty()) return;
    auto bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (const auto& [id, body] : bodies) modify(id, [&body](const ApiTool& stored) { return stored.copyWith(body); });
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

std::optional<std::int64_t> LocalDbStore::put(const ApiTool& record)
{
    if (state_ != State::open) return std::nullopt;
    WriteTransaction transaction(QSqlDatabase::database(connectionName_, false));
    QString error = transaction.error();
    std::optional<std::int64_t> key;
    if (transaction.began()) key = putInTransaction(record, error);
    if (!key || !transaction.commit()) {
        console::printErrorLine(
            QStringLiteral("Could not save the request tab: %1").arg((key ? transaction.error() : error).trimmed()));
        return std::nullopt;
    }
    ApiTool stored = record;
    stored.setId(*key);
    cacheStore(stored);
    changed();
    return key;
}

bool LocalDbStore::modify(std::int64_t id, const std::function<ApiTool(const ApiTool&)>& change)
{
    if (state_ != State::open) return false;
    WriteTransaction transaction(QSqlDatabase::database(connectionName_, false));
    QString error = transaction.error();
    bool written = false;
    std::optional<ApiTool> next;
    if (transaction.began()) {
        if (const auto object = readObject(id)) {
            next = change(api_tool_schema::fromStored(*object));
            written = putInTransaction(*next, error).has_value();
            if (!written) {
                console::printErrorLine(QStringLiteral("Could not save the request tab: %1").arg(error.trimmed()));
                return false;
            }
        }
    }
    if (!transaction.began() || !transaction.commit()) {
        console::printErrorLine(
            QStringLiteral("Could not save the request tab: %1").arg(transaction.error().trimmed()));
        return false;
    }
    if (written) {
        cacheStore(*next);
        changed();
    }
    return true;
}

bool LocalDbStore::remove(std::int64_t id)
{
    // Typing into a tab that closes goes with it.
    pendingBodies_.erase(id);
    if (state_ != State::open) return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    WriteTransaction transaction(db);
    QSqlQuery query(db);
    bool ok = transaction.began() && query.prepare(QStringLiteral("DELETE FROM \"ApiTool\" WHERE \"id\" = ?"));
    if (ok) {
        query.addBindValue(qint64{id});
        ok = query.exec();
    }
    const bool removedAny = ok && query.numRowsAffected() > 0;
    if (!ok || !transaction.commit()) {
        const QString error = !transaction.began() ? transaction.error() : !ok ? errorOf(query) : transaction.error();
        console::printErrorLine(QStringLiteral("Could not delete the request tab: %1").arg(error.trimmed()));
        return false;
    }
    if (removedAny) {
        cacheErase(id);
        changed();
    }
    return true;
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
    if (!list) return;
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
