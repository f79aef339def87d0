/*
 * Runs the request history against a real store file in a temporary directory that is made anew
 * for each test. LocalDb has to open the store first, because that creates the tables; a
 * WorkerConnection on the same file then inserts, lists and loads entries through history_table.
 * Other tests go through LocalDb itself to cover the queued writing, the clearing and the upgrade
 * of an older store. One test starts a separate writer process and kills it, to prove that an
 * entry whose key was printed is still there afterwards.
 */
#include "src/api_playground/history/history_table.h"
#include "src/api_playground/history/worker_connection.h"
#include "src/api_playground/store/api_tool_schema.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/api_playground/store/local_db_store.h"
#include "src/app/console.h"

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

// The history of sent requests in a real store file: bounds, the filter, crash safety and older stores.
class TestApiHistory final : public QObject {
    Q_OBJECT

private slots:
    // Test mode moves Qt's standard locations to separate test directories, so a run does not
    // touch the user's own settings or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void entryRoundTripsWithoutClearSecrets();
    void thousandAndOneDropsTheOldest();
    void sizeBoundDropsOldestFirst();
    void filterFinds_data();
    void filterFinds();
    void recordedOffTheUiThreadAndCleared();
    void killedWriterLosesNoCommittedEntry();
    void versionThreeStoreWithoutHistoryOpens();

private:
    // Opens the store (which makes its tables) and waits for it.
    std::unique_ptr<LocalDb> openDb();
    // The name has to match the one openDb() gives to LocalDb, since both must reach the same
    // file.
    QString file() const { return dir_->filePath(QStringLiteral("default.sqlite")); }
    static HistoryEntry entry(const QString& url, int status, const QByteArray& requestBody = {},
                              const QByteArray& responseBody = {});
    std::int64_t insert(const WorkerConnection& connection, const HistoryEntry& e, const HistoryBounds& bounds = {});
    std::vector<HistorySummary> list(const WorkerConnection& connection, const QString& filter = {});

    std::unique_ptr<QTemporaryDir> dir_;
    // Text written to the console's error stream during the current test. Tests that expect a
    // quiet run check at their end that it is empty.
    QStringList errors_;
};

void TestApiHistory::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    errors_.clear();
    // The sink captures this and stays installed after init() returns, so cleanup() has to take it
    // out again.
    console::setSink([this](console::Stream s, std::string_view text) {
        if (s == console::Stream::err) errors_ << QString::fromUtf8(text.data(), qsizetype(text.size()));
    });
}

void TestApiHistory::cleanup()
{
    // Removed before the directory, and before the test object can go away, so that later console
    // output does not reach a stale pointer.
    console::setSink({});
    dir_.reset();
}

// Opening goes on after the constructor returns, so this waits up to 5 seconds for the state to
// leave opening. That state may also be a failure; tests that care compare it with OpenState::open
// themselves.
std::unique_ptr<LocalDb> TestApiHistory::openDb()
{
    auto db = std::make_unique<LocalDb>(LocalDb::Options{dir_->path(), QStringLiteral("default")});
    if (!QTest::qWaitFor([&] { return db->openState() != LocalDb::OpenState::opening; }, 5000))
        qFatal("the store never opened");
    return db;
}

// Builds an entry from a few inputs. An empty request body makes it a GET and a non-empty one a
// POST, and status 0 means that no answer came. Each entry gets the same sentAt, so the order the
// tests expect from a list cannot come from the time and has to follow the order of insertion.
HistoryEntry TestApiHistory::entry(const QString& url, int status, const QByteArray& requestBody,
                                   const QByteArray& responseBody)
{
    HistoryEntry e;
    e.sentAt = 1700000000000;
    e.method = requestBody.isEmpty() ? RequestType::get : RequestType::post;
    e.url = url;
    e.resolvedUrl = url;
    e.meta.answered = status != 0;
    e.meta.status = status;
    e.meta.reason = QStringLiteral("OK");
    e.setRequestBody(requestBody);
    e.setResponseBody(responseBody);
    return e;
}

std::int64_t TestApiHistory::insert(const WorkerConnection& connection, const HistoryEntry& e,
                                    const HistoryBounds& bounds)
{
    QString error;
    bool busy = false;
    // Dropping old entries is part of this call: the tests look at the counts and sizes right
    // after it, with no separate step for trimming.
    const auto key = history_table::insert(connection.db(), e, bounds, error, busy);
    if (!key) qFatal("insert failed: %s", qPrintable(error));
    return *key;
}

std::vector<HistorySummary> TestApiHistory::list(const WorkerConnection& connection, const QString& filter)
{
    QString error;
    const auto rows = history_table::list(connection.db(), filter, error);
    if (!rows) qFatal("list failed: %s", qPrintable(error));
    return *rows;
}

void TestApiHistory::entryRoundTripsWithoutClearSecrets()
{
    auto db = openDb();
    WorkerConnection connection(file());
    QVERIFY(connection.isOpen());
    // The 3 MiB body is larger than the limit for a stored body, so it must come back with exactly
    // maxBodyBytes and with its cut flag set. The short response must come back whole, with its
    // flag clear.
    HistoryEntry e = entry(QStringLiteral("{{base}}/users?q=1"), 404, QByteArray(3 * 1024 * 1024, 'b'),
                           QByteArray("{\"error\":\"none here\"}"));
    e.resolvedUrl = QStringLiteral("http://127.0.0.1/users?q=1&key=•••");
    e.error = QStringLiteral("HTTP 404");
    // The second value holds bytes that are not valid UTF-8. Storing headers as decoded text would
    // change them, and the comparison below would fail.
    e.meta.headers = {{"Content-Type", "application/json"}, {"X-Odd", "\xe9t\xe9"}};
    RequestOptions options;
    options.auth = RequestOptions::Auth::bearer;
    options.token = QStringLiteral("typed-in-clear");
    options.headers = {{true, QStringLiteral("Authorization"), QStringLiteral("Basic c2VjcmV0")},
                       {true, QStringLiteral("X-Token"), QStringLiteral("{{token}}")},
                       {true, QStringLiteral("Accept"), QStringLiteral("text/plain")}};
    // Secrets are taken out before the entry reaches the table. The typed token and the
    // Authorization value become empty, while {{token}} stays because it only names a variable,
    // and the Accept value stays because it is no secret.
    e.options = HistoryEntry::withoutClearSecrets(options);
    const std::int64_t key = insert(connection, e);
    QString error;
    const auto back = history_table::load(connection.db(), key, error);
    QVERIFY2(back.has_value(), qPrintable(error));
    QCOMPARE(back->url, e.url);
    QCOMPARE(back->resolvedUrl, e.resolvedUrl);
    QCOMPARE(back->method, RequestType::post);
    QCOMPARE(back->requestBody.size(), HistoryEntry::maxBodyBytes);
    QVERIFY(back->requestBodyCut);
    QVERIFY(!back->responseBodyCut);
    QCOMPARE(back->responseBody, e.responseBody);
    QCOMPARE(back->meta.status, 404);
    QCOMPARE(back->meta.headers, e.meta.headers);
    QCOMPARE(back->error, e.error);
    QCOMPARE(back->options.token, QString());
    QCOMPARE(back->options.headers.at(0).value, QString());
    QCOMPARE(back->options.headers.at(1).value, QStringLiteral("{{token}}"));
    QCOMPARE(back->options.headers.at(2).value, QStringLiteral("text/plain"));
    // No clear secret anywhere in the file's history rows.
    QSqlQuery query(connection.db());
    QVERIFY(
        query.exec(QStringLiteral("SELECT count(*) FROM \"ApiHistory\" WHERE \"requestHeaders\" LIKE "
                                  "'%typed-in-clear%' OR \"requestHeaders\" LIKE '%c2VjcmV0%'")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

void TestApiHistory::thousandAndOneDropsTheOldest()
{
    // Pins the default limit, because the numbers below rely on it: insert() is called without
    // bounds.
    QCOMPARE(HistoryBounds{}.maxEntries, 1000);
    auto db = openDb();
    WorkerConnection connection(file());
    std::int64_t first = 0;
    std::int64_t last = 0;
    // Entries 0 to 1000 make 1001, one more than the limit. Entry 0 has to go, which leaves 1000
    // at the front of the list and 1 at the back.
    for (int i = 0; i < 1001; ++i) {
        last = insert(connection, entry(QStringLiteral("http://127.0.0.1/n/%1").arg(i), 200));
        if (i == 0) first = last;
    }
    const auto rows = list(connection);
    QCOMPARE(rows.size(), std::size_t(1000));
    QCOMPARE(rows.front().id, last);
    QCOMPARE(rows.front().url, QStringLiteral("http://127.0.0.1/n/1000"));
    QCOMPARE(rows.back().url, QStringLiteral("http://127.0.0.1/n/1"));
    QString error;
    // The dropped entry must also be out of reach by its key, not just absent from the list.
    QVERIFY(!history_table::load(connection.db(), first, error).has_value());
    QSqlQuery query(connection.db());
    // The searchable text lives in a table of its own. It must lose its row together with the
    // entry, or it would keep growing while the history stays at 1000.
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM \"ApiHistoryText\"")) && query.next());
    QCOMPARE(query.value(0).toInt(), 1000);
}

void TestApiHistory::sizeBoundDropsOldestFirst()
{
    QCOMPARE(HistoryBounds{}.maxBytes, qint64{500} * 1024 * 1024);
    auto db = openDb();
    WorkerConnection connection(file());
    // The limit is 92160 bytes. The two bodies take 20000 bytes an entry, so four entries need a
    // little over 80000 and fit, while a fifth would pass 100000. The 30 inserts stay far below
    // the limit of 1000 entries, so only the size can cause a drop.
    const HistoryBounds bounds{1000, 90 * 1024};
    for (int i = 0; i < 30; ++i) {
        insert(
            connection,
            entry(QStringLiteral("http://127.0.0.1/big/%1").arg(i), 200, QByteArray(12000, 'q'), QByteArray(8000, 'r')),
            bounds);
        QString error;
        // Checked after each insert and not just at the end, so the store may not be over its
        // limit even between two inserts.
        const auto totals = history_table::totals(connection.db(), error);
        QVERIFY(totals.has_value());
        QVERIFY2(totals->bytes <= bounds.maxBytes, qPrintable(QString::number(totals->bytes)));
    }
    const auto rows = list(connection);
    // Each entry is a little over 20 KB: four fit.
    QCOMPARE(rows.size(), std::size_t(4));
    QCOMPARE(rows.front().url, QStringLiteral("http://127.0.0.1/big/29"));
    QCOMPARE(rows.back().url, QStringLiteral("http://127.0.0.1/big/26"));
}

void TestApiHistory::filterFinds_data()
{
    // The expected lists are in the order newest first, and filterFinds() inserts a, b and c in
    // that order.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("urls");
    const QString a = QStringLiteral("http://127.0.0.1/users/1");
    const QString b = QStringLiteral("http://127.0.0.1/orders?id=7");
    // This address holds both of SQL's LIKE wildcards, % and _, for the rows that check that they
    // are taken literally.
    const QString c = QStringLiteral("http://127.0.0.1/100%_done");
    QTest::newRow("url part") << QStringLiteral("orders") << QStringList{b};
    QTest::newRow("url any case") << QStringLiteral("USERS") << QStringList{a};
    // The text 404 is in no address or body, so this row matches through the status alone.
    QTest::newRow("status") << QStringLiteral("404") << QStringList{b};
    // Only c has a request body, which is what makes entry() give it the POST method.
    QTest::newRow("method") << QStringLiteral("post") << QStringList{c};
    QTest::newRow("response body") << QStringLiteral("needle") << QStringList{a};
    QTest::newRow("request body") << QStringLiteral("\"qty\":3") << QStringList{c};
    QTest::newRow("percent is a letter") << QStringLiteral("100%_") << QStringList{c};
    // As a wildcard, s_ would match the "se" in "users". No entry holds the two characters
    // themselves, so the list must be empty.
    QTest::newRow("underscore is a letter") << QStringLiteral("s_") << QStringList{};
    // If the filter were pasted into the SQL, this text would close the string and make the
    // condition true for each row. As plain data it matches nothing.
    QTest::newRow("quote is data") << QStringLiteral("') OR 1=1 --") << QStringList{};
    QTest::newRow("empty lists all") << QString() << QStringList{c, b, a};
}

void TestApiHistory::filterFinds()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, urls);
    auto db = openDb();
    WorkerConnection connection(file());
    insert(connection, entry(QStringLiteral("http://127.0.0.1/users/1"), 200, {}, "{\"name\":\"a needle here\"}"));
    insert(connection, entry(QStringLiteral("http://127.0.0.1/orders?id=7"), 404, {}, "{\"error\":\"missing\"}"));
    insert(connection, entry(QStringLiteral("http://127.0.0.1/100%_done"), 201, "{\"qty\":3}", "{}"));
    QStringList found;
    // The addresses are collected in the order of the list, so the comparison checks the sorting
    // as well as the matches.
    for (const HistorySummary& row : list(connection, filter)) found << row.url;
    QCOMPARE(found, urls);
}

void TestApiHistory::recordedOffTheUiThreadAndCleared()
{
    auto db = openDb();
    int told = 0;
    auto watch = db->handle()->watchHistory([&] { ++told; });
    for (int i = 0; i < 5; ++i)
        db->recordHistory(entry(QStringLiteral("http://127.0.0.1/r/%1").arg(i), 200, {}, QByteArray(100000, 'x')));
    // Queued, not written inside the call.
    QVERIFY(db->handle()->pendingHistoryCount() > 0);
    // The macro keeps the event loop running while it waits, which lets the queued writes finish
    // and report back.
    QTRY_COMPARE_WITH_TIMEOUT(db->handle()->pendingHistoryCount(), std::size_t(0), 10000);
    // The watcher is called once for each recorded entry; calls are not merged.
    QCOMPARE(told, 5);
    {
        WorkerConnection connection(file(), true);
        const auto rows = list(connection);
        QCOMPARE(rows.size(), std::size_t(5));
        // The queue keeps its order: the entry recorded last, number 4, is the newest in the
        // table.
        QCOMPARE(rows.front().url, QStringLiteral("http://127.0.0.1/r/4"));
    }
    // Empty until the callback has run. This tells "not finished yet" apart from "finished with no
    // error", which arrives as an empty string.
    std::optional<QString> cleared;
    db->clearHistory(this, [&](const QString& error) { cleared = error; });
    QTRY_VERIFY_WITH_TIMEOUT(cleared.has_value(), 5000);
    QCOMPARE(*cleared, QString());
    WorkerConnection connection(file(), true);
    QVERIFY(list(connection).empty());
    QVERIFY(errors_.isEmpty());
}

void TestApiHistory::killedWriterLosesNoCommittedEntry()
{
    // The store is opened first so that its tables exist for the writer, and it stays open while
    // the other process writes to the same file.
    auto db = openDb();
    QProcess writer;
    // The macro must be a string literal with the path of the writer program.
    writer.setProgram(QStringLiteral(API_HISTORY_WRITER));
    writer.setArguments({file()});
    writer.start();
    QVERIFY(writer.waitForStarted());
    QByteArray out;
    QVERIFY(QTest::qWaitFor(
        [&] {
            out += writer.readAllStandardOutput();
            // The writer prints a key after its commit and flushes at once, so 100 line ends mean
            // at least 100 committed entries.
            return out.count('\n') >= 100;
        },
        30000));
    writer.kill();  // SIGKILL: no clean-up of any kind
    QVERIFY(writer.waitForFinished());
    // Lines that were still in the pipe at the kill count too, since their entries had been
    // committed before they were printed.
    out += writer.readAllStandardOutput();
    std::set<std::int64_t> committed;
    const QList<QByteArray> lines = out.split('\n');
    // The last line may have been cut by the kill.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) committed.insert(lines[i].toLongLong());
    QVERIFY(committed.size() >= 100);
    // The first LocalDb is closed before the second opens, so the store is really opened again
    // after the kill.
    db.reset();
    auto reopened = openDb();
    QCOMPARE(reopened->openState(), LocalDb::OpenState::open);
    WorkerConnection connection(file(), true);
    std::set<std::int64_t> stored;
    for (const HistorySummary& row : list(connection)) stored.insert(row.id);
    // Checked in one direction only. The store may hold one entry more than was printed, when the
    // kill fell between the commit and the output.
    for (const std::int64_t key : committed) {
        QVERIFY2(stored.contains(key), qPrintable(QStringLiteral("entry %1 was lost").arg(key)));
        QString error;
        const auto back = history_table::load(connection.db(), key, error);
        QVERIFY(back.has_value());
        // Being listed is not enough: the body must be complete as well, so a half-written entry
        // would be noticed.
        QCOMPARE(back->responseBody, QByteArray(20000, 'a'));
    }
}

// Makes a current store with one tab, turns it back into the older layout by hand, and opens it
// again. The tab must survive, and the history must work although its text table was missing.
void TestApiHistory::versionThreeStoreWithoutHistoryOpens()
{
    std::int64_t key = 0;
    {
        // The block closes this LocalDb before the layout is changed below, so the next openDb()
        // finds the file as an older program would have left it.
        auto db = openDb();
        std::optional<std::int64_t> added;
        db->addApiToolInstance(ApiTool::newTab().copyWith(QStringLiteral("{\"kept\":1}")), this,
                               [&](std::int64_t k) { added = k; });
        QTRY_VERIFY_WITH_TIMEOUT(added.has_value(), 5000);
        key = *added;
    }
    {
        // The layout of the version before: no searchable text of the history, and no history rows.
        WorkerConnection connection(file());
        QSqlQuery query(connection.db());
        // Both steps are needed: the missing table is what the upgrade must restore, and version 3
        // is what tells it that the store is old.
        QVERIFY(query.exec(QStringLiteral("DROP TABLE \"ApiHistoryText\"")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version=3")));
    }
    auto db = openDb();
    QCOMPARE(db->openState(), LocalDb::OpenState::open);
    std::optional<ApiToolList> tabs;
    db->getAllApiToolInstances(this, [&](ApiToolList l) { tabs = std::move(l); });
    QTRY_VERIFY_WITH_TIMEOUT(tabs.has_value(), 5000);
    QCOMPARE(tabs->size(), std::size_t(1));
    // The key has to stay the same too, not just the content, or references to the tab would
    // break.
    QCOMPARE(tabs->front().id(), key);
    QCOMPARE(tabs->front().reqestBody(), QStringLiteral("{\"kept\":1}"));
    WorkerConnection connection(file());
    QVERIFY(list(connection).empty());
    QSqlQuery query(connection.db());
    QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
    // Opening must also write the current version back, or the upgrade would run again at the next
    // start.
    QCOMPARE(query.value(0).toInt(), api_tool_schema::storeVersion);
    // Ends the SELECT, so that it is no longer active on this connection when the insert below
    // starts to write.
    query.finish();
    insert(connection, entry(QStringLiteral("http://127.0.0.1/after"), 200, {}, "{\"late\":true}"));
    // "late" occurs only in the response body, so finding it shows that the text table is back and
    // is filled by new inserts.
    QCOMPARE(list(connection, QStringLiteral("late")).size(), std::size_t(1));
    QVERIFY(errors_.isEmpty());
}

QTEST_MAIN(TestApiHistory)
#include "test_api_history.moc"
