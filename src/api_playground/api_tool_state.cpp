#include "src/api_playground/api_tool_state.h"

#include <utility>

ApiToolState ApiToolState::fromRecord(const ApiTool& record)
{
    return ApiToolState{false, record.type(), record.response().toUtf8(), QString(), 0};
}

ApiToolState ApiToolState::copyWith(std::optional<bool> newRequestState, std::optional<RequestType> newRequestType,
                                    std::optional<QByteArray> newResponse, std::optional<QString> newError) const
{
    return ApiToolState{newRequestState.value_or(requestState), newRequestType.value_or(requestType),
                        newResponse ? std::move(*newResponse) : response, newError ? std::move(*newError) : error,
                        timeoutSeconds};
}
