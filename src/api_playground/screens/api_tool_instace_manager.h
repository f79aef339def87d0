#pragma once

#include "platform/cells/subscription.h"
#include "src/api_playground/api_tool.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class ApiToolHeader;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
namespace cells {
class Watcher;
}

// The tab strip: one tab per stored record, from the store's change feed, in the order the user set (new
// tabs last), in a band 35 high that scrolls sideways; when the tabs do not fit, a button at its end lists
// them all.
class ApiToolInstaceManager final : public QWidget {
public:
    explicit ApiToolInstaceManager(QWidget* parent = nullptr);

    void onHeaderTapped(std::int64_t id);
    void onCloseTapped(std::int64_t id, ApiToolList& shown);

    // The records of the last delivery.
    const ApiToolList& shownRecords() const { return shown_; }
    ApiToolList& shownList() { return shown_; }
    ApiToolHeader* headerFor(std::int64_t id) const;
    // Told after each delivery has been drawn.
    void setDeliveryHandler(std::function<void()> handler) { onDelivery_ = std::move(handler); }

    QSize sizeHint() const override;

    // The menu of a tab: rename, duplicate, move, close, close others, reopen the tab closed last.
    void showTabMenu(std::int64_t id, const QPoint& globalPos);
    // Shown when the tabs do not fit; its menu selects any of them.
    QToolButton* allTabsButton() const { return allTabs_; }
    // The tab after (step 1) or before (step -1) the selected one, round the strip.
    void selectNext(int step);
    // Moves the tab by `step` places.
    void moveBy(std::int64_t id, int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void drawTabs();
    void updateOverflow();
    void fillAllTabsMenu();
    std::vector<std::int64_t> shownIds() const;

    cells::Watcher* watcher_;
    QScrollArea* scroll_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    QToolButton* allTabs_;
    cells::Subscription feed_;
    ApiToolList shown_;
    std::map<std::int64_t, ApiToolHeader*> headers_;
    std::function<void()> onDelivery_;
    bool dark_ = true;
    std::int64_t selected_ = 0;
};
