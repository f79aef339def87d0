/*
 * Builds and copies a tab's state: fromRecord takes only the request type and the response,
 * re-encoded as UTF-8, from the record.
 */
#include "src/api_playground/api_tool_state.h"

#include <utility>

ApiToolState ApiToolState::fromRecord(const ApiTool& record)
{
    ApiToolState state;
    state.requestType = record.type();
    state.response = record.response().toUtf8();
    return state;
}

ApiToolState ApiToolState::copyWith(std::optional<bool> newRequestState, std::optional<RequestType> newRequestType,
                                    std::optional<QByteArray> newResponse, std::optional<QString> newError) const
{
    ApiToolState next = *this;
    next.requestState = newRequestState.value_or(requestState);
    next.requestType = newRequestType.value_or(requestType);
    // An omitted argument keeps the old value, while an empty string clears it.
    if (newResponse) next.response = std::move(*newResponse);
    if (newError) next.error = std::move(*newError);
    return next;
}
