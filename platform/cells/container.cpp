#include "platform/cells/container.h"

namespace cells {

Container& Container::global()
{
    // Made on first use and deliberately never destroyed: cells live until the process ends.
    static Container* instance = new Container;
    return *instance;
}

}  // namespace cells
