#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace cells {
class Watcher;
}

// A labelled colour control: a swatch button that opens the colour picker (with alpha) and a hex field that
// takes #RRGGBB or #AARRGGBB. Wrong hex text stays in the field for correction with a hint beside it and
// changes nothing. setColor never calls the handler.
class ColorButton final : public QWidget {
public:
    ColorButton(const QString& label, QRgb color, std::function<void(QRgb)> onChanged, QWidget* parent = nullptr);

    QRgb color() const { return color_; }
    void setColor(QRgb color);

    // Opens the picker; what it returns is applied as a click and a choice would.
    void pick();
    // Applies the hex field's text; false (and a hint) when it is no colour.
    bool commitHex();

    static QString hex(QRgb color);  // "#AARRGGBB"
    static bool parseHex(const QString& text, QRgb* color);

    QPushButton* swatch() const { return swatch_; }
    QLineEdit* hexField() const { return hexField_; }
    QLabel* hint() const { return hint_; }

private:
    void apply(QRgb color);
    void paintSwatch();
    void redraw();

    cells::Watcher* watcher_;
    QString name_;
    QRgb color_;
    std::function<void(QRgb)> onChanged_;
    QLabel* label_;
    QPushButton* swatch_;
    QLineEdit* hexField_;
    QLabel* hint_;
};
