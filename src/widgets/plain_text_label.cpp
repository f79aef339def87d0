/*
 * Measures and paints plain text from one cached QTextLayout, and hands the work to QLabel when
 * drawsItself() finds a setting it does not cover. Size hints go through sizeForWidth and painting
 * through paintEvent; both reach layOut, which has layout() refresh the shaped text and then
 * breaks lines only if the width changed. The caches are mutable, so const size queries may
 * rebuild them. Changes of text or font are found by comparison on the next call, not through
 * events.
 */
#include "src/widgets/plain_text_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <cmath>

namespace {

// The text as QPainter::drawText lays it out: a line feed breaks the line, a carriage return is a space.
QString shownText(QString text)
{
    // Works on its own copy and swaps one character for one, so the length stays the same.
    // QTextLayout ends a line at a line separator but not at a bare line feed.
    for (QChar& c : text) {
        if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

}  // namespace

PlainTextLabel::PlainTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // QLabel starts with automatic format detection, which drawsItself() would refuse.
    setTextFormat(Qt::PlainText);
}

PlainTextLabel::~PlainTextLabel() = default;

bool PlainTextLabel::drawsItself() const
{
    // Links mean nothing in plain text; selection and editing make QLabel lay the text out as a document.
    constexpr Qt::TextInteractionFlags documentFlags =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    if ((textInteractionFlags() & documentFlags) || textFormat() != Qt::PlainText || !isEnabled()) return false;
    // The default indent of -1 passes: QLabel derives a real indent from it only when there is a
    // frame, and the frame width must be 0 here.
    if (margin() != 0 || indent() > 0 || frameWidth() != 0) return false;
    const Qt::Alignment align = alignment();
    // Compares the whole horizontal mask, so left combined with another horizontal flag is refused
    // too.
    if ((align & Qt::AlignHorizontal_Mask) != Qt::AlignLeft) return false;
    const QString t = text();
    if (t.isEmpty() || t.isRightToLeft()) return false;
    for (const QChar c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('&') || c == QChar(0x9c)) return false;
    return true;
}

QTextLayout& PlainTextLabel::layout() const
{
    const QString t = text();
    const QFont f = font();
    if (!layout_ || t != layoutText_ || f != layoutFont_) {
        layout_ = std::make_unique<QTextLayout>(shownText(t), f);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        layout_->setTextOption(option);
        layout_->setCacheEnabled(true);
        layoutText_ = t;
        layoutFont_ = f;
        // layOut never asks for a negative width, so -1 forces the next call to break the new text
        // into lines. The sizes must go as well, as they were measured with the old text or font.
        laidOutLineWidth_ = -1;
        sizes_.clear();
    }
    return *layout_;
}

QRectF PlainTextLabel::layOut(const QRectF& rect, int flags, bool forPainting, int* lineCount) const
{
    QTextLayout& text = layout();
    // Without word wrap the line is made so wide that in practice only line separators end it.
    const qreal lineWidth = (flags & Qt::TextWordWrap) ? std::max<qreal>(0, rect.width()) : 0x01000000;
    // layoutFont_ is current only because layout() ran just above.
    const qreal leading = QFontMetricsF(layoutFont_).leading();
    // The lines are broken once per width; sizing and drawing at the same width share them.
    if (lineWidth != laidOutLineWidth_) {
        // Starting at minus the leading puts the first line at 0. With ascent plus descent of 15.2
        // and a leading of 0.5, the second line goes to ceil(15.7) = 16.
        qreal top = -leading;
        text.beginLayout();
        while (true) {
            QTextLine line = text.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(lineWidth);
            top = std::ceil(top + leading);
            line.setPosition(QPointF(0, top));
            top += line.ascent() + line.descent();
        }
        text.endLayout();
        laidOutLineWidth_ = lineWidth;
    }
    // Drawing stops at the first line that reaches the bottom of the rectangle; its height is the text's height.
    qreal height = -leading;
    qreal width = 0;
    int count = 0;
    // Repeats the sums used for placing the lines, so height agrees with their positions. The
    // count goes up before the bottom is tested, so the line that reaches the bottom is still
    // drawn.
    while (count < text.lineCount()) {
        const QTextLine line = text.lineAt(count++);
        height = std::ceil(height + leading) + line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (forPainting && height >= rect.height()) break;
    }
    if (lineCount) *lineCount = count;
    // The offset turns negative when the text is taller than the rectangle: 50 centred in 30
    // starts at -10, and paintEvent then clips.
    qreal top = 0;
    if (flags & Qt::AlignBottom)
        top = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top = (rect.height() - height) / 2;
    return QRectF(rect.x(), rect.y() + top, width, height);
}

QSize PlainTextLabel::sizeForWidth(int w) const
{
    // QLabel's own measure: a wrapped text without a width tries 80 average characters, then narrower while it
    // would take few lines.
    ensurePolished();
    // A minimum width also replaces a negative w, so the search for a narrower shape below is then
    // skipped.
    if (minimumWidth() > 0) w = std::max(w, minimumWidth());
    const QMargins m = contentsMargins();
    const QSize contentsMargin(m.left() + m.right(), m.top() + m.bottom());
    const QFontMetrics fm = fontMetrics();
    const bool wrap = wordWrap();
    // Vertical centring has to go because the size comes from an aligned rectangle: a height of 15
    // in 2000 would start at 992.5 and round out to 16.
    const int flags = int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs |
                      (wrap ? int(Qt::TextWordWrap) : 0);
    const bool tryWidth = w < 0 && wrap;
    if (tryWidth)
        w = std::min(fm.averageCharWidth() * 80, maximumSize().width());
    else if (w < 0)
        w = 2000;
    w -= contentsMargin.width();
    const auto bounds = [&](int width) {
        layout();  // up to date before the cache is read
        // Unwrapped lines do not depend on the width, so one entry under key 0 serves every width.
        const int key = wrap ? width : 0;
        const auto found = sizes_.constFind(key);
        if (found != sizes_.cend()) return *found;
        const QSize size = layOut(QRectF(0, 0, width, 2000), flags, false, nullptr).toAlignedRect().size();
        sizes_.insert(key, size);
        return size;
    };
    QSize br = bounds(w);
    // With w = 800, text under four lines and wider than 400 is measured again at 400; if that
    // gives under two lines and is wider than 200, it is measured at 200.
    if (tryWidth && br.height() < 4 * fm.lineSpacing() && br.width() > w / 2) br = bounds(w / 2);
    if (tryWidth && br.height() < 2 * fm.lineSpacing() && br.width() > w / 4) br = bounds(w / 4);
    return (br + contentsMargin).expandedTo(minimumSize());
}

QSize PlainTextLabel::sizeHint() const
{
    if (!drawsItself()) return QLabel::sizeHint();
    return sizeForWidth(-1);
}

QSize PlainTextLabel::minimumSizeHint() const
{
    if (!drawsItself()) return QLabel::minimumSizeHint();
    const QSize hint = sizeForWidth(-1);
    if (!wordWrap()) return hint;
    // As QLabel: the widest word, and one line's height unless the hint is lower still.
    QSize least(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
    if (hint.height() < least.height()) least.setHeight(hint.height());
    return least;
}

int PlainTextLabel::heightForWidth(int width) const
{
    if (!drawsItself()) return QLabel::heightForWidth(width);
    return sizeForWidth(width).height();
}

void PlainTextLabel::paintEvent(QPaintEvent* event)
{
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    const int flags = int(alignment()) | Qt::TextExpandTabs | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    int lines = 0;
    // Must run before layout_ is used below: it may rebuild the layout, and it leaves the lines
    // broken for this width.
    const QRectF bounds = layOut(QRectF(area), flags, true, &lines);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    // Clipping is set only when the text sticks out of the contents area.
    if (!QRectF(area).contains(bounds)) painter.setClipRect(area, Qt::IntersectClip);
    for (int i = 0; i < lines; ++i) layout_->lineAt(i).draw(&painter, QPointF(area.x(), bounds.y()));
}
