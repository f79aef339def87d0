#pragma once

#include "src/container_studio/container_studio_state.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
namespace cells {
class Watcher;
}
namespace code_panel {
class CodePanel;
}

// The read-only Dart panel that shows the Flutter source of the current box, redrawn on every change of the box
// or of the dark-mode flag, under a bar that copies the code and picks the plain template or the formatted text.
class ContainerCodeField final : public QWidget {
public:
    explicit ContainerCodeField(QWidget* parent = nullptr);

    // The Flutter source that builds the given box in the template's layout; pure.
    static QString generataCode(const ContainerStudioState& state);

    // Puts the code as shown on the clipboard and says so under the bar.
    void copy();

    code_panel::CodePanel* panel() const { return panel_; }
    QPushButton* copyButton() const { return copyButton_; }
    QCheckBox* formattedBox() const { return formattedBox_; }
    QLabel* hint() const { return hint_; }

private:
    void redraw();

    cells::Watcher* watcher_;
    QCheckBox* formattedBox_;
    QPushButton* copyButton_;
    QLabel* hint_;
    code_panel::CodePanel* panel_;
    QString formatError_;
};
