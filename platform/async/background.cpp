#include "platform/async/background.h"

#include <QMetaObject>
#include <QThread>

namespace async::detail {

void postToUiThread(std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;  // the program is ending: nobody is left to receive the result
    QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

QThreadPool& pool()
{
    // Its own pool, so long jobs here never starve Qt's global pool (used by Qt itself).
    static QThreadPool* instance = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(qMax(2, QThread::idealThreadCount()));
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *instance;
}

}  // namespace async::detail

namespace async {

void waitForIdle() { detail::pool().waitForDone(); }

}  // namespace async
