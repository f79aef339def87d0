#pragma once

#include <QStringList>

#include <array>

// The tables a request store holds beside the ApiTool records, with the statement that makes each and its
// columns in order (an existing table with other columns is not ours).
namespace store_tables {

struct Table {
    const char* name;
    const char* create;
    // Version of the store that added it.
    int since;
};

// Version 2: the request's settings and the last answer of each tab.
// Version 3: the strip's order, the closed tabs that can be reopened, the history of sent requests and the
// environments with their variables.
// Version 4: the searchable text of the history.
extern const std::array<Table, 7> sideTables;

// The columns a table made by `create` has, in order.
QStringList columnsOf(const Table& table);

}  // namespace store_tables
