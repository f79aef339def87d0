/*
 * Restyles the field when the theme changes and catches pastes of curl commands before QLineEdit
 * sees them; other keys, and pastes of other text, take the normal path.
 */
#include "src/api_playground/screens/url_input.h"
#include "src/widgets/palette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>

UrlInput::UrlInput(QWidget* parent) : QLineEdit(parent)
{
    setAccessibleName(QStringLiteral("URL"));
    setFixedHeight(40);
    setDarkMode(true);
}

void UrlInput::setDarkMode(bool dark)
{
    // The field starts at -1, which equals neither 0 nor 1, so the constructor's call gets
    // through; later calls with the same mode skip the restyling.
    if (darkMode_ == int(dark)) return;
    darkMode_ = int(dark);
    const QString text = colors::css(dark ? colors::lightGrey : colors::darkGrey);
    setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; font-size: 12px;"
                                 " border: 1px solid %3; border-top-right-radius: 5px;"
                                 " border-bottom-right-radius: 5px; padding: 0 10px; }"
                                 "QLineEdit:focus { border-color: %2; }")
                      .arg(text, colors::css(colors::blue), colors::css(colors::grey)));
}

void UrlInput::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && onCurl_) {
        // White space must follow the word: "  CURL.exe -v" matches, "curling" and a bare "curl"
        // do not.
        static const QRegularExpression curl(QStringLiteral("^\\s*curl(\\.exe)?\\s"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QString text = QGuiApplication::clipboard()->text();
        if (curl.match(text).hasMatch()) {
            onCurl_(text.trimmed());
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
