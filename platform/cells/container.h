#pragma once

#include "platform/cells/providers.h"
#include "platform/cells/value_cell.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace cells {

// The process-wide home of every cell. Cells are made on first read or watch and live as long as the
// container; nothing is disposed when its last watcher goes away.
class Container final {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    static Container& global();

    // --- plain value cells
    template <typename T>
    ValueCell<T>& cell(const ValueProvider<T>& provider)
    {
        auto& slot = cells_[&provider];
        if (!slot) slot = std::make_shared<ValueCell<T>>(provider.initial());
        return *std::static_pointer_cast<ValueCell<T>>(slot);
    }

    template <typename T>
    const T& read(const ValueProvider<T>& provider)
    {
        return cell(provider).read();
    }

    template <typename T, typename F>
    void update(const ValueProvider<T>& provider, F&& fn)
    {
        cell(provider).update(std::forward<F>(fn));
    }

    // --- object cells
    template <typename T>
    std::shared_ptr<T> read(const ObjectProvider<T>& provider)
    {
        if (auto it = cells_.find(&provider); it != cells_.end()) return std::static_pointer_cast<T>(it->second);
        // The factory may read other cells, so insert only after it returns.
        auto made = provider.create(*this);
        cells_[&provider] = made;
        return made;
    }

    // --- controller cells
    template <typename C>
    C& controllerOf(const ControllerProvider<C>& provider)
    {
        if (auto it = cells_.find(&provider); it != cells_.end()) return *std::static_pointer_cast<C>(it->second);
        auto made = provider.create(*this);
        cells_[&provider] = made;
        return *made;
    }

    template <typename C>
    const typename C::State& read(const ControllerProvider<C>& provider)
    {
        return controllerOf(provider).state();
    }

    // --- keyed families
    template <typename K, typename C, typename H>
    C& controllerOf(const FamilyMember<K, C, H>& member)
    {
        auto& slot = cells_[member.family];
        if (!slot) slot = std::make_shared<std::unordered_map<K, std::shared_ptr<C>, H>>();
        auto& members = *std::static_pointer_cast<std::unordered_map<K, std::shared_ptr<C>, H>>(slot);
        if (auto it = members.find(member.key); it != members.end()) return *it->second;
        auto made = member.family->create(*this, member.key);
        // The factory may have added members; look the map up again rather than keep an iterator.
        return *members.emplace(member.key, std::move(made)).first->second;
    }

    template <typename K, typename C, typename H>
    const typename C::State& read(const FamilyMember<K, C, H>& member)
    {
        return controllerOf(member).state();
    }

private:
    std::unordered_map<const void*, std::shared_ptr<void>> cells_;
};

}  // namespace cells
