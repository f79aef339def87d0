#include "src/app/navigation/tool_view.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_screens.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

ToolView::ToolView(QWidget* parent) : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); }))
{
    setAutoFillBackground(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { bringIntoSight(now); });
    redraw();
}

void ToolView::redraw()
{
    int index = watcher_->watch(optionIndexProvider);
    if (index < 0 || index >= int(toolScreens.size())) index = startScreenIndex;
    if (index == screenIndex_) return;
    if (screen_) {
        screen_->hide();
        delete screen_;
        screen_ = nullptr;
    }
    screenIndex_ = index;
    screen_ = toolScreens[std::size_t(index)].create(this);
    if (scrollBar_) scrollBar_->setValue(0);
    placeScreen();
    // Before the window is shown (the start screen) the screen is shown with it, laid out once at its real size.
    if (isVisible()) screen_->show();
}

void ToolView::placeScreen()
{
    if (!screen_) return;
    const int least = std::max(screen_->minimumSizeHint().height(), screen_->minimumHeight());
    if (least <= height()) {
        if (scrollBar_) scrollBar_->hide();
        screen_->setGeometry(rect());
        return;
    }
    if (!scrollBar_) {
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        scrollBar_->setAccessibleName(QStringLiteral("Scroll the tool"));
        scrollBar_->setSingleStep(20);
        connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { placeScreen(); });
    }
    const int barWidth = scrollBar_->sizeHint().width();
    {
        const QSignalBlocker quiet(scrollBar_);
        scrollBar_->setRange(0, least - height());
        scrollBar_->setPageStep(height());
    }
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    scrollBar_->show();
    scrollBar_->raise();
    screen_->setGeometry(0, -scrollBar_->value(), width() - barWidth, least);
}

void ToolView::bringIntoSight(QWidget* widget)
{
    if (!widget || !screen_ || !scrollBar_ || !scrollBar_->isVisible() || !screen_->isAncestorOf(widget)) return;
    const QRect shown(widget->mapTo(this, QPoint(0, 0)), widget->size());
    if (shown.top() < 0)
        scrollBar_->setValue(scrollBar_->value() + shown.top());
    else if (shown.bottom() >= height())
        scrollBar_->setValue(scrollBar_->value() + std::min(shown.bottom() - height() + 1, shown.top()));
}

void ToolView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeScreen();
}

void ToolView::wheelEvent(QWheelEvent* event)
{
    // What the screen's own parts did not take scrolls the screen, when it does not fit.
    if (scrollBar_ && scrollBar_->isVisible()) {
        QCoreApplication::sendEvent(scrollBar_, event);
        return;
    }
    QWidget::wheelEvent(event);
}

bool ToolView::event(QEvent* event)
{
    // The screen's least height changed (a part shown, hidden or filled in): the screen asks the view, which has
    // no layout of its own, to place it anew.
    if (event->type() == QEvent::LayoutRequest) placeScreen();
    return QWidget::event(event);
}
