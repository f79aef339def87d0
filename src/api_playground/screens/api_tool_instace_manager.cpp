#include "src/api_playground/screens/api_tool_instace_manager.h"
#include "src/widgets/palette.h"

#include "platform/cells/watcher.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/screens/api_tool_header.h"
#include "src/api_playground/screens/api_tool_tabs.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <set>

namespace {
constexpr int bandHeight = 35;
constexpr QRgb ruleGrey = colors::grey;

// The row of tabs draws the band's bottom rule, so the tabs can cover it: the selected one does, and
// reads as joined to the editor below.
class TabRow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(ruleGrey));
    }
};
}  // namespace

ApiToolInstaceManager::ApiToolInstaceManager(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      scroll_(new QScrollArea(this)),
      row_(new TabRow),
      rowLayout_(new QHBoxLayout(row_))
{
    setFixedHeight(bandHeight);
    setAccessibleName(QStringLiteral("Request tabs"));
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    rowLayout_->addStretch(1);
    // One style sheet for every close icon of the strip, rather than one per tab.
    row_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 1px; }"
                                       "QToolButton:focus { border: 1px solid %1; }")
                            .arg(colors::css(colors::blue)));
    scroll_->setWidget(row_);
    // QScrollArea turns background filling on for its widget; the band shows the page behind it instead.
    row_->setAutoFillBackground(false);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    // Without a scroll bar in the thin band, the wheel scrolls the tabs sideways.
    scroll_->viewport()->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    redraw();
    // One subscription for the strip's life: drawings do not subscribe again.
    feed_ = watcher_->container().read(localDbProvider)->listenApiInstances(this, [this](const ApiToolList& records) {
        const bool sameTabs = std::equal(records.begin(), records.end(), shown_.begin(), shown_.end(),
                                         [](const ApiTool& a, const ApiTool& b) {
                                             return a.id() == b.id() && a.type() == b.type() && a.title() == b.title();
                                         });
        shown_ = records;
        // A body saved while typing changes nothing the strip shows.
        if (!sameTabs) drawTabs();
        if (onDelivery_) onDelivery_();
    });
}

QSize ApiToolInstaceManager::sizeHint() const { return {QWidget::sizeHint().width(), bandHeight}; }

ApiToolHeader* ApiToolInstaceManager::headerFor(std::int64_t id) const
{
    const auto it = headers_.find(id);
    return it == headers_.end() ? nullptr : it->second;
}

void ApiToolInstaceManager::onHeaderTapped(std::int64_t id) { api_tool_tabs::select(watcher_->container(), id); }

void ApiToolInstaceManager::onCloseTapped(std::int64_t id, ApiToolList& shown)
{
    api_tool_tabs::close(watcher_->container(), id, shown);
}

void ApiToolInstaceManager::redraw()
{
    console::printLine(std::string_view("Instance manager built!"));
    dark_ = watcher_->watch(themeStateProvider);
    selected_ = watcher_->watch(selectedApiToolIdProvider);
    drawTabs();
}

void ApiToolInstaceManager::drawTabs()
{
    const bool focusInStrip = row_->isAncestorOf(QApplication::focusWidget());
    std::set<std::int64_t> live;
    for (const ApiTool& record : shown_) live.insert(record.id().value_or(0));
    for (auto it = headers_.begin(); it != headers_.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        it->second->hide();
        it->second->deleteLater();
        it = headers_.erase(it);
    }

    // Tabs keep their widgets across deliveries, so a focused tab stays focused.
    while (rowLayout_->count() > 0) delete rowLayout_->takeAt(0);
    for (const ApiTool& record : shown_) {
        const std::int64_t id = record.id().value_or(0);
        ApiToolHeader*& header = headers_[id];
        if (!header) {
            header = new ApiToolHeader(
                id, [this](std::int64_t tapped) { onHeaderTapped(tapped); },
                [this](std::int64_t closed) { onCloseTapped(closed, shown_); }, row_);
        }
        header->showRecord(request_type::label(record.type()), record.title(), dark_, id == selected_);
        rowLayout_->addWidget(header);
        header->show();
    }
    rowLayout_->addStretch(1);

    if (ApiToolHeader* selected = headerFor(selected_)) {
        if (focusInStrip && !row_->isAncestorOf(QApplication::focusWidget())) selected->setFocus(Qt::OtherFocusReason);
        row_->adjustSize();
        scroll_->ensureWidgetVisible(selected, 0, 0);
    }
    update();
}

bool ApiToolInstaceManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = scroll_->horizontalScrollBar();
        bar->setValue(bar->value() - step / 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
