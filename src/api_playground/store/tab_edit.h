#pragma once

#include "src/api_playground/api_tool.h"
#include "src/api_playground/request_type.h"
#include "src/api_playground/store/stored_response.h"

#include <QString>

#include <optional>

// The changes this copy of the program made to one stored tab and has not written yet. Only the fields
// that were changed are set, so writing them never undoes what another writer changed in the others.
struct TabEdit {
    std::optional<QString> reqestBody;
    std::optional<RequestType> type;
    std::optional<QString> url;
    // The caption the user gave the tab.
    std::optional<QString> title;
    // The tab's last answer; the newest wins and it never clashes (it is a result, not the user's input).
    std::optional<StoredResponse> response;
    // The tab's request options (params, headers, auth, body kind) as compact JSON; the newest wins.
    std::optional<QByteArray> request;

    bool empty() const { return !touchesRecord() && !response && !request; }
    // Whether it changes the record itself, not only the side table.
    bool touchesRecord() const { return reqestBody || type || url || title; }
    // The newer edit's fields win.
    void merge(const TabEdit& newer);
    ApiTool applyTo(const ApiTool& record) const;
    // Whether someone else has changed a field this edit changes since `seen` was read or written here,
    // to a value other than ours: writing would silently overwrite their change.
    bool clashes(const ApiTool& seen, const ApiTool& stored) const;
};
