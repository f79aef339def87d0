#pragma once

#include "platform/cells/subscription.h"

#include <QWidget>

#include <cstdint>

class ApiPlaygroundTool;
class ApiToolInstaceManager;
class QLabel;
class QPushButton;
class QStackedLayout;
class CircularProgress;
class HistoryPanel;
class StoreNoticeBar;
namespace cells {
class Watcher;
}

// The API Playground screen: loads the stored tabs each time it is opened, then shows the tab strip and
// the editor of the selected tab; with no tab, a hint to press the navigator's plus icon.
class ApiToolWindow final : public QWidget {
public:
    explicit ApiToolWindow(QWidget* parent = nullptr);

    ApiToolInstaceManager* tabStrip() const { return strip_; }
    // Null until a tab is shown; made again after the screen has shown no tab.
    ApiPlaygroundTool* editor() const { return editor_; }
    bool isEmptyTextShown() const;
    bool isSpinnerShown() const;
    // Shown instead of the tabs when the request store cannot be opened: what happened, the file's path
    // and a Retry action.
    bool isStoreProblemShown() const;
    QLabel* storeProblemText() const { return problemText_; }
    QPushButton* retryButton() const { return retry_; }
    // Above the tabs: what happened to edits that are not saved yet, or to a tab another copy changed.
    StoreNoticeBar* storeNotice() const { return notice_; }
    // The history of sent requests beside the tabs, and the button that shows and hides it (Ctrl+H).
    HistoryPanel* historyPanel() const { return history_; }
    QPushButton* historyButton() const { return historyButton_; }
    void toggleHistory();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    // Ctrl+T, Ctrl+W, Ctrl+Shift+T, Ctrl+Tab, Ctrl+Shift+Tab and F2 for the tabs; Ctrl+H for the history.
    void addShortcuts();
    // Replaces this copy's edits of a tab by what the store holds (another copy's version).
    void takeTheirs(std::int64_t id);

    cells::Watcher* watcher_;
    QStackedLayout* pages_;
    QLabel* emptyText_;
    QWidget* spinnerPage_;
    CircularProgress* spinner_;
    QWidget* content_;
    ApiToolInstaceManager* strip_;
    ApiPlaygroundTool* editor_ = nullptr;
    QWidget* problemPage_;
    QLabel* problemText_;
    QPushButton* retry_;
    StoreNoticeBar* notice_;
    HistoryPanel* history_;
    QPushButton* historyButton_;
    cells::Subscription storeState_;
    bool dark_ = true;
};
