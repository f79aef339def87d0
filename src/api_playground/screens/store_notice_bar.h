#pragma once

#include <QFrame>

#include <cstdint>

#include <functional>
#include <memory>

class LocalDbStore;
class QLabel;
class QPushButton;

// A band above the request tabs that says what happened to the tabs' store while the playground runs:
// edits not saved yet (locked, read-only, failing) with Retry; a tab changed by another copy of the
// program, with Keep mine and Use theirs; a tab that another copy closed and this one kept, with OK.
// Hidden while all is well.
class StoreNoticeBar final : public QFrame {
public:
    explicit StoreNoticeBar(QWidget* parent = nullptr);

    // Called with the tab's id when the user takes the other copy's version of it.
    void setTheirsHandler(std::function<void(std::int64_t id)> handler) { onTheirs_ = std::move(handler); }

    // Draws the store's present state.
    void showStore(const std::shared_ptr<LocalDbStore>& store, bool dark);

    QLabel* text() const { return text_; }
    QPushButton* retryButton() const { return retry_; }
    QPushButton* keepMineButton() const { return keepMine_; }
    QPushButton* useTheirsButton() const { return useTheirs_; }
    QPushButton* okButton() const { return ok_; }

private:
    std::weak_ptr<LocalDbStore> store_;
    QLabel* text_;
    QPushButton* retry_;
    QPushButton* keepMine_;
    QPushButton* useTheirs_;
    QPushButton* ok_;
    std::int64_t clashId_ = 0;
    std::function<void(std::int64_t)> onTheirs_;
};
