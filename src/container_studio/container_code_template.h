#pragma once

#include "src/container_studio/container_studio_state.h"

#include <QString>

// Turns a box into the Flutter source that builds it. The box's starting record gives the long-established
// seventeen lines; colours, extra shadows, the border and the gradient add to that text without reshaping it.
class ContainerCodeTemplate final {
public:
    static QString code(const ContainerStudioState& state);

    // A pixel value as the code writes it: rounded up to a whole number, printed as Dart prints a double.
    static QString pixels(double value);
    // `Colors.blue`-style names for the two Flutter defaults are the caller's choice; this is `Color(0xAARRGGBB)`.
    static QString color(QRgb argb);
    // A gradient stop position, to two decimals, printed as Dart prints a double ("0.0", "0.25", "1.0").
    static QString fraction(double value);

    struct Formatted {
        bool ok = false;
        QString code;   // the code laid out by the Dart formatter, when ok
        QString error;  // the formatter's complaint, when not
    };
    // Lays the template text out with the project's Dart formatter, as a Container expression with a trailing
    // comma, ready to paste into a widget tree.
    static Formatted formatted(const QString& code);
};
