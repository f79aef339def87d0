#pragma once

#include "platform/async/latest_task.h"
#include "platform/cells/subscription.h"
#include "src/api_playground/history/history_entry.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
namespace cells {
class Watcher;
}
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
namespace cells {
class Container;
}

// The history of sent requests beside the playground: newest first (method, URL, status, time), filtered
// as the user types (URL, method, status, body text). An entry opens as a new tab with its request and
// answer, or shows its answer here. Every read runs on a worker thread; the newest keystroke wins.
class HistoryPanel final : public QWidget {
public:
    explicit HistoryPanel(cells::Container& container, QWidget* parent = nullptr);

    QLineEdit* filterInput() const { return filter_; }
    QTreeWidget* list() const { return list_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* showResponseButton() const { return showResponse_; }
    QPushButton* clearButton() const { return clear_; }
    QPlainTextEdit* responseView() const { return response_; }
    QLabel* note() const { return note_; }
    // The entries listed now, in order.
    const std::vector<HistorySummary>& shown() const { return rows_; }
    // Whether a read is still on its way.
    bool isLoading() const { return listing_.isRunning(); }

    // Reads the list again with the filter as typed.
    void refresh();
    // The selected entry as a new tab; its answer in the panel.
    void openSelected();
    void showSelectedResponse();
    // Asks first; empties the history when the user agrees.
    void askToClear();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(std::vector<HistorySummary> rows, const QString& error);
    std::int64_t selectedId() const;
    // Reads the selected entry on a worker and hands it to `use`, or shows `failure` with the reason.
    void loadSelected(const QString& failure, std::function<void(const HistoryEntry&)> use);
    void updateButtons();
    // The page's colours in both themes.
    void restyle();

    cells::Container& container_;
    cells::Watcher* watcher_;
    QLabel* title_;
    int darkMode_ = -1;
    QLineEdit* filter_;
    QTreeWidget* list_;
    QPushButton* open_;
    QPushButton* showResponse_;
    QPushButton* clear_;
    QLabel* note_;
    QPlainTextEdit* response_;
    std::vector<HistorySummary> rows_;
    async::LatestTask listing_;
    async::LatestTask loading_;
    cells::Subscription storeHistory_;
    bool stale_ = true;
};
