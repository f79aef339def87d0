#include "src/container_studio/screens/container_builder.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/screens/container_code_field.h"
#include "src/container_studio/screens/container_visualiser.h"
#include "src/container_studio/screens/presets_menu.h"
#include "src/container_studio/screens/value_input.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QString>
#include <QVBoxLayout>

namespace {

void applyStyle(QLabel* label, const TextStyle& style)
{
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

// The screen's number and hex fields and its buttons, in the page's colours: outlined fields, buttons on a grey tint
// (as the other screens' controls), the focus shown in blue.
QString controlStyle(bool dark)
{
    const QString text = colors::css(dark ? colors::lightGrey : colors::nearBlack);
    return QStringLiteral(
               "QLineEdit { color: %1; background: transparent; border: 1px solid %2; border-radius: 4px;"
               " padding: 1px 6px; selection-background-color: %3; selection-color: white; }"
               "QLineEdit:focus { border-color: %3; }"
               "QPushButton, QToolButton { color: %1; background: %4; border: 1px solid transparent;"
               " border-radius: 4px; padding: 3px 12px; }"
               "QPushButton:hover, QToolButton:hover { background: %5; }"
               "QPushButton:pressed, QToolButton:pressed { background: %6; }"
               "QPushButton:focus, QToolButton:focus { border-color: %3; }"
               "QPushButton:disabled, QToolButton:disabled { color: %7; background: %8; }"
               "QPushButton[swatch=\"true\"] { padding: 0; }"
               // Room on the right for the menu's arrow, which sits apart from the label.
               "QToolButton[popupMode=\"0\"] { padding-right: 26px; }"
               "QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: center right;"
               " right: 8px; }")
        .arg(text, colors::css(colors::grey), colors::css(colors::blue),
             dark ? QStringLiteral("rgba(158, 158, 158, 90)") : QStringLiteral("rgba(158, 158, 158, 60)"),
             dark ? QStringLiteral("rgba(158, 158, 158, 130)") : QStringLiteral("rgba(158, 158, 158, 100)"),
             dark ? QStringLiteral("rgba(158, 158, 158, 160)") : QStringLiteral("rgba(158, 158, 158, 140)"),
             colors::css(dark ? colors::darkGrey : colors::grey), colors::css(colors::tabFill));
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
    row->addWidget(left, 1);
    row->addWidget(right, 1);

    subHeadings_ = {new QLabel(QStringLiteral("Preview"), left), new QLabel(QStringLiteral("Values"), left),
                    new QLabel(QStringLiteral("Code"), right)};
    visualiser_ = new ContainerVisualiser(left);
    valueInput_ = new ValueInput(left);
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
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, codeField_, &ContainerCodeField::copy);

    redraw();
}

void ContainerBuilder::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    applyStyle(title_, AppTheme::toolHeadingStyle(dark));
    for (QLabel* heading : subHeadings_) applyStyle(heading, AppTheme::subHeadingStyle(dark));
    if (styledDark_ != int(dark)) {
        styledDark_ = int(dark);
        setStyleSheet(controlStyle(dark));
    }
}
