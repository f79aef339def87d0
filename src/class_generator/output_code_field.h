#pragma once

#include <QWidget>

namespace code_panel {
class CodePanel;
}

// The read-only Dart panel showing the text that the generator returned at the latest drawing.
class OutputCodeField final : public QWidget {
public:
    explicit OutputCodeField(bool dark, QWidget* parent = nullptr);

    // UTF-8, as the generator writes it: a large output then needs no UTF-16 copy on the UI thread.
    void show(const QByteArray& code, bool dark);

    code_panel::CodePanel* panel() const { return panel_; }

private:
    code_panel::CodePanel* panel_;
};
