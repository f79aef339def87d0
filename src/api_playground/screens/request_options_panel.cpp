/*
 * Edits one RequestOptions value, options_, through four tabs. Each input writes its part into
 * options_ and calls changed(), which hands the whole value to the handler. showOptions() goes the
 * other way and fills the inputs from a given value, with drawing_ and signal blockers keeping
 * that from being reported as an edit. The two combo boxes are tied to their enums by index, so
 * the order of their items matters.
 */
#include "src/api_playground/screens/request_options_panel.h"

#include "src/api_playground/screens/key_value_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
QLineEdit* field(const QString& name, QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setAccessibleName(name);
    return line;
}
}  // namespace

// These are suggestions only: the completer does not stop the user from typing another name. Being
// static, it can be called from the constructor's initialiser list.
QStringList RequestOptionsPanel::commonHeaderNames()
{
    return {QStringLiteral("Accept"),
            QStringLiteral("Accept-Charset"),
            QStringLiteral("Accept-Encoding"),
            QStringLiteral("Accept-Language"),
            QStringLiteral("Authorization"),
            QStringLiteral("Cache-Control"),
            QStringLiteral("Connection"),
            QStringLiteral("Content-Encoding"),
            QStringLiteral("Content-Language"),
            QStringLiteral("Content-Type"),
            QStringLiteral("Cookie"),
            QStringLiteral("Date"),
            QStringLiteral("DNT"),
            QStringLiteral("Expect"),
            QStringLiteral("Forwarded"),
            QStringLiteral("From"),
            QStringLiteral("If-Match"),
            QStringLiteral("If-Modified-Since"),
            QStringLiteral("If-None-Match"),
            QStringLiteral("If-Range"),
            QStringLiteral("If-Unmodified-Since"),
            QStringLiteral("Origin"),
            QStringLiteral("Pragma"),
            QStringLiteral("Range"),
            QStringLiteral("Referer"),
            QStringLiteral("TE"),
            QStringLiteral("User-Agent"),
            QStringLiteral("X-API-Key"),
            QStringLiteral("X-Correlation-ID"),
            QStringLiteral("X-Forwarded-For"),
            QStringLiteral("X-Request-ID"),
            QStringLiteral("X-Requested-With")};
}

RequestOptionsPanel::RequestOptionsPanel(QWidget* parent)
    : QTabWidget(parent),
      params_(new KeyValueTable(QStringLiteral("Query parameters"), {}, this)),
      headers_(new KeyValueTable(QStringLiteral("Request headers"), commonHeaderNames(), this)),
      authKind_(new QComboBox(this)),
      authFields_(new QStackedWidget(this)),
      token_(field(QStringLiteral("Bearer token"), this)),
      user_(field(QStringLiteral("User"), this)),
      password_(field(QStringLiteral("Password"), this)),
      bodyKind_(new QComboBox(this)),
      bodyWithGet_(new QCheckBox(QStringLiteral("Send the body with GET"), this)),
      form_(new KeyValueTable(QStringLiteral("Form fields"), {}, this))
{
    setAccessibleName(QStringLiteral("Request options"));
    setDocumentMode(true);
    // Lets the tab bar take focus by Tab as well as by click.
    tabBar()->setFocusPolicy(Qt::StrongFocus);
    // The chosen tab is underlined; no rule runs under the whole bar.
    tabBar()->setDrawBase(false);
    tabBar()->setAccessibleName(QStringLiteral("Request options tabs"));

    auto* auth = new QWidget(this);
    // The index of an item is cast to RequestOptions::Auth and also used as the page number in
    // authFields_, so items, enum values and pages must share one order.
    authKind_->addItems({QStringLiteral("None"), QStringLiteral("Bearer token"), QStringLiteral("Basic")});
    authKind_->setAccessibleName(QStringLiteral("Authorization kind"));
    password_->setEchoMode(QLineEdit::Password);
    auto* none = new QLabel(QStringLiteral("No Authorization header is sent."), authFields_);
    auto* bearer = new QWidget(authFields_);
    auto* bearerForm = new QFormLayout(bearer);
    bearerForm->addRow(QStringLiteral("Token"), token_);
    auto* basic = new QWidget(authFields_);
    auto* basicForm = new QFormLayout(basic);
    basicForm->addRow(QStringLiteral("User"), user_);
    basicForm->addRow(QStringLiteral("Password"), password_);
    // Added in the order of the authKind_ items: 0 the label, 1 the token form, 2 user and
    // password.
    authFields_->addWidget(none);
    authFields_->addWidget(bearer);
    authFields_->addWidget(basic);
    auto* authColumn = new QVBoxLayout(auth);
    authColumn->addWidget(authKind_, 0, Qt::AlignLeft);
    authColumn->addWidget(authFields_);
    authColumn->addStretch(1);

    auto* body = new QWidget(this);
    // The index is cast to RequestOptions::BodyKind, so the items must follow the enum's values.
    // "Form (URL-encoded)" is index 3 and has to equal BodyKind::form, or the form table would
    // show for the wrong choice.
    bodyKind_->addItems(
        {QStringLiteral("None"), QStringLiteral("JSON"), QStringLiteral("Text"), QStringLiteral("Form (URL-encoded)")});
    bodyKind_->setAccessibleName(QStringLiteral("Body kind"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->addWidget(bodyKind_, 0, Qt::AlignLeft);
    bodyWithGet_->setAccessibleName(bodyWithGet_->text());
    // Stays hidden until showMethod() is called with GET.
    bodyWithGet_->hide();
    bodyColumn->addWidget(bodyWithGet_, 0, Qt::AlignLeft);
    bodyColumn->addWidget(form_, 1);

    addTab(params_, QStringLiteral("Params"));
    addTab(headers_, QStringLiteral("Headers"));
    addTab(auth, QStringLiteral("Auth"));
    addTab(body, QStringLiteral("Body"));

    // The table hands over its full list of rows, so each report replaces the stored list instead
    // of patching it.
    params_->setChangeHandler([this](const auto& rows) {
        options_.params = rows;
        changed();
    });
    headers_->setChangeHandler([this](const auto& rows) {
        options_.headers = rows;
        changed();
    });
    form_->setChangeHandler([this](const auto& rows) {
        options_.form = rows;
        changed();
    });
    connect(authKind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Runs only when the signal does; showOptions() blocks the signal and therefore switches
        // the page itself.
        authFields_->setCurrentIndex(index);
        options_.auth = RequestOptions::Auth(index);
        changed();
    });
    for (QLineEdit* line : {token_, user_, password_}) {
        // textEdited fires for typing but not for setText(), so showOptions() can fill these
        // fields without a blocker. Whichever field was edited, all three are copied.
        connect(line, &QLineEdit::textEdited, this, [this] {
            options_.token = token_->text();
            options_.user = user_->text();
            options_.password = password_->text();
            changed();
        });
    }
    connect(bodyKind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        options_.bodyKind = RequestOptions::BodyKind(index);
        form_->setVisible(options_.bodyKind == RequestOptions::BodyKind::form);
        changed();
    });
    // toggled also fires when code calls setChecked(), which is why showOptions() blocks it.
    connect(bodyWithGet_, &QCheckBox::toggled, this, [this](bool on) {
        options_.bodyWithGet = on;
        changed();
    });
    // Brings the auth page and the form table's visibility into line with the default options. The
    // argument is options_ itself, so the assignment inside changes nothing.
    showOptions(options_);
}

// Only the visibility changes. The tick and options_.bodyWithGet stay as they are, so switching
// from GET to POST and back shows the same choice again.
void RequestOptionsPanel::showMethod(RequestType type) { bodyWithGet_->setVisible(type == RequestType::get); }

// The one place that calls the handler; it stays quiet while showOptions() is filling the inputs
// or when no handler is set.
void RequestOptionsPanel::changed()
{
    if (!drawing_ && onChange_) onChange_(options_);
}

void RequestOptionsPanel::showOptions(const RequestOptions& options)
{
    drawing_ = true;
    // Stored first, so options() already returns the new value while the inputs are being filled.
    options_ = options;
    params_->showRows(options.params);
    headers_->showRows(options.headers);
    form_->showRows(options.form);
    {
        // Blocks the signal up to the closing brace, so the handler that writes to options_ does
        // not run.
        const QSignalBlocker quiet(authKind_);
        authKind_->setCurrentIndex(int(options.auth));
    }
    authFields_->setCurrentIndex(int(options.auth));
    // setText() moves the caret to the end even for equal text. Comparing first keeps the caret in
    // place when a value the user has just typed is shown again.
    if (token_->text() != options.token) token_->setText(options.token);
    if (user_->text() != options.user) user_->setText(options.user);
    if (password_->text() != options.password) password_->setText(options.password);
    {
        const QSignalBlocker quiet(bodyKind_);
        bodyKind_->setCurrentIndex(int(options.bodyKind));
    }
    // Repeats what the blocked bodyKind_ handler would have done.
    form_->setVisible(options.bodyKind == RequestOptions::BodyKind::form);
    {
        const QSignalBlocker quiet(bodyWithGet_);
        bodyWithGet_->setChecked(options.bodyWithGet);
    }
    drawing_ = false;
}
