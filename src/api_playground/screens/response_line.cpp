/*
 * Shows status, time, size and a note about a response as four labels in a row. The row starts
 * hidden; showMeta() fills and shows it, or hides it when there is no answer. The texts and the
 * status colour are worked out by small functions from their arguments alone.
 */
#include "src/api_playground/screens/response_line.h"

#include "src/app/theme/theme.h"
#include "src/widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {
constexpr QRgb orange = 0xFFFF9800;

QLabel* makePart(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAccessibleName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

void setColor(QLabel* label, const QColor& color)
{
    // Changes a copy of the label's palette and sets it back; only the text colour role differs.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}
}  // namespace

ResponseLine::ResponseLine(QWidget* parent)
    : QWidget(parent),
      status_(makePart(QStringLiteral("Response status"), this)),
      time_(makePart(QStringLiteral("Response time"), this)),
      size_(makePart(QStringLiteral("Response size"), this)),
      note_(makePart(QStringLiteral("Response note"), this))
{
    // Starts from the font makePart() set, so the bold text keeps its 12 pixels.
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(16);
    row->addWidget(status_);
    row->addWidget(time_);
    row->addWidget(size_);
    row->addWidget(note_);
    // Takes up the spare width, so the labels stay together on the left.
    row->addStretch(1);
    hide();
}

QString ResponseLine::statusText(const ResponseMeta& meta)
{
    // Status 404 with "Not Found" gives "404 Not Found"; with no reason it gives "404" without a
    // trailing space. The reason is filled in last, so a percent sign in it is not taken for a
    // place to fill.
    return meta.reason.isEmpty() ? QString::number(meta.status)
                                 : QStringLiteral("%1 %2").arg(meta.status).arg(meta.reason);
}

QString ResponseLine::timeText(qint64 ms)
{
    // Whole milliseconds below ten seconds, then seconds with one decimal: 9999 gives "9999 ms",
    // 12345 gives "12.3 s". The C locale keeps the decimal point whatever the system language.
    if (ms < 10000) return QStringLiteral("%1 ms").arg(ms);
    return QStringLiteral("%1 s").arg(QLocale::c().toString(double(ms) / 1000.0, 'f', 1));
}

QString ResponseLine::sizeText(qint64 bytes)
{
    // The units are decimal, with steps of 1000 and not 1024: 999 gives "999 B", 1500 gives "1.5
    // KB", 2500000 gives "2.5 MB". MB is the largest unit.
    if (bytes < 1000) return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1000 * 1000) return QStringLiteral("%1 KB").arg(QLocale::c().toString(double(bytes) / 1e3, 'f', 1));
    return QStringLiteral("%1 MB").arg(QLocale::c().toString(double(bytes) / 1e6, 'f', 1));
}

QRgb ResponseLine::statusColor(int status)
{
    // Tested from the top down, so each test needs only a lower bound: 404 fails the first and
    // matches the second. Anything below 200 ends up grey.
    if (status >= 500) return colors::red;
    if (status >= 400) return orange;
    if (status >= 300) return colors::blue;
    if (status >= 200) return colors::green;
    return colors::grey;
}

void ResponseLine::showMeta(const ResponseMeta& meta, bool dark)
{
    if (!meta.answered) {
        hide();
        return;
    }
    status_->setText(statusText(meta));
    setColor(status_, QColor::fromRgba(statusColor(meta.status)));
    time_->setText(timeText(meta.elapsedMs));
    // A time of 0 is hidden only when the body was not kept; otherwise "0 ms" is shown.
    time_->setVisible(!meta.bodyNotKept || meta.elapsedMs > 0);
    size_->setText(sizeText(meta.bodyBytes));
    const QColor secondary = AppTheme::labelColor(dark);
    setColor(time_, secondary);
    setColor(size_, secondary);
    QString note;
    // The missing body comes first: an error answer whose body was not kept gets the grey "not
    // kept (size)" note, and only the status label shows the error colour.
    if (meta.bodyNotKept)
        note = QStringLiteral("not kept (size)");
    else if (meta.isErrorAnswer())
        note = QStringLiteral("error answer");
    note_->setText(note);
    setColor(note_, QColor::fromRgba(meta.bodyNotKept ? colors::grey : statusColor(meta.status)));
    note_->setVisible(!note.isEmpty());
    show();
}
