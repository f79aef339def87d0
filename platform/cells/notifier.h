#pragma once

#include "platform/cells/same_value.h"
#include "platform/cells/subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cells {

// Holds a value and tells its listeners, synchronously and in subscription order, when a different value
// is stored. Listeners added or removed while listeners are being told take effect from the next change.
template <typename T>
class Notifier {
public:
    using Listener = std::function<void(const T&)>;

    explicit Notifier(T initial) : value_(std::move(initial)) {}
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;
    virtual ~Notifier() { *alive_ = false; }

    const T& value() const { return value_; }

    // Gives mutable access without notifying anybody: an in-place change is not a change.
    T& valueInPlace() { return value_; }

    Subscription subscribe(Listener listener)
    {
        const std::uint64_t id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<bool> alive = alive_;
        return Subscription([this, id, alive] {
            if (auto a = alive.lock(); a && *a) removeListener(id);
        });
    }

    std::size_t listenerCount() const { return listeners_.size(); }

protected:
    void store(T next)
    {
        const bool same = isSameValue(value_, next);
        value_ = std::move(next);
        if (same) return;
        // Copy first: a listener may subscribe or cancel while we iterate.
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) (*entry.listener)(value_);
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };

    void removeListener(std::uint64_t id)
    {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }

    T value_;
    std::vector<Entry> listeners_;
    std::uint64_t nextId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace cells
