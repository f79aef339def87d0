/*
 * Shows a message over the lower part of its parent and hides it after five seconds or on a click.
 * One label and one timer serve all messages, so a new message replaces the one on show.
 */
#include "src/app/shell_notice.h"

#include "src/widgets/palette.h"

#include <QAccessible>
#include <QTimer>

namespace {
constexpr int shownFor = 5000;
constexpr int statusBarGap = 40;
}  // namespace

ShellNotice::ShellNotice(QWidget* parent) : QLabel(parent), hideTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("shellNotice"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(shownFor);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void ShellNotice::showMessage(const QString& message, bool dark)
{
    setText(message);
    setAccessibleName(message);
    setStyleSheet(QStringLiteral("#shellNotice { background: %1; color: %2; border: 1px solid %3;"
                                 " border-radius: 4px; padding: 8px 14px; font-size: 14px; }")
                      .arg(colors::css(dark ? colors::darkSurface : colors::nearBlack), colors::css(colors::white),
                           colors::css(colors::blue)));
    // Placed after the text and style are set, because the height depends on the wrapped text, the
    // font size and the padding.
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a message that replaces another gets its full time.
    hideTimer_->start();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ShellNotice::mousePressEvent(QMouseEvent*) { hide(); }

void ShellNotice::place()
{
    QWidget* host = parentWidget();
    if (!host) return;
    // At most 560 wide, with 20 left free on either side in a narrow parent: a parent of 500 gives
    // 460.
    const int width = std::min(560, host->width() - 40);
    setFixedWidth(width);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((host->width() - width) / 2, host->height() - statusBarGap - height - 12, width, height);
}
