#include "src/container_studio/screens/value_input.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/slider_tile.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

namespace {

struct Field {
    const char* label;
    double minimum;
    double maximum;
    double ContainerStudioState::*member;
    std::optional<double> ContainerStudioState::Changes::*change;
};

constexpr Field fields[ValueInput::tileCount] = {
    {"Height", 20, 200, &ContainerStudioState::height, &ContainerStudioState::Changes::height},
    {"Width", 20, 200, &ContainerStudioState::width, &ContainerStudioState::Changes::width},
    {"Border Radius", 0, 100, &ContainerStudioState::borderRadius, &ContainerStudioState::Changes::borderRadius},
    {"Shadow Blur Radius", 0, 50, &ContainerStudioState::blurRadius, &ContainerStudioState::Changes::blurRadius},
    {"Shadow Spread Radius", 0, 50, &ContainerStudioState::spreadRadius, &ContainerStudioState::Changes::spreadRadius},
    {"Shadow X Offset", -50, 50, &ContainerStudioState::offsetX, &ContainerStudioState::Changes::offsetX},
    {"Shadow Y Offset", -50, 50, &ContainerStudioState::offsetY, &ContainerStudioState::Changes::offsetY},
};

// A thin overlay-like bar as on Material desktops, instead of the platform's boxed one that clashes with the tint.
QString scrollBarStyle(bool dark)
{
    const char* thumb = dark ? "rgba(255, 255, 255, 90)" : "rgba(0, 0, 0, 70)";
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 2px 2px 0; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(QLatin1String(thumb));
}

}  // namespace

ValueInput::ValueInput(QWidget* parent)
    : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); })), scroll_(new QScrollArea(this))
{
    scroll_->setFrameShape(QFrame::NoFrame);
    // The sliders take the keyboard focus themselves; the list around them is no tab stop.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAccessibleName(QStringLiteral("Values"));
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 20, 0, 0);
    list->setSpacing(0);

    auto& container = watcher_->container();
    const ContainerStudioState& state = container.read(containerStateProvider);
    for (int i = 0; i < tileCount; ++i) {
        const Field& field = fields[i];
        const auto change = field.change;
        // Replaces the record with only this field changed, to the exact value the slider delivers.
        auto write = [&container, change](double value) {
            container.update(containerStateProvider, [change, value](const ContainerStudioState& old) {
                ContainerStudioState::Changes changes;
                changes.*change = value;
                return old.copyWith(changes);
            });
        };
        tiles_[i] = new SliderTile(QString::fromLatin1(field.label), field.minimum, field.maximum, state.*field.member,
                                   std::move(write), content);
        list->addWidget(tiles_[i]);
    }
    list->addStretch(1);
    scroll_->setWidget(content);
    // setWidget turns the fill on; the tint painted behind the list must show through.
    content->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    redraw();
}

void ValueInput::redraw()
{
    const ContainerStudioState& state = watcher_->watch(containerStateProvider);
    for (int i = 0; i < tileCount; ++i) tiles_[i]->setValue(state.*fields[i].member);
    const bool dark = watcher_->watch(themeStateProvider);
    if (dark != dark_ || scroll_->verticalScrollBar()->styleSheet().isEmpty()) {
        dark_ = dark;
        scroll_->verticalScrollBar()->setStyleSheet(scrollBarStyle(dark));
        update();
    }
}

void ValueInput::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, dark_ ? 100 : 5));
}
