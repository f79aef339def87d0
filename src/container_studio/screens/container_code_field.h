#pragma once

#include "src/container_studio/container_studio_state.h"

#include <QString>
#include <QWidget>

namespace cells {
class Watcher;
}
namespace code_panel {
class CodePanel;
}

// The read-only Dart panel that shows the Flutter source of the current box, redrawn on every change of the box
// or of the dark-mode flag.
class ContainerCodeField final : public QWidget {
public:
    explicit ContainerCodeField(QWidget* parent = nullptr);

    // The Flutter source that builds the given box; pure.
    static QString generataCode(const ContainerStudioState& state);

    code_panel::CodePanel* panel() const { return panel_; }

private:
    void redraw();

    cells::Watcher* watcher_;
    code_panel::CodePanel* panel_;
};
