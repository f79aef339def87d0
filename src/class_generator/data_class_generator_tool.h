#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class InputCodeField;
class OutputCodeField;
class ClassGeneration;
struct GenerationResult;
namespace cells {
class Watcher;
}

// The Data Class Generator: a heading, the class-name field, and the JSON input beside the generated Dart
// classes. Every change of the record or of the dark-mode flag draws it anew: one generation, one print of
// the generated text, and the output panel shows the result while the input panel stays as it is. Fields
// renamed to stay unique are named on a line under the input panel.
class DataClassGeneratorTool final : public QWidget {
public:
    explicit DataClassGeneratorTool(QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    QLineEdit* classNameField() const { return classNameField_; }
    InputCodeField* input() const { return input_; }
    // The line under the input panel naming fields that took another name than their key gives; hidden
    // when there are none.
    QLabel* renameNote() const { return renameNote_; }
    OutputCodeField* output() const { return output_; }
    // True while a large sample is being generated in the background.
    bool generating() const;

private:
    void redraw();
    void showResult(const GenerationResult& result);
    void showRenames(const GenerationResult& result);
    void applyColors(bool dark);

    cells::Watcher* watcher_;
    ClassGeneration* generation_;
    QLabel* heading_;
    QLineEdit* classNameField_;
    InputCodeField* input_;
    QLabel* renameNote_;
    OutputCodeField* output_;
    bool dark_ = true;
    std::optional<bool> inputDrawnDark_;
};
