// How long the command palette takes to open and to answer each keystroke with 100 request tabs open, each
// figure until the palette has been painted. Prints min / median / p95 / max over the runs.
#include "platform/cells/container.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/app/app_window.h"
#include "src/app/commands/command_list_model.h"
#include "src/app/commands/command_palette.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Fills both providers with ids 1 to 100, each id appearing once in the map and once in the list.
// main calls this before it builds the window, so the tabs are already there when the window is
// constructed.
void openHundredTabs()
{
    cells::Container& cells = cells::Container::global();
    ApiToolList list;
    ApiToolTabMap map;
    for (int i = 1; i <= 100; ++i) {
        // Every third request is a post, which makes 33 posts and 67 gets.
        ApiTool record(i, QStringLiteral("Request %1").arg(i), QStringLiteral("url"), 0, QString(),
                       i % 3 ? RequestType::get : RequestType::post, QStringLiteral("response"));
        // Both %1 markers take the same number, so tab 42 has "orders/42" in its URL. The record
        // is still needed for the list, hence no move until its last use below.
        auto content = std::make_shared<ApiToolTabContent>(ApiToolTabContent{
            record, QStringLiteral("https://api%1.example.com/v2/orders/%1?expand=items").arg(i), QString()});
        map.emplace(i, std::move(content));
        list.push_back(std::move(record));
    }
    cells.cell(apiToolTabMapProvider).set(std::move(map));
    cells.cell(apiToolInstanceListProvider).set(std::move(list));
}

struct Figures {
    double min, median, p95, max;
};

// Takes its own copy to sort, and expects at least one value.
Figures figuresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    // Picks the nearest rank: with 30 values the median is index 15 (14.5 + 0.5) and p95 is index
    // 28 (27.55 + 0.5, cut down).
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size() - 1) + 0.5))]; };
    return {ms.front(), at(0.5), at(0.95), ms.back()};
}

QString line(const char* what, const Figures& f, double target)
{
    return QStringLiteral("  %1 min %2 / median %3 / p95 %4 / max %5 ms   (target <= %6 ms)\n")
        .arg(QString::fromLatin1(what).leftJustified(26))
        .arg(f.min, 0, 'f', 2)
        .arg(f.median, 0, 'f', 2)
        .arg(f.p95, 0, 'f', 2)
        .arg(f.max, 0, 'f', 2)
        .arg(target, 0, 'f', 0);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Must precede the window, so that standard paths looked up from then on lead to Qt's test
    // locations.
    QStandardPaths::setTestModeEnabled(true);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    QTemporaryDir folder;
    openHundredTabs();
    AppWindow window(nullptr, folder.filePath(QStringLiteral("shell.ini")));
    window.resize(1100, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    // Lets start-up events run out so they are not charged to the first open.
    QTest::qWait(200);
    CommandPalette* palette = window.commandPalette();

    std::vector<double> opens;
    std::vector<double> keys;
    const QString typed = QStringLiteral("orders 42");
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        palette->open();
        // repaint() paints before it returns, whereas update() would only schedule a paint outside
        // the timed stretch.
        palette->repaint();
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
        for (const QChar c : typed) {
            timer.restart();
            QTest::keyClick(palette->searchField(), c.toLatin1());
            palette->repaint();
            keys.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // Checked outside the timing: the typed query has to leave at least one row.
        if (palette->model()->rowCount() < 1) return 2;
        palette->dismiss();
        // Handles events left over from dismissing before the next run's timer starts.
        QCoreApplication::processEvents();
    }
    QTextStream out(stdout);
    out << "command palette with 100 open request tabs, " << runs << " runs, until painted\n";
    out << line("open", figuresOf(opens), 50);
    out << line("each keystroke", figuresOf(keys), 16);
    return 0;
}
