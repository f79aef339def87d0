#pragma once

#include "platform/cells/notifier.h"

#include <utility>

namespace cells {

// Base of every controller held in a controller cell: the controller alone replaces its state.
template <typename S>
class StateController : public Notifier<S> {
public:
    using State = S;

    const S& state() const { return this->value(); }

protected:
    explicit StateController(S initial) : Notifier<S>(std::move(initial)) {}

    void setState(S next) { this->store(std::move(next)); }
};

}  // namespace cells
