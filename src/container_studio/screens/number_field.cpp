/*
 * Turns typed text into a number in range and numbers back into short text. commit parses, clamps,
 * shows the result and hands it to the owner's handler, while setValue brings in the owner's value
 * without disturbing an edit. The flag rejected_ links the two: a failed commit sets it, and
 * typing, a good commit or resetTo clears it.
 */
#include "src/container_studio/screens/number_field.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

// A maximum below the minimum is raised to it, because std::clamp in commit needs an ordered pair.
NumberField::NumberField(double minimum, double maximum, int decimals, QWidget* parent)
    : QLineEdit(parent), minimum_(minimum), maximum_(std::max(minimum, maximum)), decimals_(decimals)
{
    setFixedWidth(64);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
    connect(this, &QLineEdit::textEdited, this, [this] { rejected_ = false; });
}

void NumberField::setRange(double minimum, double maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
}

QString NumberField::display(double value, int decimals)
{
    if (!std::isfinite(value)) return QString::number(value);
    QString text = QString::number(value, 'f', decimals);
    // Zeros are cut only after a decimal point: 2.50 becomes 2.5 and 3.00 becomes 3, while 100
    // without decimals stays 100.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A small negative such as -0.001 at two decimals is cut down to -0, which is shown as 0.
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return text;
}

void NumberField::setValue(double value)
{
    // Focus alone does not hold the value back: typing sets the modified flag and setText clears
    // it, so a focused field that was not edited still follows the record.
    if (rejected_ || (hasFocus() && isModified())) return;
    const QString text = display(value, decimals_);
    if (text != this->text()) setText(text);
}

void NumberField::resetTo(double value)
{
    rejected_ = false;
    setModified(false);
    setText(display(value, decimals_));
}

bool NumberField::commit()
{
    // Both the C locale's point and the user's own decimal separator are understood.
    QString text = this->text().trimmed();
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok) value = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        rejected_ = true;
        if (onHint_)
            onHint_(text.isEmpty() ? QStringLiteral("Enter a number")
                                   : QStringLiteral("\"%1\" is not a number").arg(text));
        return false;
    }
    // Both flags are cleared before the handlers run, so a setValue that comes back from the write
    // is not ignored.
    rejected_ = false;
    setModified(false);
    // With a range of 20 to 200, typing 250 commits 200 and hints "Clamped to 200 (20 to 200)"; a
    // number in range sends an empty hint, which clears an older one.
    const double clamped = std::clamp(value, minimum_, maximum_);
    if (onHint_)
        onHint_(clamped == value ? QString()
                                 : QStringLiteral("Clamped to %1 (%2 to %3)")
                                       .arg(display(clamped, decimals_), display(minimum_, decimals_),
                                            display(maximum_, decimals_)));
    setText(display(clamped, decimals_));
    if (onCommit_) onCommit_(clamped);
    return true;
}
