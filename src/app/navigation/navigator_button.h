#pragma once

#include "src/widgets/material_icon_name.h"

#include <QAbstractButton>
#include <QColor>

// The flat button of a navigator entry: 20 of padding on every side, the icon, a gap of 10, the label.
class NavigatorButton final : public QAbstractButton {
public:
    NavigatorButton(MaterialIconName iconName, const QString& label, QWidget* parent = nullptr);

    void setColors(const QColor& iconColor, const QColor& labelColor);
    QString iconName() const { return iconName_.name(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIconName iconName_;
    QColor iconColor_;
    QColor labelColor_;
};
