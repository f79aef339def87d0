#pragma once

#include "platform/async/background.h"
#include "platform/async/cancel_token.h"

#include <utility>

namespace async {

// One background job slot where the newest request wins: starting a job cancels the one before it, whose
// result is then never delivered. Owned by the object that receives the results, and used on the UI thread.
class LatestTask final {
public:
    LatestTask() = default;
    LatestTask(const LatestTask&) = delete;
    LatestTask& operator=(const LatestTask&) = delete;
    ~LatestTask() { cancel(); }

    template <class Work, class Done>
    void run(QObject* context, Work work, Done done)
    {
        cancel();
        current_ = CancelToken();
        running_ = true;
        CancelToken token = current_;
        async::run(
            context, std::move(work),
            [this, token, done = std::move(done)](auto&&... result) mutable {
                // `this` lives as long as the context that guards this call.
                if (!token.isCancelled()) running_ = false;
                done(std::forward<decltype(result)>(result)...);
            },
            token);
    }

    // Drops the running job's result; work that checks its token stops early.
    void cancel()
    {
        current_.cancel();
        running_ = false;
    }

    bool isRunning() const { return running_; }

private:
    CancelToken current_;
    bool running_ = false;
};

}  // namespace async
