#pragma once

#include "platform/async/cancel_token.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The one way work leaves the UI thread and comes back: `work` runs on a pool thread, `done(result)` runs
// later on the UI thread, and only while `context` is still alive. Work may take a CancelToken to stop early.
namespace async {

namespace detail {

template <class Work>
auto invokeWork(Work& work, const CancelToken& token)
{
    if constexpr (std::is_invocable_v<Work&, const CancelToken&>)
        return work(token);
    else
        return work();
}

// Runs `call` on the UI thread. The context is checked there, not on the worker: a QPointer is only safe to
// read on the thread that deletes its object.
void postToUiThread(std::function<void()> call);

QThreadPool& pool();

}  // namespace detail

// Fire and forget: no newest-wins, no cancel. `done` is skipped when `context` was deleted meanwhile.
template <class Work, class Done>
void run(QObject* context, Work work, Done done, CancelToken token = {})
{
    QPointer<QObject> guard(context);
    detail::pool().start([guard, token, work = std::move(work), done = std::move(done)]() mutable {
        if (token.isCancelled()) return;
        using Result = decltype(detail::invokeWork(work, token));
        if constexpr (std::is_void_v<Result>) {
            detail::invokeWork(work, token);
            detail::postToUiThread([guard, token, done = std::move(done)]() mutable {
                if (guard && !token.isCancelled()) done();
            });
        } else {
            auto result = std::make_shared<Result>(detail::invokeWork(work, token));
            detail::postToUiThread([guard, token, result, done = std::move(done)]() mutable {
                if (guard && !token.isCancelled()) done(std::move(*result));
            });
        }
    });
}

// Waits for every job of the pool that has started (tests and shutdown).
void waitForIdle();

}  // namespace async
