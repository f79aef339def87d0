/*
 * Shows the shared status as a blue strip with an error icon, a spinner and a line of text. The
 * constructor builds the row and calls redraw(), which reads the controller's state through
 * watcher_; the watcher's callback is redraw() again, so later states take the same path.
 */
#include "src/app/status_bar/status_bar.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/status_bar/status_bar_controller.h"
#include "src/app/status_bar/status_bar_loader.h"
#include "src/app/theme/theme.h"
#include "src/widgets/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      errorIcon_(new MaterialIcon("close", 24, this)),
      loader_(new StatusBarLoader(this)),
      message_(new QLabel(this))
{
    setFixedHeight(25);
    setAccessibleName(QStringLiteral("Status"));
    // The default icon colour of the light-based theme.
    errorIcon_->setColor(QColor::fromRgba(colors::errorIcon));
    errorIcon_->setAccessibleName(QStringLiteral("Error"));
    QFont f = message_->font();
    f.setPixelSize(10);
    message_->setFont(f);
    QPalette p = message_->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    message_->setPalette(p);
    message_->setTextFormat(Qt::PlainText);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(errorIcon_, 0, Qt::AlignVCenter);
    row->addWidget(loader_, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    // Stretch 1 gives the label all the width that the icon, spinner and gap leave.
    row->addWidget(message_, 1, Qt::AlignVCenter);
    // Called last because redraw() uses all three child widgets.
    redraw();
}

void StatusBar::redraw()
{
    const StatusBarState& state = watcher_->watch(statusBarController);
    // At most one of the two shows: error brings up the icon, loading the spinner, and ok neither.
    errorIcon_->setVisible(state.status == ToolStatus::error);
    loader_->setVisible(state.status == ToolStatus::loading);
    message_->setText(state.message);
    message_->setAccessibleName(state.message);
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(colors::blue));
}
