/*
 * Builds one Qt style sheet as text: it picks nine colours for the given mode and fills them into
 * the numbered places of a single template. It keeps no state and applies nothing itself, so a
 * caller has to fetch and set the sheet again when the mode changes.
 */
#include "src/api_playground/screens/options_look.h"

#include "src/widgets/palette.h"

QString optionsLookStyleSheet(bool dark)
{
    const QString page = colors::css(dark ? colors::nearBlack : colors::white);
    const QString text = colors::css(dark ? colors::lightGrey : colors::nearBlack);
    const QString secondary = colors::css(dark ? colors::grey : colors::darkGrey);
    // Frame and blue are the same in both modes; the other seven colours depend on the flag.
    const QString frame = colors::css(colors::grey);
    // The grid, alternate row and scroll handle colours are literals here, so a change to the
    // shared palette does not reach them.
    const QString grid = dark ? QStringLiteral("#3A3A3A") : QStringLiteral("#E0E0E0");
    const QString alternate = dark ? QStringLiteral("#2A2A2A") : QStringLiteral("#F7F7F7");
    const QString popup = colors::css(dark ? colors::darkSurface : colors::white);
    const QString blue = colors::css(colors::blue);
    const QString handle = dark ? QStringLiteral("#5A5A5A") : QStringLiteral("#BDBDBD");
    // Unselected tabs carry a transparent 2px bottom border, so choosing one only colours the line
    // and does not shift the text. Line edits are transparent in general, but the more specific
    // "QTableView QLineEdit" rule gives cell editors the page colour, so the cell's own text
    // cannot show through while typing.
    return QStringLiteral(
               "QTabWidget::pane { border: none; }"
               "QTabBar::tab { background: transparent; color: %3; border: none;"
               " border-bottom: 2px solid transparent; padding: 4px 10px; margin-right: 4px; }"
               "QTabBar::tab:selected { color: %2; border-bottom-color: %8; }"
               "QTabBar::tab:hover { color: %2; }"
               "QTabBar:focus { outline: none; }"
               "QTabBar::tab:focus { color: %2; background: %5; }"
               "QTableView { background: %1; alternate-background-color: %6; color: %2; gridline-color: %5;"
               " border: 1px solid %4; selection-background-color: %8; selection-color: white; }"
               "QTableView:focus { border-color: %8; }"
               "QHeaderView { background: %1; border: none; }"
               "QHeaderView::section { background: %1; color: %3; border: none; border-bottom: 1px solid %5;"
               " border-right: 1px solid %5; padding: 3px 6px; font-size: 12px; }"
               "QTableCornerButton::section { background: %1; border: none; }"
               "QTableView QLineEdit { background: %1; color: %2; border: 1px solid %8; padding: 0 2px; }"
               "QLineEdit { background: transparent; color: %2; border: 1px solid %4; border-radius: 3px;"
               " padding: 2px 6px; }"
               "QLineEdit:focus { border-color: %8; }"
               "QComboBox { background: transparent; color: %2; border: 1px solid %4; border-radius: 3px;"
               " padding: 2px 24px 2px 6px; }"
               "QComboBox:focus { border-color: %8; }"
               "QComboBox QAbstractItemView { background: %7; color: %2; selection-background-color: %8;"
               " selection-color: white; border: 1px solid %4; }"
               "QLabel, QCheckBox { color: %2; background: transparent; }"
               "QStackedWidget, QStackedWidget > QWidget { background: transparent; }"
               "QTableView::indicator, QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid %4;"
               " border-radius: 2px; background: %1; }"
               "QTableView::indicator:checked, QCheckBox::indicator:checked { background: %8; border-color: %8; }"
               "QTableView::indicator:focus, QCheckBox::indicator:focus { border-color: %8; }"
               "QScrollBar:vertical { background: %1; width: 10px; margin: 0; border: none; }"
               "QScrollBar:horizontal { background: %1; height: 10px; margin: 0; border: none; }"
               "QScrollBar::handle { background: %9; border-radius: 4px; margin: 1px; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(page, text, secondary, frame, grid, alternate, popup, blue, handle);
}
