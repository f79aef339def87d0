#pragma once

#include "src/widgets/material_icon_name.h"

#include <QColor>
#include <QWidget>

#include <functional>

class NavigatorButton;
class QToolButton;
class QVariantAnimation;
namespace cells {
class Watcher;
}

// One entry of the navigator: its button on the left, an optional plus icon on the right, and the
// selection grey behind the whole row when its index is the selected one.
class NavigatorOption final : public QWidget {
public:
    NavigatorOption(const QString& label, int index, std::function<void()> onTap, std::function<void()> extraAction,
                    MaterialIconName iconName, QWidget* parent = nullptr);

    int index() const { return index_; }
    QColor background() const { return background_; }
    NavigatorButton* button() const { return button_; }
    QToolButton* extraButton() const { return extraButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    void animateBackgroundTo(const QColor& target);

    int index_;
    cells::Watcher* watcher_;
    NavigatorButton* button_;
    QToolButton* extraButton_ = nullptr;
    QVariantAnimation* backgroundAnimation_;
    QColor background_{Qt::transparent};
    QColor backgroundTarget_{Qt::transparent};
};
