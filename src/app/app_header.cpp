#include "src/app/app_header.h"

#include "src/app/theme/theme.h"

#include <QPainter>

AppHeader::AppHeader(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AppHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The page background comes from the window palette, which blends when the theme changes.
    painter.fillRect(QRect(0, 0, width(), 29), palette().color(QPalette::Window));
    painter.fillRect(QRect(0, 29, width(), 1), QColor::fromRgba(colors::blue));
}
