#pragma once

#include "src/widgets/material_icon_name.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QWidget>

// Glyphs of the Material Icons font compiled into the program (only the listed ones, see MaterialIconName).
namespace material_icons {
// The font family; loads the font on first use.
QString family();
QFont font(int pixelSize);
QIcon icon(MaterialIconName name, const QColor& color, int pixelSize);
}  // namespace material_icons

// One icon glyph as a widget, e.g. in rows next to a label.
class MaterialIcon final : public QWidget {
public:
    MaterialIcon(MaterialIconName name, int pixelSize, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QString name() const { return name_.name(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIconName name_;
    int pixelSize_;
    QColor color_{Qt::black};
};
