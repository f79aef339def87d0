#pragma once

#include "src/widgets/palette.h"

#include <QColor>
#include <QFont>

// A tool screen's text style: colour and pixel size, the default font otherwise.
struct TextStyle {
    QColor color;
    int pixelSize = 14;

    QFont font(const QFont& base) const
    {
        QFont f = base;
        f.setPixelSize(pixelSize);
        return f;
    }
};

// The light and the dark look. Both are built on the light defaults; the dark one differs only in its
// page background, so screens colour their own texts and icons from the dark-mode flag.
struct AppThemeData {
    QColor pageBackground;
    QColor primary;
};

namespace AppTheme {
const AppThemeData& lightTheme();
const AppThemeData& darkTheme();
const AppThemeData& forMode(bool dark);

const TextStyle& lightToolHeadingStyle();
const TextStyle& darkToolHeadingStyle();
const TextStyle& lightSubHeadingStyle();
const TextStyle& darkSubHeadingStyle();

const TextStyle& toolHeadingStyle(bool dark);
const TextStyle& subHeadingStyle(bool dark);

// #FFE0E0E0 on dark, #FF212121 on light: the colour of labels that sit on the page background.
QColor labelColor(bool dark);
}  // namespace AppTheme
