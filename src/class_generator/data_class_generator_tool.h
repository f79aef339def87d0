#pragma once

#include <QByteArray>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class InputCodeField;
class OutputCodeField;
class ClassGeneration;
class GeneratorOptionsBar;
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
    // The line under the input panel saying where and why the sample is not JSON; hidden when it is.
    QLabel* errorNote() const { return errorNote_; }
    GeneratorOptionsBar* optionsBar() const { return optionsBar_; }
    // Puts the generated text on the clipboard (the Copy button, Ctrl+Shift+C).
    void copyOutput();
    // Writes the generated text to `path`; false with `error` set when it could not be written.
    bool saveOutput(const QString& path, QString* error = nullptr) const;
    // The file name offered by Save as .dart: the root class name in snake_case.
    QString suggestedFileName() const;
    OutputCodeField* output() const { return output_; }
    // True while a large sample is being generated in the background.
    bool generating() const;

private:
    void redraw();
    void showResult(const GenerationResult& result);
    void showRenames(const GenerationResult& result);
    void applyColors(bool dark);
    void showJsonError(const GenerationResult& result);
    void saveWithDialog();

    cells::Watcher* watcher_;
    ClassGeneration* generation_;
    QLabel* heading_;
    QLineEdit* classNameField_;
    InputCodeField* input_;
    QLabel* renameNote_;
    QLabel* errorNote_;
    GeneratorOptionsBar* optionsBar_;
    OutputCodeField* output_;
    QByteArray shownText_;
    bool dark_ = true;
    std::optional<bool> drawnDark_;  // the flag the colours and the input panel were drawn for
};
