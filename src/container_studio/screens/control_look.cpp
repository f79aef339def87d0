/*
 * Gives a set of controls one dark or light look. Check boxes are coloured through their palette,
 * other controls passed to apply through a shared style sheet, and labels through applyLabels,
 * which touches only their text colour. Both entry points can be called on every redraw: apply
 * remembers the mode in a property on the control, while applyLabels compares the label's present
 * colours, and each skips what already matches.
 */
#include "src/container_studio/screens/control_look.h"

#include "src/app/theme/theme.h"
#include "src/widgets/palette.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

// The mode a control was last given, so that a redraw for another reason costs nothing.
constexpr char lookProperty[] = "controlLookDark";

// Fills one template with the colours of a mode. Buttons and combo boxes carry a transparent
// border of 1 px, so that focus only colours it and the contents don't shift. The padding-right
// rule for QToolButton must stay below the shared button rule, since of two equally specific rules
// the later one wins.
QString makeStyleSheet(bool dark)
{
    const QString text = colors::css(dark ? colors::lightGrey : colors::nearBlack);
    const QString frame = colors::css(colors::grey);
    const QString blue = colors::css(colors::blue);
    const QString popup = colors::css(dark ? colors::darkSurface : colors::white);
    // 97 of 255 is 38 %, the same opacity that applyLabels gives a disabled label.
    const QString disabledText = dark ? QStringLiteral("rgba(224, 224, 224, 97)") : QStringLiteral("rgba(0, 0, 0, 97)");
    // The three button shades share one grey and grow more opaque from rest to hover to pressed:
    // 90, 130, 160 in dark mode and 60, 100, 140 in light mode.
    const QString tint = dark ? QStringLiteral("rgba(158, 158, 158, 90)") : QStringLiteral("rgba(158, 158, 158, 60)");
    const QString hover =
        dark ? QStringLiteral("rgba(158, 158, 158, 130)") : QStringLiteral("rgba(158, 158, 158, 100)");
    const QString pressed =
        dark ? QStringLiteral("rgba(158, 158, 158, 160)") : QStringLiteral("rgba(158, 158, 158, 140)");
    const QString thumb = dark ? QStringLiteral("rgba(255, 255, 255, 90)") : QStringLiteral("rgba(0, 0, 0, 70)");
    // All ten values go in with a single arg call, which hands them to the markers in ascending
    // order of number. Each number from 1 to 10 must therefore stay in use: if the last %4 went,
    // the popup colour would land in %5 and everything after it would shift.
    return QStringLiteral(
               "QLineEdit { color: %1; background: transparent; border: 1px solid %2; border-radius: 4px;"
               " padding: 1px 6px; selection-background-color: %3; selection-color: white; }"
               "QLineEdit:focus { border-color: %3; }"
               "QLineEdit:disabled { color: %5; border-color: %9; }"
               "QPushButton, QToolButton { color: %1; background: %6; border: 1px solid transparent;"
               " border-radius: 4px; padding: 3px 12px; }"
               "QPushButton:hover, QToolButton:hover { background: %7; }"
               "QPushButton:pressed, QToolButton:pressed { background: %8; }"
               "QPushButton:focus, QToolButton:focus { border-color: %3; }"
               "QPushButton:disabled, QToolButton:disabled { color: %5; background: rgba(158, 158, 158, 51); }"
               // The colour swatch is all colour: no room around its picture.
               "QPushButton[swatch=\"true\"] { padding: 0; }"
               // Room on the right of the Presets button for the menu's arrow, which sits apart from the label.
               "QToolButton { padding-right: 24px; }"
               "QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: center right;"
               " right: 8px; }"
               "QMenu { color: %1; background: %4; border: 1px solid %2; padding: 4px 0; }"
               "QMenu::item { padding: 4px 24px; background: transparent; }"
               "QMenu::item:selected { color: white; background: %3; }"
               "QMenu::separator { height: 1px; background: %9; margin: 4px 8px; }"
               "QListWidget { color: %1; background: transparent; border: 1px solid %2; border-radius: 4px;"
               " outline: none; }"
               "QListWidget:focus { border-color: %3; }"
               "QListWidget::item { padding: 1px 4px; }"
               "QListWidget::item:selected { color: white; background: %3; }"
               "QComboBox { color: %1; background: %6; border: 1px solid transparent; border-radius: 4px;"
               " padding: 2px 8px; }"
               "QComboBox:focus { border-color: %3; }"
               "QComboBox:disabled { color: %5; background: rgba(158, 158, 158, 51); }"
               "QComboBox::drop-down { border: none; width: 18px; }"
               "QComboBox QAbstractItemView { color: %1; background: %4; selection-background-color: %3;"
               " selection-color: white; outline: none; }"
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 2px 2px 0; }"
               "QScrollBar::handle:vertical { background: %10; border-radius: 3px; min-height: 16px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(text, frame, blue, popup, disabledText, tint, hover, pressed,
             dark ? QStringLiteral("#424242") : QStringLiteral("#E0E0E0"), thumb);
}

// Check boxes keep the platform's own drawing, which takes its colours from the palette: text and tick in the
// label colour, the box in the page's shade.
void applyCheckBoxPalette(QCheckBox* box, bool dark)
{
    const QColor text = AppTheme::labelColor(dark);
    // Starts from the box's own palette, so roles not set here keep their colours.
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, dark ? QColor::fromRgba(colors::darkSurface) : QColor::fromRgba(colors::white));
    p.setColor(QPalette::Window, AppTheme::forMode(dark).pageBackground);
    p.setColor(QPalette::Button, dark ? QColor::fromRgba(colors::darkSurface) : QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Highlight, QColor::fromRgba(colors::blue));
    // Must follow the calls above: setColor without a group writes the active, inactive and
    // disabled colours alike and would overwrite these greys.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(colors::grey));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(colors::grey));
    box->setPalette(p);
}

}  // namespace

// Both sheets are built on the first call, whichever mode it asks for, and reused from then on.
QString ControlLook::styleSheet(bool dark)
{
    static const QString darkSheet = makeStyleSheet(true);
    static const QString lightSheet = makeStyleSheet(false);
    return dark ? darkSheet : lightSheet;
}

// Null entries are skipped, so a caller may pass labels that don't exist.
void ControlLook::applyLabels(std::initializer_list<QLabel*> labels, bool dark)
{
    const QColor text = AppTheme::labelColor(dark);
    QColor dimmed = text;
    dimmed.setAlpha(97);  // Material's 38 % for disabled text
    for (QLabel* label : labels) {
        if (!label) continue;
        QPalette p = label->palette();
        // Setting a palette makes the label repaint, so it is left alone when its colours already
        // fit. Looking at the palette itself, rather than at a remembered mode, also restores a
        // label whose active or disabled text was recoloured elsewhere. The inactive colour is not
        // compared, as it is written together with the active one.
        if (p.color(QPalette::Active, QPalette::WindowText) == text &&
            p.color(QPalette::Disabled, QPalette::WindowText) == dimmed)
            continue;
        p.setColor(QPalette::Active, QPalette::WindowText, text);
        p.setColor(QPalette::Inactive, QPalette::WindowText, text);
        p.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
        label->setPalette(p);
    }
}

// Replaces a control's whole style sheet, so a sheet set on it elsewhere is lost when the mode
// changes. Null entries are skipped.
void ControlLook::apply(std::initializer_list<QWidget*> controls, bool dark)
{
    for (QWidget* control : controls) {
        if (!control) continue;
        const QVariant given = control->property(lookProperty);
        // The isValid check is needed for the first call: an unset property reads as false, which
        // would pass for light mode and leave a new control unstyled. Once the mode is recorded, a
        // repeated call for the same mode does nothing, even if the control's look was changed
        // elsewhere in between.
        if (given.isValid() && given.toBool() == dark) continue;
        control->setProperty(lookProperty, dark);
        // Check boxes must be singled out here, because a style sheet would take them away from
        // the platform's own drawing.
        if (auto* box = qobject_cast<QCheckBox*>(control))
            applyCheckBoxPalette(box, dark);
        else
            control->setStyleSheet(styleSheet(dark));
    }
}
