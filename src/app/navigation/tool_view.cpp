#include "src/app/navigation/tool_view.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_screens.h"

#include <QResizeEvent>

namespace {
constexpr int aboutIndex = 4;
using Factory = QWidget* (*)(QWidget*);
constexpr Factory factories[] = {createApiToolWindow, createDataClassGeneratorTool, createContainerBuilder,
                                 createSettingsView, createAboutView};
}  // namespace

ToolView::ToolView(QWidget* parent) : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); }))
{
    setAutoFillBackground(false);
    redraw();
}

void ToolView::redraw()
{
    int index = watcher_->watch(optionIndexProvider);
    // No selection shows the About screen, so selecting "About" afterwards keeps the same screen.
    if (index < 0 || index > aboutIndex) index = aboutIndex;
    if (index == screenIndex_) return;
    if (screen_) {
        screen_->hide();
        delete screen_;
        screen_ = nullptr;
    }
    screenIndex_ = index;
    screen_ = factories[index](this);
    screen_->setGeometry(rect());
    screen_->show();
}

void ToolView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (screen_) screen_->setGeometry(rect());
}
