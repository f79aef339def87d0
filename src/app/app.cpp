/*
 * Lays out the main screen and keeps its background in step with the theme state. redraw() reads
 * that state through the watcher, which calls it again on a change; the first pass sets the colour
 * at once, and later ones start the animation, whose steps applyBackground() writes into the
 * palette.
 */
#include "src/app/app.h"

#include "platform/cells/watcher.h"
#include "src/app/app_header.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/navigator.h"
#include "src/app/navigation/tool_view.h"
#include "src/app/status_bar/status_bar.h"
#include "src/app/theme/theme.h"
#include "src/app/theme/theme_controller.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

App::App(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      blend_(new QVariantAnimation(this)),
      header_(new AppHeader(this)),
      navigator_(new ToolNavigator(this)),
      toolView_(new ToolView(this)),
      statusBar_(new StatusBar(this))
{
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(navigator_);
    middle->addWidget(toolView_, 1);
    column->addLayout(middle, 1);
    column->addWidget(statusBar_);

    blend_->setDuration(200);
    connect(blend_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { applyBackground(v.value<QColor>()); });

    // Comes before the first redraw(), so a theme state set here is drawn at once instead of
    // blended in.
    watcher_->container().read(themeControllerProvider)->initTheme();
    redraw();
}

QColor App::pageBackground() const { return palette().color(QPalette::Window); }

void App::applyBackground(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void App::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    const QColor target = AppTheme::forMode(dark).pageBackground;
    // The initial dark_ says nothing about what is on screen, so the first pass applies the colour
    // without comparing.
    if (firstDraw_) {
        firstDraw_ = false;
        dark_ = dark;
        applyBackground(target);
        return;
    }
    // A redraw without a change of mode must not restart a running blend.
    if (dark == dark_) return;
    dark_ = dark;
    blend_->stop();
    // Starts from the colour now shown, which may lie halfway through a stopped blend, so quick
    // switching causes no jump.
    blend_->setStartValue(pageBackground());
    blend_->setEndValue(target);
    blend_->start();
}
