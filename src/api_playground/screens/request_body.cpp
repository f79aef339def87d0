/*
 * Puts one editable JSON panel in a layout without margins and passes text, mode and change
 * handler on to it; focus given to this widget goes to the panel, and no copy of the text is kept
 * here.
 */
#include "src/api_playground/screens/request_body.h"

#include "src/api_playground/screens/json_panel.h"

#include <QVBoxLayout>

RequestBody::RequestBody(QWidget* parent)
    : QWidget(parent), panel_(new JsonPanel(false, QStringLiteral("Request body"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    setFocusProxy(panel_);
}

void RequestBody::showText(const QString& text, bool dark)
{
    panel_->setDarkMode(dark);
    panel_->setText(text);
}

void RequestBody::setChangeHandler(std::function<void(const QString&)> handler)
{
    panel_->setChangeHandler(std::move(handler));
}
