/*
 * Runs a tab's HTTP request and carries the outcome to the state, the store, the status bar and
 * the history. sendRequest() fills in the variables, enters the loading state and hands over to
 * the repo; the reply goes through finishRequest(), which updates the state and stores it, and
 * then record(), which copies that state into the history entry. The body and options for the next
 * send live in sendBody_ and options_, outside the state. Some updates address the store by the
 * tab's own record id, others by the selected tab's id.
 */
#include "src/api_playground/api_tool_controller.h"

#include "platform/cells/container.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_repo.h"
#include "src/api_playground/environment/substitution.h"
#include "src/api_playground/history/history_entry.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/status_bar/status_bar_controller.h"
#include "src/settings/api_playground_settings.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

ApiToolController::ApiToolController(cells::Container& container, ApiTool record, std::shared_ptr<ApiToolRepo> repo)
    : cells::StateController<ApiToolState>(ApiToolState::fromRecord(record)),
      container_(container),
      record_(std::move(record)),
      repo_(std::move(repo)),
      sendBody_(record_.reqestBody()),
      context_(std::make_unique<QObject>())
{
}

ApiToolController::~ApiToolController()
{
    // A closed tab's request stops here, and what it had received is freed.
    if (request_) request_->cancel();
}

void ApiToolController::sendRequest(const QString& url)
{
    // requestState stays set until finishRequest() ends the loading, so a second send cannot
    // replace request_ while it is in use.
    if (state().requestState) return;
    // `{{name}}` stands for a variable of the active environment; a name it does not have stops the send.
    const substitution::Request resolved =
        substitution::resolve(url, sendBody_, options_, container_.read(localDbProvider)->activeVariables());
    // Nothing is sent, so there is no history entry and the status bar is left alone. The state
    // gets the message and loses the figures of the previous answer.
    if (!resolved.unknown.isEmpty()) {
        ApiToolState next = state();
        next.error = substitution::unknownMessage(resolved.unknown);
        next.meta = ResponseMeta();
        setState(std::move(next));
        return;
    }
    _setLoading(true);
    const RequestType type = state().requestType;
    // A GET without a body names the body the tab was opened with; the others name the body they send.
    const QString& body = type == RequestType::get && !options_.sendsBody(type) ? record_.reqestBody() : sendBody_;
    // The history keeps what was typed, placeholders and all: an environment's secret values stay out of it.
    auto entry = std::make_shared<HistoryEntry>();
    // Only what is known at sending time goes in here; record() adds the answer later. The
    // callback shares ownership of the entry, which therefore outlives this function.
    entry->sentAt = QDateTime::currentMSecsSinceEpoch();
    entry->method = type;
    entry->url = url;
    entry->resolvedUrl = substitution::resolvedForScreen(url, container_.read(localDbProvider)->activeVariables());
    entry->options = HistoryEntry::withoutClearSecrets(options_);
    if (options_.sendsBody(type)) entry->setRequestBody(sendBody_.toUtf8());
    // The console gets the text as typed; the request below takes the resolved URL, body and
    // options.
    console::printLine(QStringLiteral("Request Body : ") + body);
    console::printLine(QStringLiteral("Url from textController") + url);
    ApiRequestLimits limits;
    limits.maxResponseBytes = ApiPlaygroundSettings::maxResponseBytes();
    // Seconds to milliseconds: 30 becomes 30000, and 0 stays 0, which means no time-out.
    limits.timeoutMs = state().timeoutSeconds * 1000;
    request_ = repo_->sendRequest(
        type, resolved.url, resolved.body, context_.get(),
        [this, url, entry](const ApiResult& result) {
            // Has to run before record(), which takes the answer from the state set here.
            finishRequest(url, result);
            record(*entry);
        },
        limits, resolved.options);
}

void ApiToolController::cancelRequest()
{
    if (!state().requestState || !request_) return;
    // The state is not touched here; leaving the loading state is left to finishRequest().
    request_->cancel(QStringLiteral("cancelled"));
}

void ApiToolController::setTimeoutSeconds(int seconds)
{
    ApiToolState next = state();
    // Negative values become 0. sendRequest() reads the value when it starts, so a request already
    // running keeps its limit.
    next.timeoutSeconds = std::max(0, seconds);
    setState(std::move(next));
}

void ApiToolController::finishRequest(const QString& url, const ApiResult& result)
{
    // Dropped before the first setState(), so code that runs on a state change finds no finished
    // request to cancel.
    request_.reset();
    ApiToolState next = state();
    next.meta.answered = result.answered;
    // Without an answer the status is 0, and the raw body and content type below are emptied too,
    // so nothing of an earlier answer is mixed with this failure.
    next.meta.status = result.answered ? result.status : 0;
    next.meta.reason = result.reason;
    next.meta.elapsedMs = result.elapsedMs;
    next.meta.bodyBytes = result.bodyBytes;
    next.meta.headers = result.headers;
    next.meta.bodyNotKept = false;
    next.rawBody = result.answered ? result.rawBody : RawBody();
    next.contentType = result.answered ? result.contentType : QByteArray();
    if (result.ok) {
        next.response = result.data;
        next.error.clear();
        // setState() comes first because keepResponse() stores what the state holds;
        // _setLoading(false) then changes a copy of that same state.
        setState(std::move(next));
        keepResponse();
        _setLoading(false);
        return;
    }
    console::printLine("Some error occured!");
    // An error answer shows its own body; a failure without an answer leaves the panel empty rather than
    // showing the previous request's body as if it were this one's.
    next.response = result.answered ? result.data : QByteArray();
    next.error = result.error.isEmpty() ? QStringLiteral("the request failed") : result.error;
    setState(std::move(next));
    keepResponse();
    _setLoading(false);
    // Must stay after _setLoading(false), which sets the status bar to ok and would otherwise wipe
    // out the error.
    container_.controllerOf(statusBarController)
        .updateState(ToolStatus::error, QStringLiteral("Error requesting ") + url);
}

void ApiToolController::record(HistoryEntry& entry)
{
    // Read from the state, so this is right only after finishRequest(). The entry is moved into
    // the store at the end and is not to be used afterwards.
    entry.meta = state().meta;
    entry.meta.bodyNotKept = false;
    entry.error = state().error;
    entry.setResponseBody(state().response);
    container_.read(localDbProvider)->recordHistory(std::move(entry));
}

void ApiToolController::_setLoading(bool loading)
{
    if (loading) {
        // The figures and raw body of the previous answer are cleared as the new request starts;
        // `response` is not reset here and is replaced in finishRequest().
        ApiToolState next = state().copyWith(true, std::nullopt, std::nullopt, QString());
        next.meta = ResponseMeta();
        next.rawBody = RawBody();
        setState(std::move(next));
    } else {
        setState(state().copyWith(false));
    }
    container_.controllerOf(statusBarController).updateState(loading ? ToolStatus::loading : ToolStatus::ok);
}

void ApiToolController::updateRequestBody(const QString& text)
{
    // This changes the controller's own body, while the list and the store below are addressed by
    // the selected id, so call it on the selected tab's controller.
    sendBody_ = text;
    const std::int64_t id = container_.read(selectedApiToolIdProvider);
    const ApiToolList& current = container_.read(apiToolInstanceListProvider);
    // A record without an id compares unequal to any number and is never matched.
    const auto found = std::find_if(current.begin(), current.end(), [id](const ApiTool& r) { return r.id() == id; });
    if (found != current.end()) {
        const auto position = found - current.begin();
        container_.update(apiToolInstanceListProvider, [&](const ApiToolList& list) {
            // The updater works on a copy and returns it as the new list, so the entry is
            // addressed by position; an iterator into the old list would not fit the copy.
            ApiToolList next = list;
            next[std::size_t(position)] = list[std::size_t(position)].copyWith(text);
            return next;
        });
    }
    // Stored even when the list has no such tab.
    container_.read(localDbProvider)->updateRequestBody(id, text);
}

void ApiToolController::updateRequestType(RequestType type)
{
    setState(state().copyWith(std::nullopt, type));
    const std::int64_t id = container_.read(selectedApiToolIdProvider);
    container_.read(localDbProvider)->updateApiToolRequestType(id, type);
}

void ApiToolController::adoptStored(const ApiTool& stored)
{
    // The next send uses the adopted body at once; record_ itself stays as it was.
    sendBody_ = stored.reqestBody();
    setState(state().copyWith(std::nullopt, stored.type()));
}

void ApiToolController::updateUrl(const QString& url)
{
    // Uses this tab's own id, not the selected one, so a change still reaches the right record
    // after another tab is selected. Without an id nothing is stored.
    if (const auto id = record_.id()) container_.read(localDbProvider)->updateApiToolUrl(*id, url);
}

void ApiToolController::keepResponse()
{
    const std::optional<std::int64_t> id = record_.id();
    if (!id) return;
    // Saves meta, error and body from the state, so callers set the state first.
    container_.read(localDbProvider)
        ->saveResponse(*id, StoredResponse::of(state().meta, state().error, state().response));
}

void ApiToolController::updateRequestOptions(const RequestOptions& options)
{
    // Unchanged options cause no write to the store.
    if (options == options_) return;
    options_ = options;
    if (const auto id = record_.id()) container_.read(localDbProvider)->updateRequestOptions(*id, options_);
}

void ApiToolController::restoreResponse()
{
    const std::optional<std::int64_t> id = record_.id();
    if (!id) return;
    // Taken before the check for a kept answer, so a tab that has no stored answer still gets its
    // options.
    options_ = container_.read(localDbProvider)->requestOptions(*id);
    const std::optional<StoredResponse> kept = container_.read(localDbProvider)->lastResponse(*id);
    if (!kept) return;
    ApiToolState next = state();
    next.meta = kept->meta;
    next.error = kept->error;
    next.response = kept->body;
    setState(std::move(next));
}
