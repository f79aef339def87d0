#pragma once

#include "platform/cells/subscription.h"
#include "src/api_playground/api_tool.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>

class ApiToolHeader;
class QHBoxLayout;
class QScrollArea;
namespace cells {
class Watcher;
}

// The tab strip: one tab per stored record, from the store's change feed, in ascending id order, in a
// band 35 high that scrolls sideways.
class ApiToolInstaceManager final : public QWidget {
public:
    explicit ApiToolInstaceManager(QWidget* parent = nullptr);

    void onHeaderTapped(std::int64_t id);
    void onCloseTapped(std::int64_t id, ApiToolList& shown);

    // The records of the last delivery.
    const ApiToolList& shownRecords() const { return shown_; }
    ApiToolHeader* headerFor(std::int64_t id) const;
    // Told after each delivery has been drawn.
    void setDeliveryHandler(std::function<void()> handler) { onDelivery_ = std::move(handler); }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void drawTabs();

    cells::Watcher* watcher_;
    QScrollArea* scroll_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    cells::Subscription feed_;
    ApiToolList shown_;
    std::map<std::int64_t, ApiToolHeader*> headers_;
    std::function<void()> onDelivery_;
    bool dark_ = true;
    std::int64_t selected_ = 0;
};
