#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ColorButton;
class NumberField;
namespace cells {
class Watcher;
}

// The optional linear gradient: a switch, where it begins and ends, and its stops (a colour and a position
// from 0 to 1 each, two at least), written straight into the box's record.
class GradientSection final : public QWidget {
public:
    explicit GradientSection(QWidget* parent = nullptr);

    struct StopRow {
        QWidget* row;
        ColorButton* color;
        NumberField* position;
        QPushButton* remove;
    };

    QCheckBox* toggle() const { return toggle_; }
    QComboBox* beginBox() const { return begin_; }
    QComboBox* endBox() const { return end_; }
    QPushButton* addButton() const { return add_; }
    const std::vector<StopRow>& stopRows() const { return rows_; }

    static constexpr int minimumStops = 2;

private:
    void redraw();
    void rebuildRows(int count);

    cells::Watcher* watcher_;
    QCheckBox* toggle_;
    QComboBox* begin_;
    QComboBox* end_;
    QLabel* beginLabel_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QPushButton* add_;
    QVBoxLayout* stopsLayout_;
    std::vector<StopRow> rows_;
};
