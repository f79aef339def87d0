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
inline constexpr QRgb grey = 0xFF9E9E9E;          // hints, rules and frames of fields
inline constexpr QRgb darkGrey = 0xFF616161;      // secondary text on light backgrounds
inline constexpr QRgb paleGrey = 0xFFFAFAFA;      // the switch's knob when off
inline constexpr QRgb darkSurface = 0xFF303030;   // pop-up lists in dark mode
inline constexpr QRgb green = 0xFF4CAF50;         // GET, success
inline constexpr QRgb amber = 0xFFFFC107;         // POST and PATCH
inline constexpr QRgb red = 0xFFF44336;           // DELETE, errors
inline constexpr QRgb tabFill = 0x339E9E9E;       // tabs that are not selected
inline constexpr QRgb blueGrey = 0xFF607D8B;      // a disabled button
inline constexpr QRgb paleBlueGrey = 0xFFCFD8DC;  // a disabled button's text
inline constexpr QRgb deepBlue = 0xFF0D47A1;      // the focus ring of a blue button
inline constexpr QRgb errorIcon = 0xDD000000;     // the status bar's error cross
inline constexpr QRgb knobShadow = 0x28000000;    // the switch knob's shadow
}  // namespace colors

namespace colors {
// "#RRGGBB" for style sheets, which cannot name the constants above.
inline QString css(QRgb rgb) { return QColor::fromRgb(rgb).name(QColor::HexRgb).toUpper(); }
}  // namespace colors
