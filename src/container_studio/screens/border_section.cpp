/*
 * Keeps a checkbox, a width slider and a colour button in step with the border in the shared box
 * state. A change in a control goes through updateBorder into the provider, and redraw carries the
 * provider's values back into the controls.
 */
#include "src/container_studio/screens/border_section.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/color_button.h"
#include "src/container_studio/screens/control_look.h"
#include "src/container_studio/screens/slider_tile.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// Applies change to a copy of the border taken from the state that update passes in, so the
// border's other fields and the rest of the box keep their values.
template <typename Change>
void updateBorder(cells::Container& container, Change change)
{
    container.update(containerStateProvider, [&change](const ContainerStudioState& old) {
        ContainerBorder border = old.border;
        change(border);
        return old.copyWith({.border = border});
    });
}

}  // namespace

BorderSection::BorderSection(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      toggle_(new QCheckBox(QStringLiteral("Border"), this))
{
    // The lambdas below capture the container itself through this reference, so they outlast the
    // constructor but not the container.
    auto& container = watcher_->container();
    const ContainerBorder& border = container.read(containerStateProvider).border;
    width_ = new SliderTile(
        QStringLiteral("Border Width"), 0, maximumWidth, border.width,
        [&container](double v) { updateBorder(container, [v](ContainerBorder& b) { b.width = v; }); }, this);
    color_ = new ColorButton(
        QStringLiteral("Border Colour"), border.color,
        [&container](QRgb c) { updateBorder(container, [c](ContainerBorder& b) { b.color = c; }); }, this);
    toggle_->setAccessibleName(QStringLiteral("Border"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto* toggleRow = new QHBoxLayout;
    toggleRow->setContentsMargins(20, 0, 20, 0);
    toggleRow->addWidget(toggle_);
    column->addLayout(toggleRow);
    column->addWidget(width_);
    column->addWidget(color_);

    connect(toggle_, &QCheckBox::toggled, this,
            [&container](bool on) { updateBorder(container, [on](ContainerBorder& b) { b.enabled = on; }); });
    // Must come after width_ and color_ are created, since redraw uses both.
    redraw();
}

void BorderSection::redraw()
{
    const ContainerBorder& border = watcher_->watch(containerStateProvider).border;
    {
        // setChecked emits toggled when the state changes, which would write the border to the
        // provider again from within redraw.
        const QSignalBlocker quiet(toggle_);
        toggle_->setChecked(border.enabled);
    }
    width_->setValue(border.width);
    color_->setColor(border.color);
    // Switching the border off only disables these controls; its width and colour stay in the
    // record for the next time it is switched on.
    width_->setEnabled(border.enabled);
    color_->setEnabled(border.enabled);
    ControlLook::apply(toggle_, watcher_->watch(themeStateProvider));
}
