#pragma once

#include <QHash>
#include <QLabel>
#include <QTextLayout>

#include <memory>

// A label of plain text that shapes its text once and reuses the result for its size hints, its height for a width
// and its painting. A QLabel shapes its text anew for each of these (five to seven times before it is first drawn,
// each time loading every glyph's metrics, a colour emoji's picture included). It sizes and draws exactly as a
// QLabel with the same text, font, alignment and word wrap; where it could not (rich text, selectable or disabled
// text, margins, indents, right-to-left or centred text, tabs, mnemonics), and once text interaction is switched
// on, QLabel does the work itself.
class PlainTextLabel final : public QLabel {
public:
    explicit PlainTextLabel(const QString& text, QWidget* parent = nullptr);
    ~PlainTextLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    // Whether the label measures and draws its text itself now, rather than leaving it to QLabel.
    bool drawsItself() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Brings the shaped text up to date with the label's text and font.
    QTextLayout& layout() const;
    // Breaks the text into lines for `rect` as QPainter::drawText does and returns the text's bounds; with
    // `forPainting`, only the lines drawing would draw count (it stops at the first that reaches the bottom), and
    // `lineCount` receives their number.
    QRectF layOut(const QRectF& rect, int flags, bool forPainting, int* lineCount) const;
    QSize sizeForWidth(int width) const;

    mutable std::unique_ptr<QTextLayout> layout_;
    mutable QString layoutText_;
    mutable QFont layoutFont_;
    // The width the lines are broken at now; -1 before the first break.
    mutable qreal laidOutLineWidth_ = -1;
    mutable QHash<int, QSize> sizes_;
};
