#pragma once

#include <QColor>
#include <QString>

// The one palette every screen and widget draws with.
namespace colors {
inline constexpr QRgb blue = 0xFF2196F3;       // accent: rules, status bar, panel frames
inline constexpr QRgb lightGrey = 0xFFE0E0E0;  // text and icons on dark backgrounds
inline constexpr QRgb nearBlack = 0xFF212121;  // text on light backgrounds, dark page background
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb selectionGrey = 0x649E9E9E;  // navigator selection: grey at alpha 100
inline constexpr QRgb aboutTextDark = 0xFFEEEEEE;
}  // namespace colors

namespace colors {
// "#RRGGBB" for style sheets, which cannot name the constants above.
inline QString css(QRgb rgb) { return QColor::fromRgb(rgb).name(QColor::HexRgb).toUpper(); }
}  // namespace colors
