#pragma once

#include <string>

namespace classgen {

// A field that could not take the name its JSON key gives, because another member of the same class has
// that name already. The key itself is still read and written exactly.
struct FieldRename {
    std::string className;  // the class that holds the field
    std::string key;        // the JSON key, as decoded
    std::string wanted;     // the name the key gives
    std::string given;      // the unique name written instead
};

}  // namespace classgen
