#pragma once

#include <QLineEdit>

#include <functional>

// A small text field for an exact number between a minimum and a maximum. Enter or leaving the field commits:
// a number out of range is clamped and the hint says so; text that is no number is kept for correction, the
// hint says what is wrong and nothing is written.
class NumberField final : public QLineEdit {
public:
    NumberField(double minimum, double maximum, int decimals, QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);
    // Shows the value unless the user is typing in the field or it holds rejected text.
    void setValue(double value);
    // Shows the value whatever the field holds: the user has moved on to the slider.
    void resetTo(double value);
    void setCommitHandler(std::function<void(double)> handler) { onCommit_ = std::move(handler); }
    void setHintHandler(std::function<void(const QString&)> handler) { onHint_ = std::move(handler); }

    // Commits the text as if Enter had been pressed; returns false when it is no number.
    bool commit();

    static QString display(double value, int decimals);

private:
    double minimum_;
    double maximum_;
    int decimals_;
    bool rejected_ = false;
    std::function<void(double)> onCommit_;
    std::function<void(const QString&)> onHint_;
};
