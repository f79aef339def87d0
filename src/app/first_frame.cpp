#include "src/app/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatch final : public QObject {
public:
    // Watches the whole application: a window covered by its children is not itself painted, only they are.
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        if (static_cast<QWidget*>(watched)->window() == window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint has been flushed to the screen, not in the middle of it, and after whatever else the
            // frame set off.
            QTimer::singleShot(0, parent(), [context = parent(), then = std::move(then_)]() mutable {
                QTimer::singleShot(0, context, std::move(then));
            });
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> then_;
};

}  // namespace

void FirstFrame::then(QWidget* window, std::function<void()> then) { new FirstPaintWatch(window, std::move(then)); }
