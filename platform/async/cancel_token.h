#pragma once

#include <atomic>
#include <memory>

namespace async {

// Handed to background work so a long job can stop early once nobody waits for its result. Copies share one
// flag; checking it is a relaxed load, cheap enough for inner loops.
class CancelToken final {
public:
    CancelToken() : flag_(std::make_shared<std::atomic_bool>(false)) {}

    bool isCancelled() const { return flag_->load(std::memory_order_relaxed); }
    void cancel() const { flag_->store(true, std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic_bool> flag_;
};

}  // namespace async
