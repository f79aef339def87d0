/*
 * A flat button styled as a link, which hands its address to the desktop when clicked and also
 * shows it as tooltip and accessible description.
 */
#include "src/widgets/link_button.h"

#include <QDesktopServices>

LinkButton::LinkButton(const QString& text, QUrl url, QWidget* parent) : QPushButton(text, parent), url_(std::move(url))
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
    setAccessibleDescription(url_.toString());
    setToolTip(url_.toString());
    connect(this, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(url_); });
    setColor(QColor(0x21, 0x96, 0xF3));
}

void LinkButton::setColor(const QColor& color)
{
    // Both %1 marks receive the same colour. name() gives #rrggbb, so any transparency in the
    // colour is dropped.
    setStyleSheet(QStringLiteral("QPushButton { color: %1; text-decoration: underline; border: none;"
                                 " background: transparent; padding: 2px 0px; font-size: 14px; text-align: left; }"
                                 "QPushButton:focus { border: 1px dotted %1; }")
                      .arg(color.name()));
}
