#include "platform/cells/watcher.h"

#include <QMetaObject>

#include <utility>

namespace cells {

Watcher::Watcher(QObject* owner, std::function<void()> redraw, Container& container)
    : QObject(owner), container_(container), redraw_(std::move(redraw))
{
}

void Watcher::scheduleRedraw()
{
    if (pending_) return;
    pending_ = true;
    // Queued on this object, so a redraw never runs inside a writer and dies with the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            if (redraw_) redraw_();
        },
        Qt::QueuedConnection);
}

}  // namespace cells
