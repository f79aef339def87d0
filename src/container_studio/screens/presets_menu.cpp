/*
 * Fills a button's menu with presets that act on the box's record. Each action gives apply a
 * function that makes the new record from the current one, and apply runs it in an update of the
 * global container.
 */
#include "src/container_studio/screens/presets_menu.h"

#include "platform/cells/container.h"
#include "src/container_studio/container_presets.h"
#include "src/container_studio/container_studio_provider.h"

#include <QMenu>

namespace {

// The button shows nothing of the record, so it needs no watcher and goes to the global container
// directly.
void apply(std::function<ContainerStudioState(const ContainerStudioState&)> preset)
{
    cells::Container::global().update(containerStateProvider, std::move(preset));
}

}  // namespace

PresetsMenu::PresetsMenu(QWidget* parent) : QToolButton(parent)
{
    setText(QStringLiteral("Presets"));
    setAccessibleName(QStringLiteral("Presets"));
    setToolTip(QStringLiteral("Material elevations, a neumorphic pair, or the starting box"));
    // A click, Space and a screen reader's press or show-menu action all open the menu (an instant popup
    // answers no accessible action).
    setPopupMode(QToolButton::DelayedPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::StrongFocus);

    auto* menu = new QMenu(this);
    menu->setAccessibleName(QStringLiteral("Presets"));
    for (int level : ContainerPresets::elevations) {
        QAction* action = menu->addAction(QStringLiteral("Elevation %1").arg(level));
        // The level is captured by value, as the loop variable is gone by the time the action is
        // triggered.
        connect(action, &QAction::triggered, this, [level] {
            apply([level](const ContainerStudioState& s) { return ContainerPresets::elevation(s, level); });
        });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Neumorphic")), &QAction::triggered, this,
            [] { apply([](const ContainerStudioState& s) { return ContainerPresets::neumorphic(s); }); });
    menu->addSeparator();
    // Unlike the other presets, this one ignores the current record.
    connect(menu->addAction(QStringLiteral("Reset")), &QAction::triggered, this,
            [] { apply([](const ContainerStudioState&) { return ContainerPresets::reset(); }); });
    setMenu(menu);
    // A delayed popup opens by itself only when the button is held down; this connection makes a
    // plain click open the menu too.
    connect(this, &QToolButton::clicked, this, &QToolButton::showMenu);
}

QList<QAction*> PresetsMenu::entries() const
{
    // The order is that of the constructor: the elevations, then Neumorphic, then Reset.
    QList<QAction*> list;
    for (QAction* a : menu()->actions())
        if (!a->isSeparator()) list << a;
    return list;
}
