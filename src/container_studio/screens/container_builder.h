#pragma once

#include <QWidget>

#include <array>

class QLabel;
class ContainerVisualiser;
class ValueInput;
class ContainerCodeField;
class PresetsMenu;
namespace cells {
class Watcher;
}

// The Container Studio: the title over two equal columns, the preview and the value controls (with the presets) on the
// left and the code on the right; Ctrl+Shift+C copies the code. The screen itself watches only the dark-mode flag; each
// area watches what it shows.
class ContainerBuilder final : public QWidget {
public:
    explicit ContainerBuilder(QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    const std::array<QLabel*, 3>& subHeadings() const { return subHeadings_; }
    ContainerVisualiser* visualiser() const { return visualiser_; }
    ValueInput* valueInput() const { return valueInput_; }
    ContainerCodeField* codeField() const { return codeField_; }
    PresetsMenu* presets() const { return presets_; }

private:
    void redraw();

    cells::Watcher* watcher_;
    QLabel* title_;
    std::array<QLabel*, 3> subHeadings_{};  // "Preview", "Values", "Code"
    ContainerVisualiser* visualiser_;
    ValueInput* valueInput_;
    ContainerCodeField* codeField_;
    PresetsMenu* presets_ = nullptr;
};
