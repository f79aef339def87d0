/*
 * Lays out the request tabs as one widget per record and turns gestures on them into calls to
 * api_tool_tabs. Two inputs lead to drawTabs: the theme and selection cells, watched through
 * redraw, and the store's feed, which fills shown_. drawTabs matches headers_ to shown_ by id, so
 * a tab's widget outlives changes of order, title or selection. Gestures write to the cells and
 * the store rather than to the widgets, and the strip follows when these report back. The one list
 * shared both ways is shown_, which closing a tab edits in place.
 */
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
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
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
    // Children are painted after their parent, which is what lets a tab cover the line. In a row
    // 35 high the line is the pixel row at y = 34.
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
      rowLayout_(new QHBoxLayout(row_)),
      allTabs_(new QToolButton(this))
{
    setFixedHeight(bandHeight);
    setAccessibleName(QStringLiteral("Request tabs"));
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    // The stretch takes up the spare width and keeps the tabs at the left; drawTabs removes it
    // with the other items and puts it back last.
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
    layout->setSpacing(0);
    layout->addWidget(scroll_);
    layout->addWidget(allTabs_);
    allTabs_->setText(QStringLiteral("All tabs"));
    allTabs_->setAccessibleName(QStringLiteral("All tabs"));
    allTabs_->setToolTip(QStringLiteral("All tabs: choose one of the tabs that do not fit"));
    allTabs_->setPopupMode(QToolButton::InstantPopup);
    allTabs_->setFocusPolicy(Qt::StrongFocus);
    allTabs_->setAutoRaise(true);
    auto* allMenu = new QMenu(allTabs_);
    allTabs_->setMenu(allMenu);
    connect(allMenu, &QMenu::aboutToShow, this, [this] { fillAllTabsMenu(); });
    allTabs_->hide();
    // Tabs are dragged onto the row to move them.
    row_->setAcceptDrops(true);
    row_->installEventFilter(this);
    // Sets dark_ and selected_ before the first delivery needs them; shown_ is still empty, so no
    // tab is made yet.
    redraw();
    // One subscription for the strip's life: drawings do not subscribe again.
    feed_ = watcher_->container().read(localDbProvider)->listenApiInstances(this, [this](const ApiToolList& records) {
        // With both ends given, lists of different length compare unequal, and the order counts
        // too: a record added, dropped or moved relative to shown_ leads to a redraw, as does a
        // new method or title.
        const bool sameTabs = std::equal(records.begin(), records.end(), shown_.begin(), shown_.end(),
                                         [](const ApiTool& a, const ApiTool& b) {
                                             return a.id() == b.id() && a.type() == b.type() && a.title() == b.title();
                                         });
        // Taken over even when the tabs look the same, since shownRecords also hands out the
        // bodies and addresses.
        shown_ = records;
        // A body saved while typing changes nothing the strip shows.
        if (!sameTabs) drawTabs();
        if (onDelivery_) onDelivery_();
    });
}

QSize ApiToolInstaceManager::sizeHint() const { return {QWidget::sizeHint().width(), bandHeight}; }

// Null when the strip has no tab for the id, for example for -1, the selection left after the last
// tab is closed.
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

// Keeps copies of the two watched values, so a delivery from the feed can call drawTabs directly
// with the current theme and selection.
void ApiToolInstaceManager::redraw()
{
    console::printLine(std::string_view("Instance manager built!"));
    dark_ = watcher_->watch(themeStateProvider);
    selected_ = watcher_->watch(selectedApiToolIdProvider);
    drawTabs();
}

void ApiToolInstaceManager::drawTabs()
{
    // Asked before any tab is hidden, because hiding the focused widget moves the focus away and
    // the answer would be lost.
    const bool focusInStrip = row_->isAncestorOf(QApplication::focusWidget());
    std::set<std::int64_t> live;
    for (const ApiTool& record : shown_) live.insert(record.id().value_or(0));
    for (auto it = headers_.begin(); it != headers_.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, as this can run from inside the tab's own close
        // callback; hiding takes the tab off the screen at once.
        it->second->hide();
        it->second->deleteLater();
        it = headers_.erase(it);
    }

    // Tabs keep their widgets across deliveries, so a focused tab stays focused.
    while (rowLayout_->count() > 0) delete rowLayout_->takeAt(0);
    // Emptying the layout deleted its items, not the tabs. Adding each tab again in the order of
    // shown_ is what moves it to a new place.
    for (const ApiTool& record : shown_) {
        const std::int64_t id = record.id().value_or(0);
        ApiToolHeader*& header = headers_[id];
        if (!header) {
            header = new ApiToolHeader(
                id, [this](std::int64_t tapped) { onHeaderTapped(tapped); },
                [this](std::int64_t closed) { onCloseTapped(closed, shown_); }, row_);
            header->setHandlers({.rename =
                                     [this](std::int64_t renamed, const QString& title) {
                                         api_tool_tabs::rename(watcher_->container(), renamed, title);
                                     },
                                 .menu = [this](std::int64_t at, const QPoint& pos) { showTabMenu(at, pos); },
                                 .moveBy = [this](std::int64_t moved, int step) { moveBy(moved, step); }});
        }
        header->showRecord(request_type::label(record.type()), record.title(), dark_, id == selected_);
        rowLayout_->addWidget(header);
        header->show();
    }
    rowLayout_->addStretch(1);

    if (ApiToolHeader* selected = headerFor(selected_)) {
        // If the focused tab was closed, the selected one takes the focus, so the keyboard stays
        // in the strip. Focus held elsewhere is not taken.
        if (focusInStrip && !row_->isAncestorOf(QApplication::focusWidget())) selected->setFocus(Qt::OtherFocusReason);
        // A new tab has no settled geometry yet; the row is sized first so that scrolling works
        // from its new width.
        row_->adjustSize();
        scroll_->ensureWidgetVisible(selected, 0, 0);
    }
    updateOverflow();
    update();
}

void ApiToolInstaceManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateOverflow();
}

// Adds up the widths the tabs ask for. Four tabs of 110 need 440, so a strip 400 wide shows the
// button; three need 330 and it hides.
void ApiToolInstaceManager::updateOverflow()
{
    int needed = 0;
    for (const auto& [id, header] : headers_) needed += header->sizeHint().width();
    // Measured against the whole strip, so showing the menu button never changes the answer.
    allTabs_->setVisible(needed > width());
}

void ApiToolInstaceManager::fillAllTabsMenu()
{
    QMenu* menu = allTabs_->menu();
    menu->clear();
    for (const ApiTool& record : shown_) {
        const std::int64_t id = record.id().value_or(0);
        QAction* action =
            menu->addAction(QStringLiteral("%1  %2").arg(request_type::label(record.type()), record.title()));
        action->setCheckable(true);
        action->setChecked(id == selected_);
        connect(action, &QAction::triggered, this, [this, id] { onHeaderTapped(id); });
    }
}

std::vector<std::int64_t> ApiToolInstaceManager::shownIds() const
{
    std::vector<std::int64_t> ids;
    for (const ApiTool& record : shown_) ids.push_back(record.id().value_or(0));
    return ids;
}

void ApiToolInstaceManager::selectNext(int step)
{
    if (shown_.empty()) return;
    const std::vector<std::int64_t> ids = shownIds();
    const auto at = std::find(ids.begin(), ids.end(), watcher_->container().read(selectedApiToolIdProvider));
    const std::ptrdiff_t n = std::ssize(ids);
    // With no selected tab in the strip, counting starts at the first, so step 1 goes to the
    // second.
    const std::ptrdiff_t from = at == ids.end() ? 0 : std::distance(ids.begin(), at);
    // C++ keeps the sign of a remainder, hence the added n: with 3 tabs, from 0 and step -1, -1 %
    // 3 is -1, plus 3 is 2, the last tab.
    onHeaderTapped(ids[std::size_t(((from + step) % n + n) % n)]);
}

void ApiToolInstaceManager::moveBy(std::int64_t id, int step)
{
    const std::vector<std::int64_t> ids = shownIds();
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) return;
    const std::ptrdiff_t to = std::distance(ids.begin(), at) + step;
    // Unlike selectNext, a move stops at the ends: the last of 3 tabs with step 1 would go to 3,
    // so nothing happens.
    if (to < 0 || to >= std::ssize(ids)) return;
    api_tool_tabs::move(watcher_->container(), id, int(to), ids);
}

// Runs the menu to its end before acting. exec spins its own event loop, so deliveries can change
// the tabs meanwhile; the actions therefore go by id and look the tab up afresh.
void ApiToolInstaceManager::showTabMenu(std::int64_t id, const QPoint& globalPos)
{
    cells::Container& container = watcher_->container();
    QMenu menu(this);
    menu.setAccessibleName(QStringLiteral("Tab menu"));
    QAction* rename = menu.addAction(QStringLiteral("Rename"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    QAction* copy = menu.addAction(QStringLiteral("Duplicate"));
    menu.addSeparator();
    QAction* left = menu.addAction(QStringLiteral("Move left"));
    left->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left));
    QAction* right = menu.addAction(QStringLiteral("Move right"));
    right->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right));
    const std::vector<std::int64_t> ids = shownIds();
    left->setEnabled(!ids.empty() && ids.front() != id);
    right->setEnabled(!ids.empty() && ids.back() != id);
    menu.addSeparator();
    QAction* close = menu.addAction(QStringLiteral("Close"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction* others = menu.addAction(QStringLiteral("Close others"));
    others->setEnabled(ids.size() > 1);
    QAction* reopen = menu.addAction(QStringLiteral("Reopen closed tab"));
    reopen->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    QAction* chosen = menu.exec(globalPos);
    if (!chosen) return;
    if (chosen == rename) {
        if (ApiToolHeader* header = headerFor(id)) header->startRename();
    } else if (chosen == copy) {
        api_tool_tabs::duplicate(container, id);
    } else if (chosen == left || chosen == right) {
        moveBy(id, chosen == left ? -1 : 1);
    } else if (chosen == close) {
        onCloseTapped(id, shown_);
    } else if (chosen == others) {
        api_tool_tabs::closeOthers(container, id, shown_);
    } else if (chosen == reopen) {
        api_tool_tabs::reopenLast(container);
    }
}

bool ApiToolInstaceManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == row_) {
        const auto type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasFormat(QLatin1String(ApiToolHeader::dragMimeType))) {
                // Both enter and move must be accepted, or Qt delivers no drop to the row.
                drag->acceptProposedAction();
                return true;
            }
        } else if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            bool ok = false;
            const std::int64_t id = drop->mimeData()->data(QLatin1String(ApiToolHeader::dragMimeType)).toLongLong(&ok);
            // Data that is missing or not a number leaves the event unhandled.
            if (!ok) return false;
            // The place is the number of other tabs whose middle lies left of the drop point.
            const int x = drop->position().toPoint().x();
            // The dragged tab is left out because move takes it from the order before inserting
            // it. With A, B, C each 100 wide, A dropped at x = 210 has passed B's middle (149) but
            // not C's (249): `to` is 1, giving B, A, C.
            int to = 0;
            for (const ApiTool& record : shown_) {
                const std::int64_t other = record.id().value_or(0);
                if (other == id) continue;
                if (ApiToolHeader* header = headerFor(other); header && header->geometry().center().x() < x) ++to;
            }
            drop->acceptProposedAction();
            api_tool_tabs::move(watcher_->container(), id, to, shownIds());
            return true;
        }
    }
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = scroll_->horizontalScrollBar();
        // A usual notch of 120 moves the strip by 60; turning up is positive and goes left. The
        // bar keeps its value within its range.
        bar->setValue(bar->value() - step / 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
