/*
 * Shows the record's shadows as lines of text and turns the buttons into edits of that list. An
 * edit copies the shadows from the record, changes the copy and gives it to write together with
 * the line to select next; redraw then updates the lines from the record. The selection is kept
 * here in selected_ and is not part of the record, so onSelected_ has to tell the owner when other
 * values are to be shown.
 */
#include "src/container_studio/screens/shadow_list.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/color_button.h"
#include "src/container_studio/screens/control_look.h"
#include "src/container_studio/screens/number_field.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The longer name also serves as the tooltip, since a caption such as "Up" does not say what
// moves.
QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAccessibleName(name);
    b->setToolTip(name);
    return b;
}

}  // namespace

ShadowList::ShadowList(std::function<void(int)> onSelected, QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      onSelected_(std::move(onSelected)),
      list_(new QListWidget(this)),
      add_(button(QStringLiteral("Add"), QStringLiteral("Add shadow"), this)),
      remove_(button(QStringLiteral("Remove"), QStringLiteral("Remove shadow"), this)),
      up_(button(QStringLiteral("Up"), QStringLiteral("Move shadow up"), this)),
      down_(button(QStringLiteral("Down"), QStringLiteral("Move shadow down"), this))
{
    list_->setAccessibleName(QStringLiteral("Shadows"));
    list_->setAccessibleDescription(QStringLiteral("The shadow picked here is the one the shadow controls edit"));
    list_->setFixedHeight(76);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {add_, remove_, up_, down_}) buttons->addWidget(b);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 4);
    column->addWidget(list_);
    column->addLayout(buttons);

    // The row is -1 when the list has no current line. selected_ is set before redraw, which puts
    // the list's current row and the Up and Down states back to it, and the owner is told last,
    // when the list is up to date.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row == selected_) return;
        selected_ = row;
        redraw();
        if (onSelected_) onSelected_(row);
    });
    connect(add_, &QPushButton::clicked, this, [this] { addShadow(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeShadow(); });
    connect(up_, &QPushButton::clicked, this, [this] { moveShadow(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveShadow(1); });
    redraw();
}

QString ShadowList::describe(int index, const ContainerShadow& shadow)
{
    const auto n = [](double v) { return NumberField::display(v, 2); };
    // The first arg call fills %1 with the line number, counted from 1; the second fills the other
    // five places in one pass, so inserted text is not searched for markers again.
    return QStringLiteral("%1. %2  offset %3, %4  blur %5  spread %6")
        .arg(index + 1)
        .arg(ColorButton::hex(shadow.color), n(shadow.offsetX), n(shadow.offsetY), n(shadow.blurRadius),
             n(shadow.spreadRadius));
}

// Clamps to the lines of the last redraw. Moving the list's current row normally does all the work
// through the handler in the constructor; the second check covers the case where the list is
// already on that row but selected_ is not.
void ShadowList::select(int index)
{
    index = std::clamp(index, 0, count_ - 1);
    if (list_->currentRow() != index) list_->setCurrentRow(index);  // reports through currentRowChanged
    if (selected_ != index) {
        selected_ = index;
        if (onSelected_) onSelected_(index);
    }
}

void ShadowList::write(std::vector<ContainerShadow> shadows, int select)
{
    // Set before the update, so that a redraw caused by it already works with the new selection.
    // The inner max keeps the upper bound at 0 for an empty list.
    selected_ = std::clamp(select, 0, std::max(0, int(shadows.size()) - 1));
    watcher_->container().update(containerStateProvider,
                                 [&shadows](const ContainerStudioState& old) { return old.withShadows(shadows); });
    // Reported after the update, so the owner reads the new record, and even if the index is the
    // same, because another shadow may now stand there.
    if (onSelected_) onSelected_(selected_);
}

void ShadowList::addShadow()
{
    std::vector<ContainerShadow> shadows = watcher_->container().read(containerStateProvider).shadows();
    // A new shadow that shows at once, so the user sees what was added.
    shadows.push_back(ContainerShadow{.blurRadius = 8, .offsetY = 4, .color = 0x42000000});
    const int last = int(shadows.size()) - 1;
    write(std::move(shadows), last);
}

void ShadowList::removeShadow()
{
    std::vector<ContainerShadow> shadows = watcher_->container().read(containerStateProvider).shadows();
    // Keeps the last shadow, even when the call does not come from the button.
    if (shadows.size() <= 1) return;
    const int at = std::clamp(selected_, 0, int(shadows.size()) - 1);
    shadows.erase(shadows.begin() + at);
    // The same index now means the shadow that followed the removed one. If the last of three was
    // removed, write clamps 2 to 1 and the new last one is selected.
    write(std::move(shadows), at);
}

// Swaps the selected shadow with the one that many places away and selects it at its new place. A
// step past either end changes nothing and writes nothing.
void ShadowList::moveShadow(int by)
{
    std::vector<ContainerShadow> shadows = watcher_->container().read(containerStateProvider).shadows();
    const int from = std::clamp(selected_, 0, int(shadows.size()) - 1);
    const int to = from + by;
    if (to < 0 || to >= int(shadows.size())) return;
    std::swap(shadows[std::size_t(from)], shadows[std::size_t(to)]);
    write(std::move(shadows), to);
}

// Reuses the lines it has, cutting or adding at the end and resetting only texts that differ. The
// selection is clamped first, as a change from elsewhere may have left fewer shadows.
void ShadowList::redraw()
{
    const ContainerStudioState& state = watcher_->watch(containerStateProvider);
    count_ = state.shadowCount();
    selected_ = std::clamp(selected_, 0, count_ - 1);
    // Removing lines and setting the current row would emit currentRowChanged, whose handler
    // changes selected_ and calls redraw again.
    const QSignalBlocker quiet(list_);
    while (list_->count() > count_) delete list_->takeItem(list_->count() - 1);
    for (int i = 0; i < count_; ++i) {
        const QString text = describe(i, state.shadow(i));
        if (i < list_->count()) {
            if (list_->item(i)->text() != text) list_->item(i)->setText(text);
        } else {
            list_->addItem(text);
        }
    }
    list_->setCurrentRow(selected_);
    remove_->setEnabled(count_ > 1);
    up_->setEnabled(selected_ > 0);
    down_->setEnabled(selected_ < count_ - 1);
    ControlLook::apply({list_, add_, remove_, up_, down_}, watcher_->watch(themeStateProvider));
}
