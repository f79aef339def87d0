#pragma once

#include "src/api_playground/api_tool.h"

#include <cstdint>
#include <optional>

// The records of the store as this connection last read or wrote them, with SQLite's data_version of the
// read. Another connection (another copy of the program) that writes moves the version on, and the copy
// is dropped.
class ApiToolListCache final {
public:
    bool isEmpty() const { return !list_; }
    // The copy while `version` is the one it was read at; else drops it and gives nullopt.
    std::optional<ApiToolList> read(std::int64_t version);
    void fill(ApiToolList list, std::int64_t version);
    // A record this connection wrote or removed.
    void store(const ApiTool& record);
    void erase(std::int64_t id);
    void reset() { list_.reset(); }

private:
    std::optional<ApiToolList> list_;
    std::int64_t version_ = -1;
};
