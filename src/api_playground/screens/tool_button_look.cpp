/*
 * Fills one style sheet template with the theme's label colour and two shades picked by `dark`;
 * the border shade (%2) is used twice, so a pressed button is filled with the colour of its own
 * outline.
 */
#include "src/api_playground/screens/tool_button_look.h"

#include "src/app/theme/theme.h"

QString toolButtonLook(bool dark)
{
    const QString border = dark ? QStringLiteral("#616161") : QStringLiteral("#BDBDBD");
    const QString hover = dark ? QStringLiteral("#303030") : QStringLiteral("#F0F0F0");
    return QStringLiteral(
               "QPushButton { color: %1; background: transparent; border: 1px solid %2;"
               " border-radius: 4px; padding: 3px 10px; }"
               "QPushButton:hover { background: %3; }"
               "QPushButton:pressed { background: %2; }"
               "QPushButton:focus { border-color: #2196F3; }")
        .arg(AppTheme::labelColor(dark).name(), border, hover);
}
