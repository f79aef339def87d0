/*
 * Writes a box as Flutter source by joining fixed, already indented pieces with formatted numbers
 * and colours. code() puts the pieces in order and leaves shadows and the gradient to the helpers,
 * which use the same number and colour functions. formatted() is a separate second step on that
 * text: it wraps it as a declaration, runs the Dart formatter and unwraps the result.
 */
#include "src/container_studio/container_code_template.h"

#include "platform/dart_format/dart_formatter.h"

#include <algorithm>
#include <cmath>

namespace {

const QString shadowIndent = QStringLiteral("                ");

// Ends without a comma or line break, because code() writes the separator between shadows.
QString shadowCode(const ContainerShadow& shadow)
{
    const QString color = shadow.color == ContainerShadow::defaultColor ? QStringLiteral("Colors.grey")
                                                                        : ContainerCodeTemplate::color(shadow.color);
    return QStringLiteral("              BoxShadow(\n") + shadowIndent + QStringLiteral("color: ") + color +
           QStringLiteral(",\n") + shadowIndent + QStringLiteral("offset: Offset(") +
           ContainerCodeTemplate::pixels(shadow.offsetX) + QStringLiteral(", ") +
           ContainerCodeTemplate::pixels(shadow.offsetY) + QStringLiteral("),\n") + shadowIndent +
           QStringLiteral("blurRadius: ") + ContainerCodeTemplate::pixels(shadow.blurRadius) + QStringLiteral(",\n") +
           shadowIndent + QStringLiteral("spreadRadius: ") + ContainerCodeTemplate::pixels(shadow.spreadRadius) +
           QStringLiteral(",\n              )");
}

QString gradientCode(const ContainerGradient& gradient)
{
    // Both lists are filled from one sorted copy, so the colour and the position at the same index
    // belong to the same stop.
    const std::vector<ContainerGradient::Stop> stops = gradient.sortedStops();
    QStringList colors, positions;
    for (const auto& stop : stops) {
        colors << ContainerCodeTemplate::color(stop.color);
        positions << ContainerCodeTemplate::fraction(stop.position);
    }
    return QStringLiteral("            gradient: LinearGradient(\n              begin: Alignment.") +
           ContainerGradient::alignmentName(gradient.begin) + QStringLiteral(",\n              end: Alignment.") +
           ContainerGradient::alignmentName(gradient.end) + QStringLiteral(",\n              colors: [") +
           colors.join(QStringLiteral(", ")) + QStringLiteral("],\n              stops: [") +
           positions.join(QStringLiteral(", ")) + QStringLiteral("],\n            ),\n");
}

}  // namespace

QString ContainerCodeTemplate::pixels(double value)
{
    // Rounding is upward, not to nearest: 2.1 gives "3.0" and -2.9 gives "-2.0".
    const double up = std::ceil(value);
    if (std::isnan(up)) return QStringLiteral("NaN");
    if (std::isinf(up)) return up > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = QString::number(std::fabs(up), 'f', 0) + QStringLiteral(".0");
    // The digits come from the absolute value and the sign is added here. signbit() also catches
    // negative zero, which a comparison with 0 would miss: -0.5 rounds up to -0.0 and prints as
    // "-0.0".
    if (std::signbit(up)) text.prepend(QLatin1Char('-'));
    return text;
}

QString ContainerCodeTemplate::color(QRgb argb)
{
    // Padding to eight digits keeps a low alpha visible, so 0x0000FF00 gives Color(0x0000FF00).
    // Only the digits are upper-cased; the x of the prefix stays small.
    return QStringLiteral("Color(0x") + QStringLiteral("%1").arg(quint32(argb), 8, 16, QLatin1Char('0')).toUpper() +
           QLatin1Char(')');
}

QString ContainerCodeTemplate::fraction(double value)
{
    // NaN would pass through clamp() unchanged. Infinity ends up at 0 too, not at 1.
    if (!std::isfinite(value)) value = 0;
    const double hundredths = std::round(std::clamp(value, 0.0, 1.0) * 100);
    // Two decimals are printed, then zeros are cut while one decimal remains: 0.256 gives "0.26",
    // 0.5 goes from "0.50" to "0.5", and 1 stops at "1.0".
    QString text = QString::number(hundredths / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QStringLiteral(".0"))) text.chop(1);
    return text;
}

QString ContainerCodeTemplate::code(const ContainerStudioState& state)
{
    QString code;
    // Only an estimate to save reallocations; a longer text still fits.
    code.reserve(480 + 160 * state.moreShadows.size());
    code += QStringLiteral("        Container(\n          height: ");
    code += pixels(state.height);
    code += QStringLiteral(",\n          width: ");
    code += pixels(state.width);
    code += QStringLiteral(",\n          decoration: BoxDecoration(\n");
    // Either the gradient or the colour is written, never both. An enabled gradient without stops
    // falls back on the colour.
    if (state.gradient.enabled && !state.gradient.stops.empty())
        code += gradientCode(state.gradient);
    else
        code +=
            QStringLiteral("            color: ") +
            (state.color == ContainerStudioState::defaultColor ? QStringLiteral("Colors.blue") : color(state.color)) +
            QStringLiteral(",\n");
    if (state.border.enabled)
        code += QStringLiteral("            border: Border.all(color: ") + color(state.border.color) +
                QStringLiteral(", width: ") + pixels(state.border.width) + QStringLiteral("),\n");
    code += QStringLiteral("            borderRadius: BorderRadius.circular(");
    code += pixels(state.borderRadius);
    code += QStringLiteral("),\n            boxShadow: [\n");
    for (int i = 0; i < state.shadowCount(); ++i) {
        // The separator comes before every shadow but the first, so the last one has no comma
        // after it.
        if (i > 0) code += QStringLiteral(",\n");
        code += shadowCode(state.shadow(i));
    }
    code += QStringLiteral("\n            ]\n          ),\n        ),\n      ");
    return code;
}

ContainerCodeTemplate::Formatted ContainerCodeTemplate::formatted(const QString& code)
{
    // The template is an argument in a widget tree; the formatter wants a whole unit, so give it a declaration
    // whose initialiser is the Container and take the expression back out.
    static const QString head = QStringLiteral("final box = ");
    // code() ends in a comma and white space. The space is trimmed first so that the comma is last
    // and can be cut; before the semicolon it would be a syntax error.
    QString expression = code.trimmed();
    if (expression.endsWith(QLatin1Char(','))) expression.chop(1);
    const std::string unit = (head + expression + QStringLiteral(";\n")).toStdString();
    const dart_format::FormatResult result = dart_format::format(unit);
    if (!result.ok) {
        const int column = result.error.line == 1 ? result.error.column - int(head.size()) : result.error.column;
        return {false,
                {},
                QStringLiteral("Line %1, column %2: %3")
                    .arg(result.error.line)
                    .arg(std::max(1, column))
                    .arg(QString::fromStdString(result.error.message))};
    }
    QString text = QString::fromStdString(result.code);
    if (text.startsWith(head)) text.remove(0, head.size());
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    // The semicolon stands before the final line breaks, so it can be cut only once they are gone.
    if (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return {true, text + QStringLiteral(",\n"), {}};
}
