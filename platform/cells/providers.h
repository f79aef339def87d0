#pragma once

#include <functional>
#include <memory>

namespace cells {

class Container;

// Descriptions of cells. A provider is a long-lived constant; the container makes its cell on first use
// and keys it by the provider's address.

// A plain value cell and the function that makes its first value.
template <typename T>
struct ValueProvider {
    std::function<T()> initial;
};

// An object cell: made once by its factory, never replaced.
template <typename T>
struct ObjectProvider {
    std::function<std::shared_ptr<T>(Container&)> create;
};

// A controller cell: C derives from StateController<S>; the cell's value is the controller's state.
template <typename C>
struct ControllerProvider {
    std::function<std::shared_ptr<C>(Container&)> create;
};

template <typename K, typename C, typename Hash>
struct FamilyProvider;

// One member of a keyed family, named by its key.
template <typename K, typename C, typename Hash>
struct FamilyMember {
    const FamilyProvider<K, C, Hash>* family;
    K key;
};

// A keyed family: one controller cell per key, keys compared by value (operator== and Hash).
template <typename K, typename C, typename Hash = std::hash<K>>
struct FamilyProvider {
    std::function<std::shared_ptr<C>(Container&, const K&)> create;

    FamilyMember<K, C, Hash> operator()(K key) const { return {this, std::move(key)}; }
};

}  // namespace cells
