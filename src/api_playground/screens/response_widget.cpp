#include "src/api_playground/screens/response_widget.h"

#include "platform/cells/watcher.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/response_text.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/widgets/circular_progress.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// Equal texts are usually the very same shared string, so try that before comparing 10 MB.
bool sameText(const QByteArray& a, const QByteArray& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}
}  // namespace

ResponseWidget::ResponseWidget(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      pages_(new QStackedLayout(this)),
      loadingPage_(new QWidget(this)),
      loadingLabel_(new QLabel(QStringLiteral("Loading"), loadingPage_)),
      spinner_(new CircularProgress(CircularProgress::Look{.color = QColor::fromRgba(colors::blue)}, loadingPage_)),
      panel_(new JsonPanel(true, QStringLiteral("Response body"), this))
{
    // The blue frame of the loading look.
    loadingPage_->setObjectName(QStringLiteral("responseLoading"));
    loadingPage_->setAttribute(Qt::WA_StyledBackground);
    loadingPage_->setStyleSheet(
        QStringLiteral("#responseLoading { border: 1px solid %1; }").arg(colors::css(colors::blue)));
    loadingPage_->setAccessibleName(QStringLiteral("Loading"));
    auto* column = new QVBoxLayout(loadingPage_);
    column->addStretch(1);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(loadingLabel_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    pages_->addWidget(panel_);
    pages_->addWidget(loadingPage_);
    pages_->setCurrentWidget(panel_);
    setFocusProxy(panel_);
    redraw();
}

bool ResponseWidget::isLoadingShown() const { return pages_->currentWidget() == loadingPage_; }

QString ResponseWidget::shownText() const { return panel_->text(); }

void ResponseWidget::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    panel_->setDarkMode(dark);
    QPalette p = loadingLabel_->palette();
    p.setColor(QPalette::WindowText, AppTheme::labelColor(dark));
    loadingLabel_->setPalette(p);
}

void ResponseWidget::showState(bool requestState, const QByteArray& response)
{
    requestState_ = requestState;
    if (responseKnown_ && sameText(response, response_)) {
        showLoading(requestState_ || formatting_);
        return;
    }
    responseKnown_ = true;
    response_ = response;
    const quint64 generation = ++generation_;
    if (response.size() < response_text::backgroundThreshold) {
        formatter_.cancel();
        formatting_ = false;
        present(response_text::reindent(response));
        showLoading(requestState_);
        return;
    }
    formatting_ = true;
    showLoading(true);
    // Newest wins: a response that arrives meanwhile cancels this one, whose text is then never shown.
    formatter_.run(
        this, [response] { return response_text::reindent(response); },
        [this, generation](QByteArray text) {
            if (generation_ != generation) return;
            formatting_ = false;
            present(text);
            showLoading(requestState_);
        });
}

void ResponseWidget::present(const QByteArray& text) { panel_->setUtf8Text(text); }

void ResponseWidget::showLoading(bool loading)
{
    pages_->setCurrentWidget(loading ? loadingPage_ : static_cast<QWidget*>(panel_));
}
