#include "src/app/navigation/tool_view.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_screens.h"

#include <QResizeEvent>

ToolView::ToolView(QWidget* parent) : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); }))
{
    setAutoFillBackground(false);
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
    screen_->setGeometry(rect());
    // Before the window is shown (the start screen) the screen is shown with it, laid out once at its real size.
    if (isVisible()) screen_->show();
}

void ToolView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (screen_) screen_->setGeometry(rect());
}
