/*
 * Keeps the two themes and the text styles as function-local statics, each built on its first
 * call, so the returned references stay valid while the program runs. The functions that take a
 * flag pick one of a pair, so a change of mode means asking again: a reference already held keeps
 * its old colours.
 */
#include "src/app/theme/theme.h"

namespace AppTheme {

const AppThemeData& lightTheme()
{
    static const AppThemeData theme{QColor::fromRgba(colors::white), QColor::fromRgba(colors::blue)};
    return theme;
}

const AppThemeData& darkTheme()
{
    static const AppThemeData theme{QColor::fromRgba(colors::nearBlack), QColor::fromRgba(colors::blue)};
    return theme;
}

const AppThemeData& forMode(bool dark) { return dark ? darkTheme() : lightTheme(); }

const TextStyle& lightToolHeadingStyle()
{
    static const TextStyle style{QColor::fromRgba(colors::nearBlack), 20};
    return style;
}

const TextStyle& darkToolHeadingStyle()
{
    static const TextStyle style{QColor::fromRgba(colors::lightGrey), 20};
    return style;
}

const TextStyle& lightSubHeadingStyle()
{
    static const TextStyle style{QColor::fromRgba(colors::nearBlack), 16};
    return style;
}

const TextStyle& darkSubHeadingStyle()
{
    static const TextStyle style{QColor::fromRgba(colors::lightGrey), 16};
    return style;
}

// For example, true gives light grey at 20 pixels here and at 16 pixels for the subheading.
const TextStyle& toolHeadingStyle(bool dark) { return dark ? darkToolHeadingStyle() : lightToolHeadingStyle(); }
const TextStyle& subHeadingStyle(bool dark) { return dark ? darkSubHeadingStyle() : lightSubHeadingStyle(); }

QColor labelColor(bool dark) { return QColor::fromRgba(dark ? colors::lightGrey : colors::nearBlack); }

}  // namespace AppTheme
