#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives; installed as its event filter.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};
