/*
 * Exercises the SQLite-backed request store through its public calls and checks the results
 * against a real file in a temporary folder. Calls on a LocalDb are queued and answer through
 * callbacks, so the tests spin the event loop until an answer, a state change or a time-out
 * arrives. What reached the disk is read back separately, through short-lived SQLite connections
 * and file digests, so the store's in-memory view cannot hide a missing write. Locks and sudden
 * death are produced by separate processes, and unwritable files by changed permissions. Console
 * errors are collected per test, so a test can check both that a failure is reported and how many
 * times.
 */
#include "platform/cells/container.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/store/api_tool_schema.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/api_playground/store/local_db_store.h"
#include "src/app/console.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>

#include <unistd.h>

#include <memory>
#include <optional>
#include <set>

namespace {

// Gives an empty array when the file cannot be opened. An existing file of zero bytes still has a
// 32-byte digest, so comparing a digest from before with one from after also notices a file that
// was created in between.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs SQL statements on a file through a connection of its own, then closes it.
bool runSql(const QString& path, const QStringList& statements)
{
    // The first statement that fails stops the ones after it, and the result is then false. An
    // open failure has the same effect: no statement runs.
    bool ok = true;
    {
        // The inner block makes the query and the database handle go out of scope before
        // removeDatabase. Qt warns that a connection is still in use, and its queries stop
        // working, if it is removed while such objects live.
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        sql.setDatabaseName(path);
        ok = sql.open();
        QSqlQuery query(sql);
        for (const QString& statement : statements) ok = ok && query.exec(statement);
        query.finish();
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return ok;
}

QString pragmaOf(const QString& path, const QString& pragma)
{
    QString value;
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        sql.setDatabaseName(path);
        // Read-only mode keeps the probe from changing what it measures: SQLite would otherwise
        // create a missing file on opening it.
        sql.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (sql.open()) {
            QSqlQuery query(sql);
            if (query.exec(QStringLiteral("PRAGMA ") + pragma) && query.next()) value = query.value(0).toString();
        }
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return value;
}

// The table the previous version wrote, without application id or user version.
// Another program holding a lock on a store file, in a process of its own (api_store_locker).
class Locker final {
public:
    // A failed QVERIFY returns from the test at once. Releasing here frees the lock in that case
    // too, before cleanup() deletes the folder that holds the file.
    ~Locker() { release(); }
    // Returns true only after the other process has reported that it holds the lock, so whatever
    // the test does next meets a locked file. The build has to define API_STORE_LOCKER as the path
    // of that program.
    bool start(const QString& file, const QString& mode)
    {
        process_.setProgram(QStringLiteral(API_STORE_LOCKER));
        process_.setArguments({file, mode});
        process_.start();
        if (!process_.waitForStarted()) return false;
        // Output is gathered across polls because a pipe may deliver the line in pieces, for
        // example "loc" and then "ked\n". The poll also ends when the process exits, so a lock
        // that was refused does not cost the full 10 seconds; the second contains() turns that
        // case into false.
        QByteArray out;
        return QTest::qWaitFor(
                   [&] {
                       out += process_.readAllStandardOutput();
                       return out.contains("locked\n") || process_.state() == QProcess::NotRunning;
                   },
                   10000) &&
               out.contains("locked\n");
    }
    // May be called more than once: when the process has ended, or was never started, it returns
    // at once.
    void release()
    {
        if (process_.state() == QProcess::NotRunning) return;
        // The helper blocks on reading one line, so this line, or the closed channel after it,
        // lets it roll back and exit. Waiting for the exit means the lock is normally gone when
        // this method returns.
        process_.write("release\n");
        process_.closeWriteChannel();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

// Makes a file or folder unwritable for this process: immutable when running as root (whom file modes do
// not stop), else without write permission. Undone on destruction.
class WriteBlock final {
public:
    // Paths are handled in the order given, and after the first failure the rest are skipped. ok()
    // must be checked, since a file system may refuse the immutable flag and the test would then
    // run against a writable file.
    explicit WriteBlock(QStringList paths) : paths_(std::move(paths))
    {
        for (const QString& path : paths_) {
            // Root passes file permission checks, so removing the write bits would block nothing.
            // The other branch keeps the execute bit because a folder without it cannot be
            // entered, and the files inside could not even be read.
            if (::geteuid() == 0)
                ok_ = ok_ && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
            else
                ok_ = ok_ && QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    // Runs before cleanup() removes the temporary folder, as the object is local to a test. A
    // folder left immutable or without write permission could not be emptied.
    ~WriteBlock() { lift(); }
    bool ok() const { return ok_; }
    // Covers the full list, including paths the constructor did not get to, where restoring does
    // no harm. Clearing the list afterwards makes a second call, such as the one from the
    // destructor, do nothing.
    void lift()
    {
        for (const QString& path : paths_) {
            if (::geteuid() == 0)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
            else
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        paths_.clear();
    }

private:
    QStringList paths_;
    // Starts true and can only turn false, so one path that could not be blocked is enough to make
    // the whole block count as failed.
    bool ok_ = true;
};

// The body stored under that key, read by a connection of its own; null when there is no such record.
QString bodyInFile(const QString& file, std::int64_t id)
{
    // Stays null unless a row is found. Callers rely on the difference between null, no such
    // record, and empty, a record without a body.
    QString body;
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("body"));
        sql.setDatabaseName(file);
        sql.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (sql.open()) {
            QSqlQuery query(sql);
            query.prepare(QStringLiteral("SELECT \"reqestBody\" FROM \"ApiTool\" WHERE \"id\" = ?"));
            // The key is bound as qint64 because that is the 64-bit integer type QVariant knows;
            // std::int64_t may be a different type of the same size.
            query.addBindValue(qint64{id});
            if (query.exec() && query.next()) body = query.value(0).toString();
            // A row was found but its column gave a null string, so it is turned into an empty
            // one. isValid() is true only while the query stands on a row, which keeps the case of
            // no record null.
            if (body.isNull() && query.isActive() && query.isValid()) body = QStringLiteral("");
        }
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("body"));
    return body;
}

const char* const previousTable =
    "CREATE TABLE \"ApiTool\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"hashCode\" INTEGER, \"index\" INTEGER, "
    "\"reqestBody\" TEXT, \"response\" TEXT, \"title\" TEXT, \"type\" INTEGER, \"url\" TEXT)";

}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one and
// each data row. A slot ending in _data supplies the rows for the slot of the same name. Each test
// therefore starts with an empty folder and an empty error list, and does not depend on what an
// earlier test stored.
class TestApiStore final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshInstallThenAdd();
    void loadsThirtyWhileTheFeedHasAll();
    void oddStoredValuesReadBack();
    void updateOfADeletedKeyDoesNothing();
    void removingDeliversTheListWithout();
    void secondOpenSharesTheStore();
    void providerKeepsOnePendingStore();
    void keysOnlyGrow();
    void bodyAndMethodUpdatesKeepEachOther();
    void textsAreDataNotSql();
    void unopenableStoreLeavesFileAlone_data();
    void unopenableStoreLeavesFileAlone();
    void killedWriterLosesNoCommittedRecord();
    void foreignFilesAreRefusedAndLeftAlone_data();
    void foreignFilesAreRefusedAndLeftAlone();
    void previousVersionStoreOpensAndKeepsItsData();
    void lockedMidSessionKeepsEditsUntilFree();
    void lockedAtStartIsPickedUpWhenFree();
    void environmentsWaitWhileLockedAndAreWrittenWhenFree();
    void readOnlyStoreLoadsAndKeepsEditsInMemory();
    void unwritableFolderIsToldWithRetry();
    void twoCopiesDoNotOverwriteEachOther();
    void tabClosedByTheOtherCopyIsKeptWithItsEdits();
    void versionOneStoreGainsTheSideTableAndKeepsItsTabs();
    void versionTwoStoreGainsTheNewTablesAndKeepsItsTabs();
    void captionOrderAndClosedTabsSurviveARestart();

private:
    std::unique_ptr<LocalDb> openDb(const QString& instance = QStringLiteral("default"));
    ApiToolList loadAll(LocalDb& db);
    std::int64_t add(LocalDb& db, const ApiTool& record);
    QString folder() const { return dir_->path(); }

    // Owns the folder and deletes it with its contents on reset. Stores opened by a test are
    // locals of that test, so they are gone before cleanup() gets here.
    std::unique_ptr<QTemporaryDir> dir_;
    // Texts written to the console's error stream since init() or the last clear(). Tests clear it
    // after their own preparation so that a count of 1 refers to the step under test.
    QStringList errors_;
};

// Switches QStandardPaths to its test locations, so a store that falls back to a standard folder
// does not touch the data of the user who runs the tests.
void TestApiStore::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void TestApiStore::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    errors_.clear();
    // The sink holds a pointer to this object and stays installed until cleanup() replaces it with
    // an empty one.
    console::setSink([this](console::Stream s, std::string_view text) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        if (s == console::Stream::err) errors_ << QString::fromUtf8(text.data(), qsizetype(text.size()));
    });
}

void TestApiStore::cleanup()
{
    // The sink is taken away before the folder, so nothing is recorded between two tests.
    console::setSink({});
    dir_.reset();
}

// Returns without waiting for the file to be opened: the store is still in the opening state, and
// calls made on it now are answered later. A second call with the same instance name while the
// first LocalDb lives gives access to the same store.
std::unique_ptr<LocalDb> TestApiStore::openDb(const QString& instance)
{
    return std::make_unique<LocalDb>(LocalDb::Options{folder(), instance});
}

// Turns the asynchronous load into a plain call. It ends the program with qFatal instead of using
// QVERIFY, because QVERIFY contains a bare return and does not compile in a function that returns
// a value.
ApiToolList TestApiStore::loadAll(LocalDb& db)
{
    std::optional<ApiToolList> list;
    db.getAllApiToolInstances(this, [&](ApiToolList l) { list = std::move(l); });
    // Never inside the caller.
    if (list) qFatal("the load answered inside the call");
    // The callback writes to a local by reference. Aborting on a time-out means that this function
    // is not left while the callback could still come.
    if (!QTest::qWaitFor([&] { return list.has_value(); }, 5000)) qFatal("the load never answered");
    return *list;
}

// Waits until the store has answered with the new key. Records added by successive calls are
// therefore written in the order of the calls, which tests that compare keys or positions rely on.
std::int64_t TestApiStore::add(LocalDb& db, const ApiTool& record)
{
    std::optional<std::int64_t> key;
    db.addApiToolInstance(record, this, [&](std::int64_t k) { key = k; });
    if (!QTest::qWaitFor([&] { return key.has_value(); }, 5000)) qFatal("the write never answered");
    return *key;
}

void TestApiStore::freshInstallThenAdd()
{
    auto db = openDb();
    // Checked before the event loop has run: the constructor only schedules the opening. The load
    // that follows spins the loop, after which the state has moved to open.
    QCOMPARE(db->openState(), LocalDb::OpenState::opening);
    QVERIFY(loadAll(*db).empty());
    QCOMPARE(db->openState(), LocalDb::OpenState::open);
    QVERIFY(QFile::exists(QDir(folder()).filePath("default.sqlite")));

    std::vector<ApiToolList> deliveries;
    cells::Subscription feed = db->listenApiInstances(this, [&](const ApiToolList& l) { deliveries.push_back(l); });
    // A new listener first gets the current list, here an empty one, without any change having
    // happened. The add further down accounts for the second delivery.
    QTRY_COMPARE(deliveries.size(), std::size_t{1});
    QVERIFY(deliveries[0].empty());

    ApiTool tab = ApiTool::newTab();
    const std::int64_t key = add(*db, tab);
    QVERIFY(key > 0);
    // newTab() yields a record whose key is not yet the stored one. The key has to be copied in,
    // or the comparison with the delivered record would fail on the id alone.
    tab.setId(key);
    QTRY_COMPARE(deliveries.size(), std::size_t{2});
    QCOMPARE(deliveries[1].size(), std::size_t{1});
    QCOMPARE(deliveries[1][0], tab);

    feed.cancel();
    add(*db, ApiTool::newTab());
    // Absence cannot be waited for, so the loop runs for a short while to let a delivery that
    // should not come show itself.
    QTest::qWait(20);
    QCOMPARE(deliveries.size(), std::size_t{2});
    QVERIFY(errors_.isEmpty());
}

// One record more than the load returns: 31 are added as T0 to T30, the load gives the first 30
// (T0 to T29), and the feed gives all 31 with T30 at the end. Code that needs the complete list
// has to use the feed.
void TestApiStore::loadsThirtyWhileTheFeedHasAll()
{
    auto db = openDb();
    std::vector<std::int64_t> keys;
    for (int i = 0; i < 31; ++i) {
        db->addApiToolInstance(ApiTool(std::nullopt, QStringLiteral("T%1").arg(i), QStringLiteral("url"), i, QString(),
                                       RequestType::get, QStringLiteral("response")),
                               this, [&](std::int64_t k) { keys.push_back(k); });
    }
    // The adds are issued without waiting in between, so this waits for all 31 keys. keys[i]
    // belongs to title T followed by i because the answers come in the order of the calls; the
    // loop below relies on that.
    QTRY_COMPARE(keys.size(), std::size_t{31});
    const ApiToolList loaded = loadAll(*db);
    QCOMPARE(loaded.size(), std::size_t{30});
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // Compares against an optional because id() is optional: a record that has not been stored
        // has none.
        QCOMPARE(loaded[i].id(), std::optional<std::int64_t>(keys[i]));
        QCOMPARE(loaded[i].index(), std::int64_t(i));
    }
    std::optional<ApiToolList> fed;
    auto feed = db->listenApiInstances(this, [&](const ApiToolList& l) { fed = l; });
    QTRY_VERIFY(fed.has_value());
    QCOMPARE(fed->size(), std::size_t{31});
    QCOMPARE(fed->back().title(), QStringLiteral("T30"));
}

void TestApiStore::oddStoredValuesReadBack()
{
    auto db = openDb();
    QVERIFY(loadAll(*db).empty());
    {
        // Another program (or version) wrote these: a type byte out of range and null properties.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(db->filePath());
        QVERIFY(raw.open());
        QSqlQuery query(raw);
        // Columns that are not named are stored as NULL, so this row has neither url, body nor
        // index. The type 7 matches no request method and has to read back as get, and the NULL
        // type of the next row likewise.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO ApiTool (type, title) VALUES (7, 'Seven')")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO ApiTool (type) VALUES (NULL)")));
        // The statement is finished and the connection closed so that this writer holds no lock
        // when the store reads the file again.
        query.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    const ApiToolList list = loadAll(*db);
    QCOMPARE(list.size(), std::size_t{2});
    QCOMPARE(list[0].type(), RequestType::get);
    QCOMPARE(list[0].title(), QStringLiteral("Seven"));
    QCOMPARE(list[0].reqestBody(), QString());
    QVERIFY(!list[0].reqestBody().isNull() || list[0].reqestBody().isEmpty());
    QCOMPARE(list[1].url(), QString());
    // A NULL index does not become 0, which would be a real position, but the schema's own marker
    // value for a missing number.
    QCOMPARE(list[1].index(), api_tool_schema::nullInt64);
    QCOMPARE(list[1].type(), RequestType::get);
}

// Edits may still arrive for a tab that this copy has just removed. They must neither bring the
// record back nor count as an error. When another copy removed the tab the rule is different: see
// tabClosedByTheOtherCopyIsKeptWithItsEdits.
void TestApiStore::updateOfADeletedKeyDoesNothing()
{
    auto db = openDb();
    const std::int64_t key = add(*db, ApiTool::newTab());
    bool removed = false;
    db->removeApiToolInstance(key, this, [&] { removed = true; });
    QTRY_VERIFY(removed);
    db->updateRequestBody(key, QStringLiteral("late edit"));
    db->updateApiToolRequestType(key, RequestType::patch);
    QVERIFY(loadAll(*db).empty());
    QVERIFY(errors_.isEmpty());
}

void TestApiStore::removingDeliversTheListWithout()
{
    auto db = openDb();
    const std::int64_t a = add(*db, ApiTool::newTab());
    const std::int64_t b = add(*db, ApiTool::newTab());
    const std::int64_t c = add(*db, ApiTool::newTab());
    // One entry per delivery, reduced to the ids, so that both the number of deliveries and the
    // order of the records in them can be compared.
    std::vector<std::vector<std::int64_t>> deliveries;
    auto feed = db->listenApiInstances(this, [&](const ApiToolList& l) {
        std::vector<std::int64_t> ids;
        for (const ApiTool& r : l) ids.push_back(*r.id());
        deliveries.push_back(ids);
    });
    QTRY_COMPARE(deliveries.size(), std::size_t{1});
    db->removeApiToolInstance(b);
    QTRY_COMPARE(deliveries.size(), std::size_t{2});
    QCOMPARE(deliveries[1], (std::vector<std::int64_t>{a, c}));
    // Removing a key that is not there changes nothing and delivers nothing.
    db->removeApiToolInstance(b);
    QTest::qWait(20);
    QCOMPARE(deliveries.size(), std::size_t{2});
}

void TestApiStore::secondOpenSharesTheStore()
{
    auto first = openDb();
    auto second = openDb();
    // Compares addresses, not contents: two LocalDb objects for the same folder and instance hold
    // one store between them. The feed check further down depends on that, as the write goes
    // through the other object.
    QCOMPARE(first->handle().get(), second->handle().get());
    QCOMPARE(second->openDB().get(), first->handle().get());
    std::optional<ApiToolList> fed;
    auto feed = first->listenApiInstances(this, [&](const ApiToolList& l) { fed = l; });
    QTRY_VERIFY(fed.has_value());
    // A write through one is a change the other's feed reports.
    add(*second, ApiTool::newTab());
    QTRY_COMPARE(fed->size(), std::size_t{1});

    // After the last LocalDb has gone, a new one opens the file again and finds the record.
    feed.cancel();
    // Both owners have to go, since either one keeps the shared store alive. Only then does the
    // next openDb() read the record from the file instead of finding it in memory.
    first.reset();
    second.reset();
    auto again = openDb();
    QCOMPARE(loadAll(*again).size(), std::size_t{1});
}

void TestApiStore::providerKeepsOnePendingStore()
{
    // The defaults are static and outlast this test. They are set before the provider is first
    // read, because that read creates the LocalDb, and are put back to empty at the end for
    // whatever runs afterwards.
    LocalDb::setDefaultOptions({folder(), QStringLiteral("provider")});
    cells::Container container;
    const std::shared_ptr<LocalDb> first = container.read(localDbProvider);
    QCOMPARE(first->openState(), LocalDb::OpenState::opening);
    // The second read comes while the first store is still opening. It must return the same object
    // and not start a second opening of the same file.
    const std::shared_ptr<LocalDb> second = container.read(localDbProvider);
    QCOMPARE(first.get(), second.get());
    QCOMPARE(first->handle().get(), second->handle().get());
    QTRY_COMPARE(first->openState(), LocalDb::OpenState::open);
    QCOMPARE(QFileInfo(first->filePath()).absolutePath(), QFileInfo(folder()).absoluteFilePath());
    LocalDb::setDefaultOptions({});
}

// A key is not given out again, even when the record that had the highest one is gone. With keys
// 1, 2 and 3, removing 2 and 3 leaves 1 as the highest present, yet the next key is above 3. Reuse
// would let a late edit of a removed tab land in a newer one.
void TestApiStore::keysOnlyGrow()
{
    std::int64_t highest = 0;
    {
        auto db = openDb();
        std::vector<std::int64_t> keys;
        for (int i = 0; i < 3; ++i) keys.push_back(add(*db, ApiTool::newTab()));
        QVERIFY(keys[0] < keys[1] && keys[1] < keys[2]);
        highest = keys[2];
        db->removeApiToolInstance(keys[1]);
        db->removeApiToolInstance(keys[2]);
        const std::int64_t next = add(*db, ApiTool::newTab());
        QVERIFY(next > highest);
        highest = next;
        db->removeApiToolInstance(next);
        QCOMPARE(loadAll(*db).size(), std::size_t{1});
    }
    // The highest key was removed before closing, so no remaining row shows it. The new key is
    // still larger, which means the counter itself is kept in the file.
    auto reopened = openDb();
    QVERIFY(add(*reopened, ApiTool::newTab()) > highest);
}

void TestApiStore::bodyAndMethodUpdatesKeepEachOther()
{
    auto db = openDb();
    // Issued while the store is still opening: they wait, in order.
    std::optional<std::int64_t> key;
    db->addApiToolInstance(ApiTool::newTab(), this, [&](std::int64_t k) { key = k; });
    QTRY_VERIFY(key.has_value());
    QString typed;
    for (int i = 0; i < 50; ++i) {
        // Runs through the alphabet and starts over: i = 25 adds z, i = 26 adds a again, and i =
        // 49 adds x. Each update carries the whole text typed so far, so a lost or reordered one
        // shows in the final body.
        typed += QChar(u'a' + i % 26);
        db->updateRequestBody(*key, typed);
        // Placed among the body edits so that a write of one field that also carried an old value
        // of the other would undo it. The last value of each field must win, whatever is combined
        // on the way.
        if (i == 25) db->updateApiToolRequestType(*key, RequestType::patch);
    }
    db->updateApiToolRequestType(*key, RequestType::delete_);
    db->updateRequestBody(*key, typed + QStringLiteral("!"));
    const ApiToolList list = loadAll(*db);
    QCOMPARE(list.size(), std::size_t{1});
    QCOMPARE(list[0].reqestBody(), typed + QStringLiteral("!"));
    QCOMPARE(list[0].type(), RequestType::delete_);
    // Fields that were not edited keep what newTab() gave them: an update touches its own column
    // only.
    QCOMPARE(list[0].title(), QStringLiteral("New"));
    QCOMPARE(list[0].response(), QStringLiteral("response"));
}

void TestApiStore::textsAreDataNotSql()
{
    auto db = openDb();
    // Holds quotes of both kinds, a statement separator, a comment start, a non-ASCII letter and a
    // zero character in the middle. The literal keeps its full length, so a store that cut the
    // text at the zero would fail the comparisons below.
    const QString hostile = QStringLiteral("'); DROP TABLE \"ApiTool\"; -- \" é \u0000 end");
    const std::int64_t key = add(*db, ApiTool(std::nullopt, hostile, hostile, 1, hostile, RequestType::post, hostile));
    db->updateRequestBody(key, hostile + hostile);
    const ApiToolList list = loadAll(*db);
    QCOMPARE(list.size(), std::size_t{1});
    QCOMPARE(list[0].title(), hostile);
    QCOMPARE(list[0].reqestBody(), hostile + hostile);
}

void TestApiStore::unopenableStoreLeavesFileAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder is a file") << "folder";
    QTest::newRow("file that is not a database") << "text";
    QTest::newRow("damaged database") << "damaged";
}

// The kinds fail at different depths: a store folder that cannot be created, a file without an
// SQLite header, and a database whose first page is intact but whose inside is not. Each must end
// in the failed state with one message and the file unchanged.
void TestApiStore::unopenableStoreLeavesFileAlone()
{
    QFETCH(QString, kind);
    QString storeFolder = folder();
    const QString file = QDir(folder()).filePath("default.sqlite");
    if (kind == QLatin1String("folder")) {
        QFile blocker(QDir(folder()).filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // This path lies below a regular file, so neither the folder nor a store in it can be
        // created.
        storeFolder = QDir(blocker.fileName()).filePath("inside");
    } else if (kind == QLatin1String("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(8192, 'n') + "not a database\n");
    } else {
        {
            auto db = openDb();
            // 60 titles of 400 characters come to about 24000 bytes, enough to take the file past
            // the three pages of 4096 bytes that are needed below.
            for (int i = 0; i < 60; ++i)
                db->addApiToolInstance(ApiTool(std::nullopt, QString(400, 't'), "u", i, "b", RequestType::get, "r"));
            QCOMPARE(loadAll(*db).size(), std::size_t{30});
        }
        // With no write-ahead log left, everything is in the main file. Otherwise the damage and
        // the digest would cover only part of the store.
        QVERIFY(!QFile::exists(file + "-wal"));
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        QVERIFY(damaged.size() > 3 * 4096);
        // Position 8200 is 8 bytes into the third page. The 3000 bytes written there end at 11200,
        // before the page does at 12288, so the file header on the first page stays valid and the
        // damage has to be found by looking further.
        damaged.seek(2 * 4096 + 8);
        damaged.write(QByteArray(3000, '\x5a'));
    }
    const QByteArray before = digestOf(file);
    // The damaged kind has opened a store before this point. Clearing the list makes the count
    // below apply to the failed opening alone.
    errors_.clear();

    LocalDb db({storeFolder, QStringLiteral("default")});
    // One flag for the load, the add and the feed. None of them may be called after a failed
    // opening: an empty list would look like a store without tabs, and a key would promise a
    // record that was not saved.
    bool called = false;
    db.getAllApiToolInstances(this, [&](ApiToolList) { called = true; });
    db.addApiToolInstance(ApiTool::newTab(), this, [&](std::int64_t) { called = true; });
    auto feed = db.listenApiInstances(this, [&](const ApiToolList&) { called = true; });
    QTRY_COMPARE(db.openState(), LocalDb::OpenState::failed);
    QTest::qWait(30);
    QVERIFY(!called);
    // Three calls were waiting for the store, but the failure is told once and not once per call.
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].startsWith(QStringLiteral("Could not open the request store")), qPrintable(errors_[0]));
    QCOMPARE(digestOf(file), before);
    QVERIFY(!QFile::exists(file + "-wal"));
}

// The writer prints a key after the callback for that record has run, so a printed key is a
// promise that the record is saved. Killing the process without warning checks that the promise
// holds with no chance to close or flush anything.
void TestApiStore::killedWriterLosesNoCommittedRecord()
{
    QProcess writer;
    writer.setProgram(QStringLiteral(API_STORE_WRITER));
    writer.setArguments({folder()});
    writer.setProcessChannelMode(QProcess::SeparateChannels);
    writer.start();
    QVERIFY(writer.waitForStarted());
    QByteArray out;
    QVERIFY(QTest::qWaitFor(
        [&] {
            out += writer.readAllStandardOutput();
            // One line per key, so at least 300 records are committed before the kill and the
            // writer is stopped in the middle of its work.
            return out.count('\n') >= 300;
        },
        20000));
    writer.kill();  // SIGKILL: no clean-up of any kind
    QVERIFY(writer.waitForFinished());
    // Lines still in the pipe at the moment of the kill belong to committed records and have to be
    // checked as well.
    out += writer.readAllStandardOutput();

    // Compared as a subset and not for equality: the writer may die between a commit and the
    // printing of its key, and then the file rightly holds a record more than was printed.
    std::set<std::int64_t> committed;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty() && out.endsWith('\n')) committed.insert(line.toLongLong());
    }
    auto db = openDb();
    std::optional<ApiToolList> all;
    // The feed is used because the load stops at 30 records, far fewer than are expected here.
    auto feed = db->listenApiInstances(this, [&](const ApiToolList& l) { all = l; });
    QTRY_VERIFY_WITH_TIMEOUT(all.has_value(), 5000);
    std::set<std::int64_t> stored;
    for (const ApiTool& r : *all) {
        stored.insert(*r.id());
        // A record must be there in full or not at all, so the body is compared as well as the
        // key.
        QCOMPARE(r.reqestBody(), QString(200, QLatin1Char('x')));
    }
    QVERIFY(committed.size() >= 300);
    for (std::int64_t key : committed)
        QVERIFY2(stored.count(key) == 1, qPrintable(QStringLiteral("key %1 was lost").arg(key)));
    QVERIFY(errors_.isEmpty());
}

// Each row builds a file with plain SQL and names the part of the message that must explain the
// refusal. The rows differ in which property gives the file away: tables, application id, column
// layout or version number.
void TestApiStore::foreignFilesAreRefusedAndLeftAlone_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another program's tables") << QStringList{QStringLiteral("CREATE TABLE people (name TEXT)"),
                                                             QStringLiteral("INSERT INTO people VALUES ('ada')")}
                                              << QStringLiteral("it holds other tables (people)");
    // The journal mode is recorded in the file itself. This row makes sure that looking at a WAL
    // database, which is then refused, does not switch it to another mode.
    QTest::newRow("another program's tables, in WAL mode")
        << QStringList{QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("CREATE TABLE people (name TEXT)")}
        << QStringLiteral("it holds other tables (people)");
    // The table has the accepted layout, so the application id alone decides. The message shows it
    // in hexadecimal: 1234 is 0x000004d2.
    QTest::newRow("another application id")
        << QStringList{QStringLiteral("PRAGMA application_id=1234"), QString::fromLatin1(previousTable)}
        << QStringLiteral("it belongs to another program (application id 0x000004d2)");
    QTest::newRow("an ApiTool table of another layout")
        << QStringList{QStringLiteral("CREATE TABLE \"ApiTool\" (\"id\" INTEGER PRIMARY KEY, \"title\" TEXT)")}
        << QStringLiteral("its ApiTool table has the columns id, title instead of");
    // The ApiTool table is in order here. The file is still refused because a table of the store's
    // own name has other columns, so the check has to go beyond the main table.
    QTest::newRow("a history table of another layout")
        << QStringList{QStringLiteral("PRAGMA application_id=1263687246"), QString::fromLatin1(previousTable),
                       QStringLiteral("CREATE TABLE \"ApiHistory\" (\"id\" INTEGER PRIMARY KEY, \"url\" TEXT)")}
        << QStringLiteral("its ApiHistory table has the columns id, url instead of");
    // The same table without a version number is accepted as a store of the previous version; the
    // 7 makes the difference.
    QTest::newRow("another program's version number")
        << QStringList{QStringLiteral("PRAGMA user_version=7"), QString::fromLatin1(previousTable)}
        << QStringLiteral("it carries another program's version number (7)");
}

void TestApiStore::foreignFilesAreRefusedAndLeftAlone()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, reason);
    const QString file = QDir(folder()).filePath("default.sqlite");
    QVERIFY(runSql(file, setup));
    // Taken while nobody else has the file open, together with the digest, as the state the
    // refusal has to leave behind.
    const QString journal = pragmaOf(file, QStringLiteral("journal_mode"));
    const QByteArray before = digestOf(file);
    QVERIFY(!before.isEmpty());

    auto db = openDb();
    QTRY_COMPARE(db->openState(), LocalDb::OpenState::failed);
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QStringLiteral("the file is not a Korvane request store")), qPrintable(errors_[0]));
    QVERIFY2(errors_[0].contains(reason), qPrintable(errors_[0]));
    QVERIFY(errors_[0].contains(QDir::toNativeSeparators(file)));
    // The store is closed before the comparison, so a change made on closing would be noticed too.
    db.reset();
    QCOMPARE(digestOf(file), before);
    QCOMPARE(pragmaOf(file, QStringLiteral("journal_mode")), journal);
}

// A store without application id or version number is recognised by its table alone. It opens with
// its data intact and is stamped on the way, unlike the files in
// foreignFilesAreRefusedAndLeftAlone.
void TestApiStore::previousVersionStoreOpensAndKeepsItsData()
{
    const QString file = QDir(folder()).filePath("default.sqlite");
    QVERIFY(
        runSql(file, {QString::fromLatin1(previousTable),
                      QStringLiteral("INSERT INTO \"ApiTool\" (\"hashCode\", \"index\", \"reqestBody\", \"response\", "
                                     "\"title\", \"type\", \"url\") VALUES (0, 0, 'kept body', 'response', 'New', "
                                     "1, 'url')")}));
    QCOMPARE(pragmaOf(file, QStringLiteral("application_id")), QStringLiteral("0"));
    auto db = openDb();
    const ApiToolList list = loadAll(*db);
    QCOMPARE(list.size(), std::size_t{1});
    QCOMPARE(list[0].reqestBody(), QStringLiteral("kept body"));
    // The row was inserted with type 1, so this also fixes the number that stands for post in
    // existing files. Renumbering the methods would change the meaning of stored tabs.
    QCOMPARE(list[0].type(), RequestType::post);
    QVERIFY(errors_.isEmpty());
    // From now on the file says whose it is.
    QCOMPARE(pragmaOf(file, QStringLiteral("application_id")), QString::number(api_tool_schema::applicationId));
    QCOMPARE(pragmaOf(file, QStringLiteral("user_version")), QString::number(api_tool_schema::storeVersion));
    // And a fresh store is stamped from the start.
    auto other = openDb(QStringLiteral("fresh"));
    QVERIFY(loadAll(*other).empty());
    QCOMPARE(pragmaOf(QDir(folder()).filePath("fresh.sqlite"), QStringLiteral("application_id")),
             QString::number(api_tool_schema::applicationId));
}

// Covers a lock that appears after the store was opened. The edits stay in memory, the user is
// told once, and the store writes them when the lock has gone.
void TestApiStore::lockedMidSessionKeepsEditsUntilFree()
{
    auto db = openDb();
    const std::int64_t id = add(*db, ApiTool::newTab());
    QCOMPARE(loadAll(*db).size(), std::size_t{1});
    const QString file = db->filePath();
    Locker locker;
    // The write mode still lets others read, which the test needs: bodyInFile() and loadAll() both
    // look at the store while the lock is held.
    QVERIFY(locker.start(file, QStringLiteral("write")));
    errors_.clear();

    QElapsedTimer clock;
    clock.start();
    db->updateRequestBody(id, QStringLiteral("typed while locked"));
    db->updateApiToolRequestType(id, RequestType::put);
    std::optional<std::int64_t> added;
    db->addApiToolInstance(ApiTool::newTab(), this, [&](std::int64_t key) { added = key; });
    db->flushPendingWrites();
    // Each attempt gives up after the short busy time-out instead of holding the window for seconds.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(db->hasPendingWrites());
    const QString problem = db->handle()->writeProblem();
    QVERIFY2(problem.contains(QStringLiteral("another program holds a lock")), qPrintable(problem));
    // Three changes and a flush ran into the same lock, but it is reported once.
    QCOMPARE(errors_.size(), 1);
    QVERIFY(errors_[0].contains(QDir::toNativeSeparators(file)));
    // Nothing reached the file, yet this copy shows every edit.
    QCOMPARE(bodyInFile(file, id), QString(""));
    const ApiToolList shown = loadAll(*db);
    // The tab added under the lock is not in this list, and its callback has not run: it has no
    // key until it is written. Edits of existing tabs do show at once.
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].reqestBody(), QStringLiteral("typed while locked"));
    QCOMPARE(shown[0].type(), RequestType::put);
    QVERIFY(!added);

    locker.release();
    // Picked up by itself, without any further edit or click.
    QTRY_VERIFY_WITH_TIMEOUT(!db->hasPendingWrites(), 3 * LocalDbStore::retryIntervalMs);
    QCOMPARE(bodyInFile(file, id), QStringLiteral("typed while locked"));
    QTRY_VERIFY(added.has_value());
    QVERIFY(db->handle()->writeProblem().isEmpty());
    auto fresh = openDb(QStringLiteral("second"));
    (void)fresh;
    const ApiToolList after = loadAll(*db);
    QCOMPARE(after.size(), std::size_t{2});
    QCOMPARE(after[0].type(), RequestType::put);
}

// Saving environments returns its result directly, not through a callback. False means that
// nothing is on disk yet, not that the list was dropped: it is in use at once and written later.
void TestApiStore::environmentsWaitWhileLockedAndAreWrittenWhenFree()
{
    auto db = openDb();
    add(*db, ApiTool::newTab());
    Environment local;
    local.name = QStringLiteral("local");
    local.active = true;
    local.variables = {{QStringLiteral("base_url"), QStringLiteral("http://127.0.0.1:1"), false},
                       {QStringLiteral("token"), QStringLiteral("t0k"), true}};
    Locker locker;
    QVERIFY(locker.start(db->filePath(), QStringLiteral("write")));
    errors_.clear();
    QElapsedTimer clock;
    clock.start();
    QString error;
    QVERIFY(!db->saveEnvironments({local}, error));
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(error.contains(QStringLiteral("another program holds a lock")), qPrintable(error));
    // Shown and used meanwhile.
    QCOMPARE(db->environments().size(), qsizetype{1});
    QCOMPARE(db->activeVariables().size(), qsizetype{2});
    QVERIFY(db->hasPendingWrites());

    locker.release();
    QTRY_VERIFY_WITH_TIMEOUT(!db->hasPendingWrites(), 3 * LocalDbStore::retryIntervalMs);
    // Closing first makes sure that the list checked below comes from the file and not from the
    // memory of the store that accepted it.
    db.reset();
    auto reopened = openDb();
    // environments() answers at once and does not wait for the store, so the opening has to be
    // complete before it is called.
    QTRY_COMPARE(reopened->openState(), LocalDb::OpenState::open);
    const EnvironmentList stored = reopened->environments();
    QCOMPARE(stored.size(), qsizetype{1});
    QCOMPARE(stored.at(0).name, QStringLiteral("local"));
    QVERIFY(stored.at(0).active);
    QCOMPARE(stored.at(0).variables.size(), qsizetype{2});
    QCOMPARE(stored.at(0).variables.at(1).value, QStringLiteral("t0k"));
}

// An exclusive lock stops reading as well, so here the opening itself fails. Unlike a file that is
// refused for its contents, the waiting load is kept and answered when a later attempt succeeds.
void TestApiStore::lockedAtStartIsPickedUpWhenFree()
{
    std::int64_t id = 0;
    QString file;
    {
        auto db = openDb();
        id = add(*db, ApiTool::newTab().copyWith(QStringLiteral("kept body")));
        file = db->filePath();
    }
    // The first store has been closed by the block above. The helper could not get its exclusive
    // lock otherwise, and the next openDb() has to open the file anew.
    Locker locker;
    QVERIFY(locker.start(file, QStringLiteral("exclusive")));
    errors_.clear();
    auto db = openDb();
    std::optional<ApiToolList> list;
    db->getAllApiToolInstances(this, [&](ApiToolList l) { list = std::move(l); });
    QTRY_COMPARE(db->openState(), LocalDb::OpenState::failed);
    const QString why = db->handle()->openError();
    QVERIFY2(why.contains(QStringLiteral("another program holds a lock")), qPrintable(why));
    QTest::qWait(100);
    // No empty list is delivered in the meantime, since it would look as if the tabs were lost.
    QVERIFY(!list);

    locker.release();
    // Nothing here calls retry(): the store tries again by itself, and the limit allows for three
    // of its intervals.
    QTRY_VERIFY_WITH_TIMEOUT(list.has_value(), 3 * LocalDbStore::retryIntervalMs);
    QCOMPARE(db->openState(), LocalDb::OpenState::open);
    QCOMPARE(list->size(), std::size_t{1});
    QCOMPARE(*(*list)[0].id(), id);
    QCOMPARE((*list)[0].reqestBody(), QStringLiteral("kept body"));
}

// A file that can be read but not written still opens. Edits are shown and kept in memory as with
// a lock, and saved when writing becomes possible.
void TestApiStore::readOnlyStoreLoadsAndKeepsEditsInMemory()
{
    std::int64_t id = 0;
    QString file;
    {
        auto db = openDb();
        id = add(*db, ApiTool::newTab().copyWith(QStringLiteral("stored body")));
        file = db->filePath();
    }
    // All data is in the main file at this point, so the digest covers it and the store can be
    // read without a log beside it.
    QVERIFY(!QFile::exists(file + "-wal"));
    const QByteArray before = digestOf(file);
    // The folder is blocked along with the file because SQLite creates its journal files next to
    // the database.
    WriteBlock block({file, folder()});
    QVERIFY(block.ok());

    auto db = openDb();
    const ApiToolList list = loadAll(*db);
    QCOMPARE(list.size(), std::size_t{1});
    QCOMPARE(list[0].reqestBody(), QStringLiteral("stored body"));
    QVERIFY(db->handle()->isReadOnly());
    QVERIFY2(db->handle()->writeProblem().contains(QStringLiteral("read-only: edits cannot be saved")),
             qPrintable(db->handle()->writeProblem()));

    db->updateRequestBody(id, QStringLiteral("edited"));
    db->flushPendingWrites();
    QVERIFY(db->hasPendingWrites());
    QCOMPARE(loadAll(*db)[0].reqestBody(), QStringLiteral("edited"));
    // The edit is visible in the list above while the file has not changed by a byte.
    QCOMPARE(digestOf(file), before);

    // Writable again: the kept edit goes to the file by itself.
    block.lift();
    QTRY_VERIFY_WITH_TIMEOUT(!db->hasPendingWrites(), 3 * LocalDbStore::retryIntervalMs);
    // Read-only is not decided once at opening: the flag has to clear when a write goes through.
    QVERIFY(!db->handle()->isReadOnly());
    QCOMPARE(bodyInFile(file, id), QStringLiteral("edited"));
}

// Only the folder is blocked and no store file exists yet, so creating it is what fails. The
// failure must leave nothing behind in the folder.
void TestApiStore::unwritableFolderIsToldWithRetry()
{
    const QString inner = QDir(folder()).filePath(QStringLiteral("store"));
    QVERIFY(QDir().mkpath(inner));
    WriteBlock block({inner});
    QVERIFY(block.ok());
    LocalDb db({inner, QStringLiteral("default")});
    std::optional<ApiToolList> list;
    db.getAllApiToolInstances(this, [&](ApiToolList l) { list = std::move(l); });
    QTRY_COMPARE(db.openState(), LocalDb::OpenState::failed);
    QVERIFY(!db.handle()->openError().isEmpty());
    QVERIFY(QDir(inner).isEmpty());
    // Once the folder can be written, Retry opens the store and the waiting load answers.
    block.lift();
    db.handle()->retry();
    QTRY_VERIFY(list.has_value());
    QVERIFY(list->empty());
}

// Two copies of the program work on one file. Each compares what it last saw of a field with what
// the file holds before it writes: if another copy has changed the field, the edit is held as a
// clash until keepMine() or takeTheirs() settles it.
void TestApiStore::twoCopiesDoNotOverwriteEachOther()
{
    const QString shared = QStringLiteral("shared.sqlite");
    // The third option names the file, so both use the same one, while different instance names
    // keep them from sharing a store object as in secondOpenSharesTheStore.
    auto a = std::make_unique<LocalDb>(LocalDb::Options{folder(), QStringLiteral("copy-a"), shared});
    auto b = std::make_unique<LocalDb>(LocalDb::Options{folder(), QStringLiteral("copy-b"), shared});
    const QString file = a->filePath();
    const std::int64_t id = add(*a, ApiTool::newTab().copyWith(QStringLiteral("base")));
    QCOMPARE(loadAll(*a).size(), std::size_t{1});
    // More than a check: with this load B has seen "base", and its later edit is judged against
    // that value.
    QCOMPARE(loadAll(*b)[0].reqestBody(), QStringLiteral("base"));

    a->updateRequestBody(id, QStringLiteral("from A"));
    a->flushPendingWrites();
    QCOMPARE(bodyInFile(file, id), QStringLiteral("from A"));

    // B had loaded "base": its edit would overwrite A's, so it is held and B is told.
    b->updateRequestBody(id, QStringLiteral("from B"));
    b->flushPendingWrites();
    QCOMPARE(bodyInFile(file, id), QStringLiteral("from A"));
    const auto clashes = b->handle()->clashes();
    QCOMPARE(clashes.size(), std::size_t{1});
    QCOMPARE(clashes[0].id, id);
    QCOMPARE(clashes[0].title, QStringLiteral("New"));
    // A held edit counts as pending. It is neither dropped nor written, and B keeps showing its
    // own text.
    QVERIFY(b->hasPendingWrites());
    QCOMPARE(loadAll(*b)[0].reqestBody(), QStringLiteral("from B"));

    // A field only one copy changed is merged, not overwritten.
    a->updateApiToolRequestType(id, RequestType::options);
    QCOMPARE(loadAll(*a)[0].type(), RequestType::options);

    // B keeps its own body: written over A's, A's method stays.
    b->handle()->keepMine(id);
    QVERIFY(b->handle()->clashes().empty());
    // No flush is called in between: keepMine() writes the held edit itself.
    QVERIFY(!b->hasPendingWrites());
    QCOMPARE(bodyInFile(file, id), QStringLiteral("from B"));
    QCOMPARE(loadAll(*b)[0].type(), RequestType::options);

    // A, which last wrote "from A", now clashes in turn; it takes B's version.
    a->updateRequestBody(id, QStringLiteral("A again"));
    a->flushPendingWrites();
    QCOMPARE(a->handle()->clashes().size(), std::size_t{1});
    // Gives up A's own edit and returns the record as the file has it, so the caller can refresh
    // what it shows. The returned version also becomes the base for A's next edit.
    const std::optional<ApiTool> theirs = a->handle()->takeTheirs(id);
    QVERIFY(theirs.has_value());
    QCOMPARE(theirs->reqestBody(), QStringLiteral("from B"));
    QVERIFY(!a->hasPendingWrites());
    QCOMPARE(loadAll(*a)[0].reqestBody(), QStringLiteral("from B"));
    // From that base A's next edit goes through.
    a->updateRequestBody(id, QStringLiteral("A after reload"));
    a->flushPendingWrites();
    QCOMPARE(bodyInFile(file, id), QStringLiteral("A after reload"));
    QVERIFY(a->handle()->clashes().empty());
}

// An edit of a tab that another copy has closed is not a clash to settle: the record is stored
// again under its old key and the user is told by title. Dropping it would lose text that was
// typed in good faith.
void TestApiStore::tabClosedByTheOtherCopyIsKeptWithItsEdits()
{
    const QString shared = QStringLiteral("shared.sqlite");
    auto a = std::make_unique<LocalDb>(LocalDb::Options{folder(), QStringLiteral("copy-a"), shared});
    auto b = std::make_unique<LocalDb>(LocalDb::Options{folder(), QStringLiteral("copy-b"), shared});
    const std::int64_t id = add(*a, ApiTool::newTab());
    QCOMPARE(loadAll(*b).size(), std::size_t{1});
    bool removed = false;
    a->removeApiToolInstance(id, this, [&] { removed = true; });
    QTRY_VERIFY(removed);
    // Null and not merely empty: the record itself is gone from the file.
    QVERIFY(bodyInFile(a->filePath(), id).isNull());

    b->updateRequestBody(id, QStringLiteral("typed into a closed tab"));
    b->flushPendingWrites();
    QVERIFY(!b->hasPendingWrites());
    // The notice stays until dismissRecreated() is called, so the window can show it whenever it
    // gets round to it.
    QCOMPARE(b->handle()->recreatedTabs(), QStringList{QStringLiteral("New")});
    QCOMPARE(bodyInFile(a->filePath(), id), QStringLiteral("typed into a closed tab"));
    b->handle()->dismissRecreated();
    QVERIFY(b->handle()->recreatedTabs().isEmpty());
}

void TestApiStore::versionOneStoreGainsTheSideTableAndKeepsItsTabs()
{
    // A store as the version before the side table wrote it: two tabs, a POST and a DELETE.
    const QString file = QDir(folder()).filePath("default.sqlite");
    // Works on a copy, because opening the store upgrades the file and would change the fixture
    // for the next run.
    QVERIFY(QFile::copy(QStringLiteral(API_STORE_FIXTURES "/store_v1.sqlite"), file));
    // QFile::copy also copies the permissions. A fixture that is read-only in the source tree
    // would otherwise open as a read-only store and could not be upgraded.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(pragmaOf(file, QStringLiteral("user_version")), QStringLiteral("1"));
    auto db = openDb();
    const ApiToolList list = loadAll(*db);
    QCOMPARE(list.size(), std::size_t{2});
    // The keys in this fixture are 2 and 3, not the positions 0 and 1. The calls below address the
    // tabs by these keys.
    QCOMPARE(*list[0].id(), std::int64_t{2});
    QCOMPARE(list[0].reqestBody(), QStringLiteral("{\"name\": \"é\"}"));
    QCOMPARE(list[0].type(), RequestType::post);
    QCOMPARE(list[1].reqestBody(), QStringLiteral("[1]"));
    QCOMPARE(list[1].type(), RequestType::delete_);
    QCOMPARE(list[1].url(), QStringLiteral("url"));
    QVERIFY(errors_.isEmpty());
    QCOMPARE(pragmaOf(file, QStringLiteral("user_version")), QString::number(api_tool_schema::storeVersion));

    // The new per-tab data goes in beside the records.
    db->updateApiToolUrl(2, QStringLiteral("http://127.0.0.1:9/x?a=1"));
    StoredResponse answer;
    answer.meta.answered = true;
    answer.meta.status = 201;
    answer.meta.reason = QStringLiteral("Created");
    answer.meta.headers = {{"Location", "/x/1"}};
    answer.body = R"({"id":1})";
    db->saveResponse(2, answer);
    db->flushPendingWrites();
    QVERIFY(!db->hasPendingWrites());
    db.reset();
    // A new store reads the answer from the file, which shows that the added table is really
    // written and not just held in memory.
    auto again = openDb();
    QCOMPARE(loadAll(*again)[0].url(), QStringLiteral("http://127.0.0.1:9/x?a=1"));
    const std::optional<StoredResponse> kept = again->lastResponse(2);
    QVERIFY(kept.has_value());
    QVERIFY(kept->meta == answer.meta);
    QCOMPARE(kept->body, answer.body);
    // The other tab never got an answer, and that reads as no value, not as an empty response.
    QVERIFY(!again->lastResponse(3).has_value());
    // Closing a tab takes its side data with it.
    bool removed = false;
    again->removeApiToolInstance(2, this, [&] { removed = true; });
    QTRY_VERIFY(removed);
    QVERIFY(!again->lastResponse(2).has_value());
}

// Data that already had a place of its own in version 2, such as request options and the kept
// answer, must survive the step as well as the tabs. The second opening shows that an upgraded
// file is accepted as it stands.
void TestApiStore::versionTwoStoreGainsTheNewTablesAndKeepsItsTabs()
{
    // A store as the version before the tab order, history and environments wrote it: a POST with params,
    // a header, a bearer token and a kept 201 answer, and a fresh GET tab.
    const QString file = QDir(folder()).filePath("default.sqlite");
    QVERIFY(QFile::copy(QStringLiteral(API_STORE_FIXTURES "/store_v2.sqlite"), file));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(pragmaOf(file, QStringLiteral("user_version")), QStringLiteral("2"));
    auto db = openDb();
    const ApiToolList list = loadAll(*db);
    QVERIFY(errors_.isEmpty());
    QCOMPARE(list.size(), std::size_t{2});
    QCOMPARE(list[0].title(), QStringLiteral("New"));
    QCOMPARE(list[0].url(), QStringLiteral("http://127.0.0.1:9/users?page=2"));
    QCOMPARE(list[0].reqestBody(), QStringLiteral("{\"name\": \"é\"}"));
    QCOMPARE(list[0].type(), RequestType::post);
    QCOMPARE(list[1].type(), RequestType::get);
    const RequestOptions options = db->requestOptions(1);
    QCOMPARE(options.params.size(), 1);
    QCOMPARE(options.params[0].name, QStringLiteral("page"));
    QCOMPARE(options.headers[0].value, QStringLiteral("abc"));
    QCOMPARE(options.auth, RequestOptions::Auth::bearer);
    QCOMPARE(options.token, QStringLiteral("t0k"));
    const std::optional<StoredResponse> kept = db->lastResponse(1);
    QVERIFY(kept.has_value());
    QCOMPARE(kept->meta.status, 201);
    QCOMPARE(kept->body, QByteArray(R"({"id":1})"));
    // The store is closed first, so the numbers and tables checked below are those of the file at
    // rest.
    db.reset();
    QCOMPARE(pragmaOf(file, QStringLiteral("user_version")), QString::number(api_tool_schema::storeVersion));
    QCOMPARE(pragmaOf(file, QStringLiteral("application_id")), QString::number(api_tool_schema::applicationId));
    // A SELECT on a table that does not exist fails, so runSql() serves as the test for its
    // presence. The table name is passed on as the failure message.
    for (const char* table : {"ApiToolOrder", "ApiToolClosed", "ApiHistory", "ApiEnvironment", "ApiVariable"})
        QVERIFY2(runSql(file, {QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(table))}), table);
    // Opened again by this version: nothing to change, nothing refused.
    auto again = openDb();
    QCOMPARE(loadAll(*again).size(), std::size_t{2});
    QVERIFY(errors_.isEmpty());
}

// Goes through three runs on one file: the first writes caption, options, answer and order, the
// second closes a tab, and the third takes it back. Each run has its own LocalDb, so nothing can
// pass from one to the next except through the file.
void TestApiStore::captionOrderAndClosedTabsSurviveARestart()
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t third = 0;
    StoredResponse answer;
    answer.meta.answered = true;
    answer.meta.status = 404;
    answer.meta.reason = QStringLiteral("Not Found");
    answer.body = R"({"error":"gone"})";
    RequestOptions options;
    options.headers = {{true, QStringLiteral("X-Key"), QStringLiteral("v")}};
    options.auth = RequestOptions::Auth::basic;
    options.user = QStringLiteral("ada");
    options.password = QStringLiteral("pw");
    {
        auto db = openDb();
        first = add(*db, ApiTool::newTab());
        second = add(*db, ApiTool::newTab().copyWith(QStringLiteral("{\"a\":1}"), RequestType::put,
                                                     QStringLiteral("http://127.0.0.1:9/p?q=1")));
        third = add(*db, ApiTool::newTab());
        db->renameApiTool(second, QStringLiteral("Users ✓"));
        db->updateRequestOptions(second, options);
        db->saveResponse(second, answer);
        // The reverse of the order in which the tabs were added. The order by key would be first,
        // second, third, so the next run can tell a stored order from the default one.
        db->setTabOrder({third, second, first});
        db->flushPendingWrites();
        QVERIFY(!db->hasPendingWrites());
    }
    {
        auto db = openDb();
        const ApiToolList list = loadAll(*db);
        QCOMPARE(list.size(), std::size_t{3});
        QCOMPARE(*list[0].id(), third);
        QCOMPARE(*list[1].id(), second);
        QCOMPARE(*list[2].id(), first);
        QCOMPARE(list[1].title(), QStringLiteral("Users ✓"));
        QCOMPARE(list[0].title(), QStringLiteral("New"));
        // Closed, then the program ends before it is reopened.
        bool removed = false;
        // Unlike removeApiToolInstance(), this puts the tab on the stack of closed tabs along with
        // its position. The 1 is the place of the second tab in the order third, second, first.
        db->closeApiToolInstance(second, 1, this, [&] { removed = true; });
        QTRY_VERIFY(removed);
        db->flushPendingWrites();
        QCOMPARE(loadAll(*db).size(), std::size_t{2});
    }
    auto db = openDb();
    QCOMPARE(loadAll(*db).size(), std::size_t{2});
    // Returns the tab with everything that belonged to it and takes it off the stack. It does not
    // put it back among the open tabs, whose number is still 2 in the last run.
    const std::optional<ClosedTab> closed = db->takeLastClosedTab();
    QVERIFY(closed.has_value());
    QCOMPARE(closed->position, 1);
    QCOMPARE(closed->record.title(), QStringLiteral("Users ✓"));
    QCOMPARE(closed->record.url(), QStringLiteral("http://127.0.0.1:9/p?q=1"));
    QCOMPARE(closed->record.reqestBody(), QStringLiteral("{\"a\":1}"));
    QCOMPARE(closed->record.type(), RequestType::put);
    QVERIFY(closed->request.has_value());
    // The options of a closed tab are kept as JSON, so they have to be parsed before they can be
    // compared with the original.
    QVERIFY(RequestOptions::fromJson(*closed->request) == options);
    QVERIFY(closed->response.has_value());
    QVERIFY(closed->response->meta == answer.meta);
    QCOMPARE(closed->response->body, answer.body);
    // Taken once only: the stack is empty now, in this run and the next.
    QVERIFY(!db->takeLastClosedTab().has_value());
    // Writes the removal from the stack before the store is closed, so that the next run does not
    // offer the same tab again.
    db->flushPendingWrites();
    db.reset();
    auto again = openDb();
    QCOMPARE(loadAll(*again).size(), std::size_t{2});
    QVERIFY(!again->takeLastClosedTab().has_value());
    QVERIFY(errors_.isEmpty());
}

// Supplies main() with an application object, whose event loop the store's callbacks and the
// waiting macros need. The include that follows brings in the generated code for the Q_OBJECT
// class, which is necessary because the class is declared in a source file and not in a header.
QTEST_MAIN(TestApiStore)
#include "test_api_store.moc"
