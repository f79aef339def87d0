#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class ContinuousSlider;
class NumberField;
namespace cells {
class Watcher;
}

// One labelled slider of the value inputs: the label, indented 20, above a continuous slider with a number
// field beside it that shows the exact value and takes typed ones. The label's colour follows the dark-mode
// flag, which the tile watches itself.
class SliderTile final : public QWidget {
public:
    SliderTile(const QString& label, double minimum, double maximum, double value,
               std::function<void(double)> onChanged, QWidget* parent = nullptr);

    void setValue(double value);

    QLabel* label() const { return label_; }
    ContinuousSlider* slider() const { return slider_; }
    NumberField* numberField() const { return number_; }
    // Says why typed text was clamped or refused; empty when all is well.
    QLabel* hint() const { return hint_; }

private:
    void redraw();

    cells::Watcher* watcher_;
    QLabel* label_;
    QLabel* hint_;
    ContinuousSlider* slider_;
    NumberField* number_;
};
