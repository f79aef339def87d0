#pragma once

#include "classgen/generator_options.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;

// The row of generator options above the output panel, with Copy and Save as .dart. The choices are kept
// in the preferences and restored when the screen opens. In a narrow column the controls stand in more rows.
class GeneratorOptionsBar final : public QWidget {
public:
    explicit GeneratorOptionsBar(QWidget* parent = nullptr);

    classgen::GeneratorOptions options() const { return options_; }
    void setChangeHandler(std::function<void(const classgen::GeneratorOptions&)> handler)
    {
        onChange_ = std::move(handler);
    }

    QComboBox* fieldsBox() const { return fields_; }
    QComboBox* styleBox() const { return style_; }
    QCheckBox* finalBox() const { return final_; }
    QCheckBox* copyWithBox() const { return copyWith_; }
    QCheckBox* equalityBox() const { return equality_; }
    QCheckBox* toStringBox() const { return toString_; }
    QCheckBox* datesBox() const { return dates_; }
    QCheckBox* sortBox() const { return sort_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* saveButton() const { return save_; }

    static classgen::GeneratorOptions storedOptions();

    // Light text on dark surfaces in dark mode; the platform's colours with dark text otherwise.
    void applyColors(bool dark);

    // How many columns the controls stand in: 4 (three rows) where the bar is wide enough, else 2, else 1.
    int columns() const { return columns_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();
    QList<QWidget*> inReadingOrder() const;
    int widthFor(int columns) const;
    void arrange(int columns);

    classgen::GeneratorOptions options_;
    std::function<void(const classgen::GeneratorOptions&)> onChange_;
    QComboBox* fields_;
    QComboBox* style_;
    QCheckBox* final_;
    QCheckBox* copyWith_;
    QCheckBox* equality_;
    QCheckBox* toString_;
    QCheckBox* dates_;
    QCheckBox* sort_;
    QPushButton* copy_;
    QPushButton* save_;
    QGridLayout* grid_;
    int columns_ = 0;
};
