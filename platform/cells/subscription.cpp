/*
 * Runs the held callback at most once, on cancel, reassignment or destruction.
 */
#include "platform/cells/subscription.h"

#include <utility>

namespace cells {

Subscription::Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

// A moved-from std::function has an unspecified value, so the source is emptied explicitly.
Subscription::Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

Subscription::~Subscription() { cancel(); }

void Subscription::cancel()
{
    // Emptied before the call, so a reentrant cancel() does nothing.
    if (auto c = std::exchange(cancel_, nullptr)) c();
}

}  // namespace cells
