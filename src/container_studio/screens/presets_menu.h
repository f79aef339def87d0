#pragma once

#include <QToolButton>

class QAction;

// The "Presets" button: Flutter's Material elevations, a neumorphic pair and Reset, each applied to the box's
// record in one write.
class PresetsMenu final : public QToolButton {
public:
    explicit PresetsMenu(QWidget* parent = nullptr);

    // The menu's entries in order (separators left out), for keyboard and automation alike.
    QList<QAction*> entries() const;
};
