/*
 * Lays out one request tab as a screen and keeps it in step with that tab's controller. Edits in
 * the widgets are written to the tab's content and passed to the controller; changes of the
 * watched state come back through redraw, which copies the state into the widgets. The screen
 * serves one tab at a time, and showTab swaps it for another. Since redraw writes into the same
 * widgets that report edits, the handlers depend on which Qt signals fire for a change made by
 * code. Environments are read from the local database and shown by showEnvironments.
 */
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/environment/substitution.h"
#include "src/api_playground/screens/environment_dialog.h"

#include "platform/cells/watcher.h"
#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/curl/curl_command.h"
#include "src/api_playground/curl/dart_snippet.h"
#include "src/api_playground/response_tools/response_names.h"
#include "src/api_playground/screens/collapsible_response.h"
#include "src/api_playground/screens/headers_table.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/key_value_table.h"
#include "src/api_playground/screens/options_look.h"
#include "src/api_playground/screens/request_body.h"
#include "src/api_playground/screens/request_options_panel.h"
#include "src/api_playground/screens/request_type_drop_down.h"
#include "src/api_playground/screens/response_line.h"
#include "src/api_playground/screens/response_text.h"
#include "src/api_playground/screens/response_widget.h"
#include "src/api_playground/screens/tool_button_look.h"
#include "src/api_playground/screens/url_input.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/api_playground/url_params.h"
#include "src/app/app.h"
#include "src/app/commands/feature_actions.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/theme/theme.h"
#include "src/widgets/palette.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// Starts from the label's own font and palette, so whatever the style does not set stays as it
// was.
void setTextLook(QLabel* label, const TextStyle& style)
{
    label->setFont(style.font(label->font()));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, style.color);
    label->setPalette(p);
}
}  // namespace

// The handlers connected here reach the controller through controller(), which looks it up from
// tab_ at the time of the call, so they stay right after showTab has changed the tab. The call to
// redraw comes last because it needs bodyRow_ and bodyColumn_, which are created on the way.
ApiPlaygroundTool::ApiPlaygroundTool(std::shared_ptr<ApiToolTabContent> tab, QWidget* parent)
    : QWidget(parent),
      tab_(std::move(tab)),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      method_(new RequestTypeDropDown(this)),
      url_(new UrlInput(this)),
      timeout_(new QSpinBox(this)),
      environment_(new QComboBox(this)),
      send_(new QPushButton(QStringLiteral("Send"), this)),
      options_(new RequestOptionsPanel(this)),
      bodyCaption_(new QLabel(QStringLiteral("Request Body"), this)),
      body_(new RequestBody(this)),
      filler_(new QWidget(this)),
      errorLine_(new QLabel(this)),
      responseLine_(new ResponseLine(this)),
      response_(new CollapsibleResponse(this)),
      importCurl_(new QPushButton(QStringLiteral("Import curl"), this)),
      copyCurl_(new QPushButton(QStringLiteral("Copy as curl"), this)),
      copyHttp_(new QPushButton(QStringLiteral("Copy as Dart (http)"), this)),
      copyDio_(new QPushButton(QStringLiteral("Copy as Dart (dio)"), this)),
      toolNote_(new QLabel(this))
{
    console::printLine(QStringLiteral("index of tool %1").arg(tab_->tool.index()));

    send_->setAccessibleName(QStringLiteral("Send"));
    send_->setFixedHeight(45);
    send_->setFocusPolicy(Qt::StrongFocus);
    send_->setCursor(Qt::PointingHandCursor);
    send_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                        " padding: 0 22px; font-size: 14px; }"
                                        "QPushButton:disabled { background: %2; color: %3; }"
                                        "QPushButton:focus { border: 2px solid %4; }")
                             .arg(colors::css(colors::blue), colors::css(colors::blueGrey),
                                  colors::css(colors::paleBlueGrey), colors::css(colors::deepBlue)));
    bodyCaption_->setBuddy(body_);
    errorLine_->setAccessibleName(QStringLiteral("Request error"));
    errorLine_->setWordWrap(true);
    errorLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorLine_->setContentsMargins(0, 0, 0, 6);
    errorLine_->hide();
    QFont small = errorLine_->font();
    small.setPixelSize(12);
    errorLine_->setFont(small);
    {
        QPalette p = errorLine_->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgba(colors::red));
        errorLine_->setPalette(p);
    }

    auto* requestLine = new QHBoxLayout;
    requestLine->setSpacing(0);
    requestLine->addWidget(method_);
    requestLine->addWidget(url_, 1);
    requestLine->addSpacing(10);
    requestLine->addWidget(environment_);
    requestLine->addSpacing(10);
    requestLine->addWidget(timeout_);
    requestLine->addSpacing(10);
    requestLine->addWidget(send_);

    // Curl in and out, and the request as Dart code.
    importCurl_->setAccessibleName(QStringLiteral("Import curl from the clipboard"));
    importCurl_->setToolTip(QStringLiteral("Read a curl command from the clipboard into this tab"));
    copyCurl_->setAccessibleName(QStringLiteral("Copy as curl"));
    copyHttp_->setAccessibleName(QStringLiteral("Copy as Dart with package:http"));
    copyDio_->setAccessibleName(QStringLiteral("Copy as Dart with dio"));
    auto* toolsLine = new QHBoxLayout;
    toolsLine->setContentsMargins(0, 8, 0, 0);
    toolsLine->setSpacing(6);
    for (QPushButton* button : {importCurl_, copyCurl_, copyHttp_, copyDio_}) {
        button->setFocusPolicy(Qt::StrongFocus);
        toolsLine->addWidget(button);
    }
    toolNote_->setAccessibleName(QStringLiteral("Request tools message"));
    toolNote_->setWordWrap(true);
    toolNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    toolNote_->setFont(small);
    toolsLine->addWidget(toolNote_, 1);
    connect(importCurl_, &QPushButton::clicked, this,
            [this] { importCurl(QApplication::clipboard()->text().trimmed()); });
    // The copy buttons gather the request when clicked, so they copy what the tab holds at that
    // moment, whether it was sent or not.
    connect(copyCurl_, &QPushButton::clicked, this,
            [this] { copyText(curl_command::toCurl(currentRequest()), QStringLiteral("curl")); });
    connect(copyHttp_, &QPushButton::clicked, this,
            [this] { copyText(dart_snippet::http(currentRequest()), QStringLiteral("Dart (package:http)")); });
    connect(copyDio_, &QPushButton::clicked, this,
            [this] { copyText(dart_snippet::dio(currentRequest()), QStringLiteral("Dart (dio)")); });
    // Shares its path with the import button, so both report success and failure in the same way.
    url_->setCurlPasteHandler([this](const QString& command) { importCurl(command); });
    connect(response_->copyButton(), &QPushButton::clicked, this, [this] {
        responseWidget()->copyAll();
        note(QStringLiteral("Copied the response."));
    });
    connect(response_->saveButton(), &QPushButton::clicked, this, [this] { saveResponse(); });
    connect(response_->dartClassesButton(), &QPushButton::clicked, this, [this] { openClasses(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(0);
    column->addSpacing(20);
    column->addLayout(requestLine);
    column->addLayout(toolsLine);
    column->addSpacing(12);
    // Params, Headers, Auth and Body kind sit beside the body, sharing its height, so the response keeps
    // the room it had.
    options_->setMinimumSize(260, 60);
    options_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Kept in a member, like the row below, because redraw changes this column's stretch when the
    // body comes or goes.
    bodyColumn_ = new QVBoxLayout;
    QVBoxLayout* bodyColumn = bodyColumn_;
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(bodyCaption_);
    bodyColumn->addWidget(body_, 1);
    // Takes the body's place under GET, so the response stays right below the request line.
    bodyColumn->addWidget(filler_, 1);
    bodyRow_ = new QHBoxLayout;
    QHBoxLayout* bodyRow = bodyRow_;
    bodyRow->setSpacing(16);
    bodyRow->addWidget(options_, 2);
    bodyRow->addLayout(bodyColumn, 3);
    column->addLayout(bodyRow, 1);
    column->addSpacing(10);
    column->addWidget(responseLine_);
    column->addWidget(errorLine_);
    column->addWidget(response_);

    // textEdited fires for the user's typing and not for setText, so a URL set by redraw,
    // optionsEdited or importCurl does not come back here as an edit.
    connect(url_, &QLineEdit::textEdited, this, [this](const QString& text) { urlEdited(text); });
    options_->setChangeHandler([this](const RequestOptions& options) { optionsEdited(options); });
    timeout_->setAccessibleName(QStringLiteral("Time-out"));
    // The field inside takes the focus; it carries the name a screen reader reads.
    if (auto* field = timeout_->findChild<QLineEdit*>()) field->setAccessibleName(timeout_->accessibleName());
    timeout_->setToolTip(QStringLiteral("Stop this tab's request when it takes longer than this"));
    // The spin box shows its special text in place of the minimum, so 0 reads "No time-out".
    timeout_->setRange(0, 3600);
    timeout_->setSuffix(QStringLiteral(" s"));
    timeout_->setSpecialValueText(QStringLiteral("No time-out"));
    timeout_->setFixedHeight(45);
    // Otherwise typing 120 would report 1, 12 and 120 in turn, and each would become the tab's
    // time-out.
    timeout_->setKeyboardTracking(false);
    connect(timeout_, &QSpinBox::valueChanged, this, [this](int seconds) {
        if (seconds != controller().state().timeoutSeconds) controller().setTimeoutSeconds(seconds);
    });
    connect(url_, &QLineEdit::returnPressed, this, [this] {
        // Enter only starts a request: while one runs, the same click would cancel it.
        if (!controller().state().requestState) send_->click();
    });
    // While the request runs, the same button cancels it.
    connect(send_, &QPushButton::clicked, this, [this] {
        if (controller().state().requestState)
            controller().cancelRequest();
        else
            controller().sendRequest(url_->text());
    });
    // Ctrl+Enter and Ctrl+L are the screen's (see ApiToolWindow), so they work from the tabs too.
    url_->setToolTip(QStringLiteral("URL (Ctrl+L); Enter sends"));
    url_->setMinimumWidth(160);
    environment_->setAccessibleName(QStringLiteral("Environment"));
    environment_->setToolTip(QStringLiteral("Active environment: {{name}} in the request stands for its value"));
    environment_->setFixedHeight(45);
    environment_->setFocusPolicy(Qt::StrongFocus);
    // activated fires only for a choice made by the user, so refilling the list in
    // showEnvironments does not end up in environmentChosen.
    connect(environment_, &QComboBox::activated, this, [this](int index) { environmentChosen(index); });
    // Unlike textEdited, this fires for setText too, so the tooltip and the red mark also follow a
    // URL that was imported or came with another tab.
    connect(url_, &QLineEdit::textChanged, this, [this] { showResolvedUrl(); });
    showEnvironments();
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while the focus is in this widget or anything inside it, and leaves the rest of
    // the window alone.
    cancel->setContext(Qt::WidgetWithChildrenShortcut);
    connect(cancel, &QShortcut::activated, this, [this] { controller().cancelRequest(); });
    method_->setChoiceHandler([this](const QString& text) {
        console::printLine(QStringLiteral("Selected state is ") + text);
        controller().updateRequestType(request_type::fromText(text));
    });
    body_->setChangeHandler([this](const QString& text) {
        // The tab's copy has to be updated along with the controller, because redraw takes the
        // body text from tab_ and not from the state; a stale copy would put the old text back.
        tab_->body = text;
        controller().updateRequestBody(text);
    });
    // Typing is saved a moment later; leaving the body writes it at once.
    body_->panel()->editor()->installEventFilter(this);
    url_->installEventFilter(this);
    redraw();
}

// Edits may still be waiting to be written, so they are flushed before the screen goes.
ApiPlaygroundTool::~ApiPlaygroundTool() { flushTyping(); }

// Only listens: the event goes on to the base class in either case, so the editor and the URL
// field still handle their own loss of focus.
bool ApiPlaygroundTool::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == body_->panel()->editor() || watched == url_)) flushTyping();
    return QWidget::eventFilter(watched, event);
}

void ApiPlaygroundTool::flushTyping() const { watcher_->container().read(localDbProvider)->flushPendingWrites(); }

// The counterpart of optionsEdited: here the typed text leads and the Params rows are made from
// it, with the current rows passed in as well. The URL field itself is not set, so the cursor
// stays where the user is typing.
void ApiPlaygroundTool::urlEdited(const QString& text)
{
    // Set before the controller hears of it, since a redraw compares the field with this text and
    // would otherwise put the old URL back.
    tab_->url = text;
    controller().updateUrl(text);
    // The Params table follows the URL's query as it is typed.
    RequestOptions options = controller().requestOptions();
    options.params = url_params::fromUrl(text, options.params);
    controller().updateRequestOptions(options);
    options_->showOptions(options);
}

// Here the table leads and the URL follows. The new rows are compared with those the controller
// still holds, so updateRequestOptions must come after that test; called earlier, it would make
// both sides equal and the URL would keep its old query. Edits to headers, authorisation or body
// kind leave the URL alone.
void ApiPlaygroundTool::optionsEdited(const RequestOptions& options)
{
    // And the URL's query follows the Params table.
    if (options.params != controller().requestOptions().params) {
        const QString url = url_params::withParams(url_->text(), options.params);
        if (url != url_->text()) {
            // The field, the tab and the controller each hold the URL, and setText does not run
            // urlEdited, so the other two are told by hand.
            url_->setText(url);
            tab_->url = url;
            controller().updateUrl(url);
        }
    }
    controller().updateRequestOptions(options);
    redraw();
}

ResponseWidget* ApiPlaygroundTool::responseWidget() const { return response_->response(); }

ApiToolController& ApiPlaygroundTool::controller() const { return apiControllerFor(watcher_->container(), tab_->tool); }

// Pending edits are written out before the switch. Asking for the tab already shown does nothing,
// which spares a flush and a full redraw.
void ApiPlaygroundTool::showTab(std::shared_ptr<ApiToolTabContent> tab)
{
    if (tab == tab_) return;
    flushTyping();
    tab_ = std::move(tab);
    // Stop hearing the previous tab's controller.
    watcher_->unwatchAll();
    // Fills the widgets from the new tab and takes up the watches again, on the theme as well as
    // on the new controller.
    redraw();
}

// Brings the widgets in line with the theme, the tab and its controller's state. It keeps no
// record of what changed, so it can be called after any edit; where setting an equal value would
// disturb the user, the value is compared first.
void ApiPlaygroundTool::redraw()
{
    // Watched rather than read, so a change of theme leads back here.
    const bool dark = watcher_->watch(themeStateProvider);
    // A tab that has just closed is not brought back to life: the screen moves on to another tab.
    if (!watcher_->container().read(apiToolTabMapProvider).contains(tab_->tool.id().value_or(0))) return;
    const ApiToolState& state = watcher_->watch<ApiToolState>(controller());

    // Fonts, palettes and style sheets are set only when the theme differs from the one last
    // applied, so an ordinary change of state does not restyle the screen.
    if (darkMode_ != int(dark)) {
        darkMode_ = int(dark);
        method_->setDarkMode(dark);
        url_->setDarkMode(dark);
        const TextStyle& caption = AppTheme::subHeadingStyle(dark);
        setTextLook(bodyCaption_, caption);
        response_->setCaptionFont(caption.font(font()), caption.color);
        // The tables and fields of the options and the headers list follow the theme.
        const QString look = optionsLookStyleSheet(dark);
        options_->setStyleSheet(look);
        response_->headers()->setStyleSheet(look);
        QPalette field = timeout_->palette();
        field.setColor(QPalette::Base, dark ? QColor::fromRgba(colors::nearBlack) : QColor(Qt::white));
        field.setColor(QPalette::Text, AppTheme::labelColor(dark));
        field.setColor(QPalette::Button, dark ? QColor::fromRgba(colors::darkSurface) : QColor(0xee, 0xee, 0xee));
        field.setColor(QPalette::ButtonText, AppTheme::labelColor(dark));
        timeout_->setPalette(field);
        environment_->setPalette(field);
        // The drop-down list is a widget of its own, so it is given the palette too.
        environment_->view()->setPalette(field);
        const QString tools = toolButtonLook(dark);
        for (QPushButton* button : {importCurl_, copyCurl_, copyHttp_, copyDio_}) button->setStyleSheet(tools);
    }
    method_->showLabel(request_type::label(state.requestType));
    // Setting an equal text would still move the cursor to the end, in the middle of the user's
    // typing.
    if (url_->text() != tab_->url) url_->setText(tab_->url);
    send_->setText(state.requestState ? QStringLiteral("Cancel") : QStringLiteral("Send"));
    send_->setAccessibleName(send_->text());
    send_->setToolTip(state.requestState ? QStringLiteral("Cancel the request (Esc)")
                                         : QStringLiteral("Send the request (Ctrl+Enter)"));
    if (timeout_->value() != state.timeoutSeconds) {
        // Keeps a value that comes from the state from being reported as a change by the user.
        const QSignalBlocker quiet(timeout_);
        timeout_->setValue(state.timeoutSeconds);
    }

    const RequestOptions& options = controller().requestOptions();
    options_->showOptions(options);
    options_->showMethod(state.requestType);
    // sendsBody is also true for a form, but a form is made of rows in the options and not of
    // text, so the editor shows for json and text alone.
    const bool hasBody = options.sendsBody(state.requestType) && (options.bodyKind == RequestOptions::BodyKind::json ||
                                                                  options.bodyKind == RequestOptions::BodyKind::text);
    if (hasBody) body_->showText(tab_->body, dark);
    bodyCaption_->setVisible(hasBody);
    body_->setVisible(hasBody);
    // Without a body the options take the whole row.
    filler_->setVisible(false);
    // With a body the column takes 3 parts against the options' 2; with 0 the hidden column claims
    // no share of the row.
    bodyRow_->setStretchFactor(bodyColumn_, hasBody ? 3 : 0);

    // A running request blanks the last error, and further down the last response line and
    // headers, so that nothing old reads as its result.
    const QString error =
        state.requestState || state.error.isEmpty() ? QString() : QStringLiteral("Request failed: ") + state.error;
    if (errorLine_->text() != error) errorLine_->setText(error);
    errorLine_->setVisible(!error.isEmpty());

    responseLine_->showMeta(state.requestState ? ResponseMeta() : state.meta, dark);
    response_->headers()->showHeaders(state.requestState ? QList<std::pair<QByteArray, QByteArray>>()
                                                         : state.meta.headers);
    response_->response()->showState(state.requestState, state.response, state.rawBody);
}

// Draws on three places: method and options from the controller, the URL from the field and the
// body from the tab. Placeholders such as {{name}} are not replaced at this step.
TabRequest ApiPlaygroundTool::currentRequest() const
{
    TabRequest request;
    request.method = controller().state().requestType;
    request.url = url_->text();
    request.body = tab_->body;
    request.options = controller().requestOptions();
    return request;
}

// Takes over the whole command or changes nothing: parsing is finished before the first field is
// set. The message returned is the one shown beside the buttons.
QString ApiPlaygroundTool::importCurl(const QString& command)
{
    const curl_command::Parsed parsed = curl_command::parse(command);
    if (!parsed.request) {
        const QString message =
            QStringLiteral("Could not import the curl command: %1. Nothing was changed.").arg(parsed.error);
        note(message, true);
        return message;
    }
    const TabRequest& request = *parsed.request;
    // Code that sets the field does not trigger urlEdited, so the tab and the controller are
    // updated here one by one. The redraw after them brings the body, method and options into
    // their widgets.
    url_->setText(request.url);
    tab_->url = request.url;
    controller().updateUrl(request.url);
    tab_->body = request.body;
    controller().updateRequestBody(request.body);
    controller().updateRequestType(request.method);
    controller().updateRequestOptions(request.options);
    redraw();
    const QString message = QStringLiteral("Imported the curl command.");
    note(message);
    return message;
}

// The colour is set each time along with the text, so a plain message after an error does not stay
// red.
void ApiPlaygroundTool::note(const QString& text, bool error)
{
    toolNote_->setText(text);
    QPalette p = toolNote_->palette();
    p.setColor(QPalette::WindowText, error ? QColor::fromRgba(colors::red) : AppTheme::labelColor(darkMode_ != 0));
    toolNote_->setPalette(p);
}

void ApiPlaygroundTool::copyText(const QString& text, const QString& what)
{
    QApplication::clipboard()->setText(text);
    note(QStringLiteral("Copied the request as %1.").arg(what));
}

// Refills the list from the database and then everything that depends on the active environment.
// Each entry carries the number environmentChosen acts on: 0 for no environment, the environment's
// id, or -1 for the edit entry.
void ApiPlaygroundTool::showEnvironments()
{
    const EnvironmentList list = watcher_->container().read(localDbProvider)->environments();
    const QSignalBlocker quiet(environment_);
    environment_->clear();
    environment_->addItem(QStringLiteral("No environment"), qint64{0});
    int active = 0;
    for (const Environment& environment : list) {
        environment_->addItem(environment.name, qint64{environment.id});
        // Read right after the entry was added, so count() - 1 is its own index: the second
        // environment makes the count 3 and gets index 2. When none is active, 0 selects "No
        // environment".
        if (environment.active) active = environment_->count() - 1;
    }
    environment_->insertSeparator(environment_->count());
    environment_->addItem(QStringLiteral("Edit environments…"), qint64{-1});
    environment_->setCurrentIndex(active);
    // The active environment may be another one now, so the placeholders in the URL are resolved
    // again.
    showResolvedUrl();
    const QList<Environment::Variable> variables = watcher_->container().read(localDbProvider)->activeVariables();
    options_->paramsTable()->setVariables(variables);
    options_->headersTable()->setVariables(variables);
}

void ApiPlaygroundTool::environmentChosen(int index)
{
    const qint64 id = environment_->itemData(index).toLongLong();
    if (id < 0) {
        // The box stands on the edit entry at this point. editEnvironments ends in
        // showEnvironments, after Cancel too, which puts the selection back on the active
        // environment.
        editEnvironments();
        return;
    }
    auto db = watcher_->container().read(localDbProvider);
    EnvironmentList list = db->environments();
    // Marks the chosen environment and clears the others in one pass. "No environment" comes with
    // id 0, so it clears them all as long as no stored environment has that id.
    for (Environment& environment : list) environment.active = environment.id == id;
    QString error;
    if (!db->saveEnvironments(list, error))
        note(QStringLiteral("The environment is kept but not saved yet: %1").arg(error), true);
    showEnvironments();
}

void ApiPlaygroundTool::editEnvironments()
{
    auto db = watcher_->container().read(localDbProvider);
    EnvironmentDialog dialog(db->environments(), this);
    // Cancel leaves the database as it was; the changed list is fetched from the dialog only once
    // it is accepted.
    if (dialog.exec() == QDialog::Accepted) {
        QString error;
        if (!db->saveEnvironments(dialog.environments(), error))
            note(QStringLiteral("The environments are kept but not saved yet: %1").arg(error), true);
    }
    showEnvironments();
}

// Runs on each change of the URL's text and whenever the environments are shown anew, since either
// can make a name known or unknown.
void ApiPlaygroundTool::showResolvedUrl()
{
    const QString text = url_->text();
    QString tip = QStringLiteral("URL (Ctrl+L); Enter sends");
    bool unknown = false;
    // A URL without placeholders needs no lookup in the database, and with unknown still false any
    // red mark left from before is taken away below.
    if (text.contains(QLatin1String("{{"))) {
        const QList<Environment::Variable> variables = watcher_->container().read(localDbProvider)->activeVariables();
        const substitution::Result result = substitution::substitute(text, variables);
        tip = QStringLiteral("Sends: %1\n%2").arg(substitution::resolvedForScreen(text, variables), tip);
        if (!result.unknown.isEmpty()) tip += QStringLiteral("\n") + substitution::unknownMessage(result.unknown);
        unknown = !result.unknown.isEmpty();
    }
    // An unknown name turns the field's text red until it is known.
    if (unknown != urlMarked_) {
        QPalette p = url_->palette();
        // The normal colour is remembered just before the text turns red and put back later. The
        // test on urlMarked_ above sees to it that red itself is not remembered as the normal
        // colour.
        if (unknown) urlText_ = p.color(QPalette::Text);
        p.setColor(QPalette::Text, unknown ? QColor::fromRgba(colors::red) : urlText_);
        url_->setPalette(p);
        urlMarked_ = unknown;
    }
    url_->setToolTip(tip);
}

// Goes through the button, so it takes the same path as a mouse click; without the test it would
// cancel a request that is running.
void ApiPlaygroundTool::sendNow()
{
    if (!controller().state().requestState) send_->click();
}

void ApiPlaygroundTool::focusUrl()
{
    url_->setFocus(Qt::ShortcutFocusReason);
    // With the whole text selected, the next key typed replaces the URL.
    url_->selectAll();
}

QString ApiPlaygroundTool::suggestedFileName() const
{
    const ApiToolState& state = controller().state();
    // The content type held in the state goes first, and the headers are searched only when it is
    // empty. Header names are compared without regard to case, and the last match wins, as the
    // loop does not stop at the first.
    QByteArray type = state.contentType;
    if (type.isEmpty())
        for (const auto& [name, value] : state.meta.headers)
            if (name.compare("content-type", Qt::CaseInsensitive) == 0) type = value;
    return response_names::saveFileName(url_->text(), type);
}

void ApiPlaygroundTool::saveResponse()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save the response"),
                                                      QDir(folder).filePath(suggestedFileName()));
    // An empty path means the dialog was cancelled, so no message is shown.
    if (path.isEmpty()) return;
    QString error;
    if (responseWidget()->saveTo(path, &error))
        note(QStringLiteral("Saved the response to %1.").arg(QDir::toNativeSeparators(path)));
    else
        note(QStringLiteral("Could not save the response to %1: %2").arg(QDir::toNativeSeparators(path), error), true);
}

// Gives the sample in indented form, whatever layout the answer arrived in.
QString ApiPlaygroundTool::classesSample() const
{
    return QString::fromUtf8(response_text::reindent(responseWidget()->sampleForClasses()));
}

QString ApiPlaygroundTool::classesName() const { return response_names::className(url_->text()); }

void ApiPlaygroundTool::openClasses()
{
    const QString sample = classesSample();
    // Only the first character after any blanks is judged: an answer such as 42 or "ok" is turned
    // away, while the rest of a text that starts with { or [ is not checked here.
    if (sample.trimmed().isEmpty() ||
        !(sample.trimmed().startsWith(QLatin1Char('{')) || sample.trimmed().startsWith(QLatin1Char('[')))) {
        note(QStringLiteral("The response holds no JSON object or list to make classes from."), true);
        return;
    }
    App* app = nullptr;
    // Climbs from the parent upwards and stops at the first App it meets; when this widget is not
    // inside one, nothing is opened.
    for (QWidget* w = parentWidget(); w && !app; w = w->parentWidget()) app = dynamic_cast<App*>(w);
    if (!app) return;
    feature_actions::openGeneratorWithSample(*app, sample, classesName());
}
