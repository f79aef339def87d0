#pragma once

#include "platform/cells/notifier.h"

#include <utility>

namespace cells {

// A plain value cell: one value, replaced by updates.
template <typename T>
class ValueCell final : public Notifier<T> {
public:
    explicit ValueCell(T initial) : Notifier<T>(std::move(initial)) {}

    const T& read() const { return this->value(); }

    template <typename F>
    void update(F&& fn)
    {
        this->store(std::forward<F>(fn)(this->value()));
    }

    void set(T next) { this->store(std::move(next)); }
};

}  // namespace cells
