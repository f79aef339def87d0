#pragma once

#include <QWidget>

namespace code_panel {
class CodePanel;
}

// The read-only Dart panel showing the text that the generator returned at the latest drawing.
class OutputCodeField final : public QWidget {
public:
    explicit OutputCodeField(bool dark, QWidget* parent = nullptr);

    void show(const QString& code, bool dark);

    code_panel::CodePanel* panel() const { return panel_; }

private:
    code_panel::CodePanel* panel_;
};
