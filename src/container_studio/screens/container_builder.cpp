/*
 * Builds the whole screen once, in the constructor, and afterwards only restyles it. The preview,
 * value controls and code panel are created and placed here but are handed no data; the one link
 * made between screen and area is the copy shortcut. redraw sets the fonts and colours of the
 * title and headings and the look of the presets menu from the dark-mode flag.
 */
#include "src/container_studio/screens/container_builder.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/screens/container_code_field.h"
#include "src/container_studio/screens/container_visualiser.h"
#include "src/container_studio/screens/control_look.h"
#include "src/container_studio/screens/presets_menu.h"
#include "src/container_studio/screens/value_input.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

void applyStyle(QLabel* label, const TextStyle& style)
{
    // The new font is derived from the label's present one, and the palette is changed in a copy,
    // so only the text colour differs in it.
    label->setFont(style.font(label->font()));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, style.color);
    label->setPalette(p);
}

// A column that takes an equal share of the row whatever its contents would like.
QWidget* makeColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return column;
}

}  // namespace

ContainerBuilder::ContainerBuilder(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      title_(new QLabel(QStringLiteral("Container Studio"), this)),
      visualiser_(nullptr),
      valueInput_(nullptr),
      codeField_(nullptr)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(20, 20, 20, 20);
    page->setSpacing(0);
    page->addWidget(title_);

    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    page->addLayout(row, 1);

    QWidget* left = makeColumn(this);
    QWidget* right = makeColumn(this);
    // With both columns ignoring their width hints, equal stretch halves what margins and gap
    // leave: a screen 1000 wide gives 1000 - 40 - 20 = 940, so 470 each.
    row->addWidget(left, 1);
    row->addWidget(right, 1);

    subHeadings_ = {new QLabel(QStringLiteral("Preview"), left), new QLabel(QStringLiteral("Values"), left),
                    new QLabel(QStringLiteral("Code"), right)};
    visualiser_ = new ContainerVisualiser(left);
    valueInput_ = new ValueInput(left);
    // The preview ignores its size hints as well, so the equal stretch below, not the controls'
    // preferred height, divides the column between the two.
    valueInput_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    codeField_ = new ContainerCodeField(right);

    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(subHeadings_[0]);
    leftColumn->addWidget(visualiser_, 1);
    leftColumn->addSpacing(10);
    presets_ = new PresetsMenu(left);
    auto* valuesHeading = new QHBoxLayout;
    valuesHeading->setContentsMargins(0, 0, 0, 0);
    valuesHeading->addWidget(subHeadings_[1]);
    valuesHeading->addStretch(1);
    valuesHeading->addWidget(presets_);
    leftColumn->addLayout(valuesHeading);
    leftColumn->addWidget(valueInput_, 1);

    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    rightColumn->addWidget(subHeadings_[2]);
    rightColumn->addWidget(codeField_, 1);

    // Copies from anywhere on the screen; Ctrl+C alone belongs to whatever text field has the focus.
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    // The shortcut works while the focus is on this screen or a widget inside it, not anywhere in
    // the window.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, codeField_, &ContainerCodeField::copy);

    // Comes last because redraw uses the headings and presets_, which must exist by then; it also
    // gives the labels their first style.
    redraw();
}

void ContainerBuilder::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    applyStyle(title_, AppTheme::toolHeadingStyle(dark));
    for (QLabel* heading : subHeadings_) applyStyle(heading, AppTheme::subHeadingStyle(dark));
    ControlLook::apply(presets_, dark);
}
