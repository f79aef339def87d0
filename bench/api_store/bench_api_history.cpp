// Figures for the history of sent requests, on a store holding 1,000 entries of about 500 MB in all
// (made once in FOLDER and reused by later runs):
//   panel   opening the History panel until its list is shown (target <= 100 ms);
//   filter  each keystroke of a filter until its list is shown (target <= 50 ms), beside the sqlite3
//           command-line tool running the same LIKE query on the same file;
//   open    opening the API Playground with 100 tabs and that history (target <= 100 ms, worst of 10).
// Usage: bench_api_history FOLDER [panel|filter|open|all]
#include "platform/cells/container.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/history/history_table.h"
#include "src/api_playground/history/worker_connection.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_instace_manager.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/history_panel.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/app/app.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// fillHistory writes this many rows and benchPanel waits for exactly this many. The line
// benchPanel prints has 1,000 written into its text, so change both together.
constexpr int entries = 1000;
constexpr int tabs = 100;

// The file name repeats the store name "default" that main gives to LocalDb, so the direct
// connections here and the app work on the same file.
QString storeFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("default.sqlite")); }

// A JSON text of about `bytes` with words that vary, so the filter has something to find.
QByteArray jsonBody(qint64 bytes, int n)
{
    // The bound of 8 in the loop below must match the length of this array.
    static const char* const words[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
    QByteArray out = "{\"n\":" + QByteArray::number(n) + ",\"items\":[";
    // The seed depends on n alone, so an entry gets the same text on every run: n = 0 seeds 1, n =
    // 5000 seeds 5001.
    QRandomGenerator random(quint32(n + 1));
    // The size is tested before an item is added, so the text can pass the target, but only by
    // about one item (39 bytes at most).
    while (out.size() < bytes) {
        out += "{\"name\":\"";
        out += words[random.bounded(8)];
        out += QByteArray::number(random.bounded(100000));
        out += "\",\"value\":" + QByteArray::number(random.bounded(1000000)) + "},";
    }
    // Drops the comma after the last item. This needs at least one pass of the loop, or it would
    // cut the opening bracket; the sizes used here start at 20,000 bytes.
    out.chop(1);
    out += "]}";
    return out;
}

bool fillHistory(const QString& folder)
{
    WorkerConnection connection(storeFile(folder));
    QString error;
    const auto totals = history_table::totals(connection.db(), error);
    // A store that is already full is left as it is, which lets later runs skip the slow writing.
    // Totals that could not be read also lead on to the writing.
    if (totals && totals->count >= entries) return true;
    std::printf("writing %d history entries of about 500 KB...\n", entries);
    std::fflush(stdout);
    for (int i = 0; i < entries; ++i) {
        HistoryEntry entry;
        entry.sentAt = QDateTime::currentMSecsSinceEpoch();
        // Multiples of 3 become POST, so 334 of the 1,000 entries also carry a request body.
        entry.method = i % 3 ? RequestType::get : RequestType::post;
        entry.url = QStringLiteral("http://127.0.0.1:8080/api/v1/resource/%1?page=%2").arg(i).arg(i % 7);
        entry.resolvedUrl = entry.url;
        // The offset of 5000 keeps the seeds of the request bodies apart from those of the
        // response bodies, which use 0 to 999.
        if (entry.method == RequestType::post) entry.setRequestBody(jsonBody(20'000, i + 5000));
        entry.meta.answered = true;
        entry.meta.status = i % 10 ? 200 : 404;
        entry.meta.reason = entry.meta.status == 200 ? QStringLiteral("OK") : QStringLiteral("Not Found");
        entry.meta.headers = {{"Content-Type", "application/json"}};
        // Twenty entries get 2.5 MB and 980 get 470 KB: 50 MB + 460.6 MB, about 511 MB of answers
        // in all.
        entry.setResponseBody(jsonBody(i % 50 == 0 ? 2'500'000 : 470'000, i));
        // Reads responseBody, so it has to come after setResponseBody.
        entry.meta.bodyBytes = entry.responseBody.size();
        bool busy = false;
        if (!history_table::insert(connection.db(), entry, HistoryBounds{}, error, busy)) {
            std::printf("could not write the history: %s\n", qPrintable(error));
            return false;
        }
    }
    return true;
}

// Entry count and bytes come from the table and the last figure from the file on disk, so the two
// sizes may differ. Nothing is printed if the totals cannot be read.
void printTotals(const QString& folder)
{
    WorkerConnection connection(storeFile(folder), true);
    QString error;
    if (const auto totals = history_table::totals(connection.db(), error))
        std::printf("history: %lld entries, %.1f MB counted; file %.1f MB\n", (long long)totals->count,
                    double(totals->bytes) / 1e6, double(QFileInfo(storeFile(folder)).size()) / 1e6);
}

// Switches by a real click on the navigator button, then waits until the tool view reports that
// index. The outcome of the wait is dropped, so a switch that never happens shows up only in what
// the caller does next.
void openTool(App& app, int index)
{
    QTest::mouseClick(app.navigator()->option(index)->button(), Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return app.toolView()->currentScreenIndex() == index; });
}

// Null while the current screen is of another type, which is why the waits test the result before
// using it.
ApiToolWindow* playground(App& app) { return dynamic_cast<ApiToolWindow*>(app.toolView()->currentScreen()); }

// Waits until the panel's list is shown after `start`; the time in ms.
double untilListed(HistoryPanel* panel, const QElapsedTimer& clock, std::size_t expected = 0)
{
    (void)QTest::qWaitFor([&] { return !panel->isLoading() && (expected == 0 || panel->shown().size() == expected); },
                          20000);
    // A timeout is not told apart from success: the figure then comes out at about 20,000 ms or
    // more. With expected at 0 a list of whatever length ends the wait, even an empty one.
    return double(clock.nsecsElapsed()) / 1e6;
}

// The filter's query as the panel runs it, with the pattern written into the text for the command-line
// tool (our own letters only).
QString sqliteQuery(const QString& filter)
{
    // Only the inner %1 is a place marker; the outer percent signs stay as LIKE wildcards, so
    // hotel42 becomes '%hotel42%'.
    const QString pattern = QStringLiteral("'%%1%'").arg(filter);
    // The single arg call fills all four %1 markers. The outer count(*) makes the tool print one
    // number instead of the rows, so output adds next to nothing to its time.
    return QStringLiteral(
               "SELECT count(*) FROM (SELECT \"id\", \"sentAt\", \"method\", \"url\", \"status\", \"responseLine\" "
               "FROM \"ApiHistory\" WHERE \"url\" LIKE %1 ESCAPE '\\' OR \"method\" LIKE %1 ESCAPE '\\' OR "
               "CAST(\"status\" AS TEXT) LIKE %1 ESCAPE '\\' OR \"id\" IN (SELECT \"id\" FROM \"ApiHistoryText\" "
               "WHERE \"text\" LIKE %1 ESCAPE '\\') ORDER BY \"id\" DESC);")
        .arg(pattern);
}

double sqliteMs(const QString& folder, const QString& filter)
{
    QElapsedTimer clock;
    clock.start();
    QProcess sqlite;
    // The query is passed as one argument with no shell between, so its quotes and percent signs
    // need no more escaping.
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), storeFile(folder), sqliteQuery(filter)});
    // The wait fails when sqlite3 cannot be started or needs over a minute. Those cases and a
    // nonzero exit code give -1, which benchFilter prints as -1.0 ms.
    if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0) return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

void benchPanel(App& app)
{
    openTool(app, 0);
    (void)QTest::qWaitFor([&] { return playground(app) && playground(app)->editor(); }, 20000);
    // Taken only after the wait, since until the switch is done playground can still return null.
    ApiToolWindow* window = playground(app);
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        // Closes the panel left open by the round before, so that the timed toggle is an opening
        // and not a closing. The pause that follows lies outside the clock.
        if (window->historyPanel()->isVisible()) window->toggleHistory();
        QTest::qWait(50);
        QElapsedTimer clock;
        clock.start();
        window->toggleHistory();
        // Asks for a new load within the timed span; without it, rows kept from the round before
        // could already pass as the finished list.
        window->historyPanel()->refresh();
        times.push_back(untilListed(window->historyPanel(), clock, entries));
        // Comes after the time is taken, so this forced paint is not in the panel figure.
        // benchOpen paints before it reads its clock.
        app.repaint();
    }
    // Sorting the five times puts the best first, the median at index 2 and the worst last.
    std::sort(times.begin(), times.end());
    std::printf(
        "open the history panel (1,000 entries): best %.1f ms, median %.1f ms, worst %.1f ms "
        "(target <= 100 ms)\n",
        times.front(), times[times.size() / 2], times.back());
}

// Types each word letter by letter into the filter and keeps the slowest step, then times the same
// search twice without the panel: through history_table::list and through the sqlite3 tool.
void benchFilter(App& app, const QString& folder)
{
    openTool(app, 0);
    (void)QTest::qWaitFor([&] { return playground(app) && playground(app)->editor(); }, 20000);
    ApiToolWindow* window = playground(app);
    if (!window->historyPanel()->isVisible()) window->toggleHistory();
    HistoryPanel* panel = window->historyPanel();
    untilListed(panel, QElapsedTimer());
    // The words hit different data: "hotel42" occurs only in the JSON bodies, "resource/99" in the
    // URLs of entries 99 and 990 to 999, and "404" in the status of every tenth entry, among other
    // places.
    for (const QString& word : {QStringLiteral("hotel42"), QStringLiteral("resource/99"), QStringLiteral("404")}) {
        panel->filterInput()->clear();
        // Waits for the unfiltered list so that its load does not run into the first keystroke's
        // time. The returned number is not used.
        untilListed(panel, QElapsedTimer());
        double worst = 0;
        QString typed;
        for (const QChar c : word) {
            // The filter grows as it would under a user's hands: "404" is measured as "4", "40"
            // and "404", so short, broad patterns count towards the worst figure too.
            typed += c;
            QElapsedTimer clock;
            clock.start();
            panel->filterInput()->setText(typed);
            const double ms = untilListed(panel, clock);
            worst = std::max(worst, ms);
        }
        QElapsedTimer direct;
        direct.start();
        std::size_t found = 0;
        {
            // The clock is read after this block ends, so opening and closing the connection are
            // part of the query's time. A failed query leaves found at 0, just like no match.
            WorkerConnection connection(storeFile(folder), true);
            QString error;
            if (const auto rows = history_table::list(connection.db(), word, error)) found = rows->size();
        }
        const double queryMs = double(direct.nsecsElapsed()) / 1e6;
        std::printf(
            "filter \"%s\": worst keystroke %.1f ms (target <= 50 ms), %zu found; the query alone %.1f ms; "
            "sqlite3 command-line tool %.1f ms (process start included)\n",
            qPrintable(word), worst, found, queryMs, sqliteMs(folder, word));
    }
}

void benchOpen(App& app)
{
    // Starts from another tool so that the first click on option 0 is a real switch.
    openTool(app, 3);
    QTest::qWait(200);
    double best = 1e9;
    double worst = 0;
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer clock;
        clock.start();
        // Clicks directly instead of calling openTool, because a round ends later than the switch:
        // the editor must be visible and the strip must show all the tabs.
        QTest::mouseClick(app.navigator()->option(0)->button(), Qt::LeftButton);
        (void)QTest::qWaitFor(
            [&] {
                ApiToolWindow* w = playground(app);
                return w && w->editor() && w->editor()->isVisible() &&
                       w->tabStrip()->shownRecords().size() == std::size_t(tabs);
            },
            10000);
        // repaint draws at once instead of queueing an update, so painting is included in the time
        // read next.
        app.repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        best = std::min(best, ms);
        worst = std::max(worst, ms);
        // Leaves the playground again outside the timed span, ready for the next round's click.
        openTool(app, 3);
        QTest::qWait(100);
    }
    std::printf(
        "open the API Playground with %d tabs and a full history: best %.1f ms, worst %.1f ms "
        "(10 rounds, target <= 100 ms)\n",
        tabs, best, worst);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Sends the QStandardPaths locations to test folders, away from the user's real settings and
    // data.
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 2) {
        std::printf("usage: bench_api_history FOLDER [panel|filter|open|all]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // A mode that matches none of the names runs no benchmark, yet the store is still filled and
    // the exit code is 0.
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("all");
    // Must come before the provider is read below, so that the store opens in FOLDER.
    LocalDb::setDefaultOptions({folder, QStringLiteral("default")});
    auto db = cells::Container::global().read(localDbProvider);
    // Opening finishes in the background, so first wait for the state to leave opening, then
    // require open; a failure or a timeout ends with exit code 1.
    if (!QTest::qWaitFor([&] { return db->openState() != LocalDb::OpenState::opening; }, 10000) ||
        db->openState() != LocalDb::OpenState::open)
        return 1;
    // Stays empty until the callback runs, which tells "no answer yet" from an empty list.
    std::optional<ApiToolList> stored;
    db->getAllApiToolInstances(&application, [&](ApiToolList list) { stored = std::move(list); });
    (void)QTest::qWaitFor([&] { return stored.has_value(); }, 10000);
    int added = 0;
    const int missing = tabs - int(stored ? stored->size() : 0);
    for (int i = 0; i < missing; ++i)
        db->addApiToolInstance(ApiTool::newTab(), &application, [&](std::int64_t) { ++added; });
    (void)QTest::qWaitFor([&] { return added == std::max(0, missing); }, 60000);
    // Done before App is built, so that the window starts with the full history in place.
    if (!fillHistory(folder)) return 1;
    printTotals(folder);

    App app;
    app.resize(1400, 900);
    app.show();
    (void)QTest::qWaitForWindowExposed(&app);
    // In "all" mode this goes first, because benchPanel and benchFilter leave the history panel
    // open.
    if (mode == QLatin1String("open") || mode == QLatin1String("all")) benchOpen(app);
    if (mode == QLatin1String("panel") || mode == QLatin1String("all")) benchPanel(app);
    if (mode == QLatin1String("filter") || mode == QLatin1String("all")) benchFilter(app, folder);
    return 0;
}
