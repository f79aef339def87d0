#pragma once

#include "platform/cells/container.h"
#include "platform/cells/subscription.h"

#include <QObject>

#include <functional>
#include <unordered_map>

namespace cells {

// Lets a screen watch cells. Every change of a watched value schedules one redraw at the next turn of the
// event loop, however many changes arrive before it. Owned by the screen (as a QObject child), so its
// subscriptions end when the screen goes away.
class Watcher final : public QObject {
public:
    Watcher(QObject* owner, std::function<void()> redraw, Container& container = Container::global());

    Container& container() const { return container_; }

    template <typename T>
    const T& watch(Notifier<T>& notifier)
    {
        auto& sub = subscriptions_[&notifier];
        if (!sub.active()) sub = notifier.subscribe([this](const T&) { scheduleRedraw(); });
        return notifier.value();
    }

    template <typename T>
    const T& watch(const ValueProvider<T>& provider)
    {
        return watch<T>(container_.cell(provider));
    }

    template <typename C>
    const typename C::State& watch(const ControllerProvider<C>& provider)
    {
        return watch<typename C::State>(container_.controllerOf(provider));
    }

    template <typename K, typename C, typename H>
    const typename C::State& watch(const FamilyMember<K, C, H>& member)
    {
        return watch<typename C::State>(container_.controllerOf(member));
    }

    // Drops every subscription, e.g. before a screen stops caring about a family member.
    void unwatchAll() { subscriptions_.clear(); }

    bool redrawPending() const { return pending_; }

private:
    void scheduleRedraw();

    Container& container_;
    std::function<void()> redraw_;
    std::unordered_map<const void*, Subscription> subscriptions_;
    bool pending_ = false;
};

}  // namespace cells
