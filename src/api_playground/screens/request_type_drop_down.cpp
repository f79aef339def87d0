/*
 * Fills a combo box with the label of each request type and uses that label text in both
 * directions: a pick by the user goes out as the item's text, and showLabel() finds the item by
 * its text. setDarkMode() builds the style sheet for the colours.
 */
#include "src/api_playground/screens/request_type_drop_down.h"
#include "src/api_playground/request_type.h"
#include "src/widgets/palette.h"

RequestTypeDropDown::RequestTypeDropDown(QWidget* parent) : QComboBox(parent)
{
    for (RequestType type : request_type::all) addItem(request_type::label(type));
    setAccessibleName(QStringLiteral("Method"));
    setToolTip(QStringLiteral("Method"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(40);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Reported only for the user's own picks, never for showLabel().
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (onChoice_) onChoice_(itemText(index));
    });
    // darkMode_ starts at -1, which equals neither 0 nor 1, so this first call gets past the early
    // return and sets a style sheet.
    setDarkMode(true);
}

void RequestTypeDropDown::showLabel(const QString& label)
{
    const int index = findText(label);
    // findText() gives -1 for a label that is not in the list; the current item then stays.
    if (index >= 0 && index != currentIndex()) setCurrentIndex(index);
}

void RequestTypeDropDown::setDarkMode(bool dark)
{
    // Setting a style sheet makes Qt restyle the widget, so a repeated call with the same mode
    // does nothing.
    if (darkMode_ == int(dark)) return;
    darkMode_ = int(dark);
    const QString text = colors::css(dark ? colors::lightGrey : colors::nearBlack);
    // The list drops onto the page, so it takes the page's colours rather than the menu's grey.
    const QString page = colors::css(dark ? colors::darkSurface : colors::white);
    // %1 is the text colour of the box and its list, %2 the list's background, %3 the selection.
    // The box itself has a half-transparent grey that does not depend on the mode; focus raises
    // its alpha from 90 to 150.
    setStyleSheet(QStringLiteral("QComboBox { background: rgba(158,158,158,90); color: %1; border: none;"
                                 " padding: 0 8px 0 12px; font-size: 12px; }"
                                 "QComboBox:focus { background: rgba(158,158,158,150); }"
                                 "QComboBox::drop-down { border: none; width: 18px; }"
                                 "QComboBox QAbstractItemView { font-size: 12px; color: %1; background: %2;"
                                 " selection-background-color: %3; selection-color: white; outline: none; }")
                      .arg(text, page, colors::css(colors::blue)));
}
