/*
 * Paints one palette row by sharing out its width in a fixed order. The group on the right is
 * measured first, the title gets what remains, and the detail is drawn only in the space the title
 * leaves. Row data comes from CommandListModel's roles and the colours from setColors().
 */
#include "src/app/commands/command_item_delegate.h"

#include "src/app/commands/command_list_model.h"

#include <QPainter>

namespace {
constexpr int rowHeight = 34;
constexpr int padding = 12;
}  // namespace

CommandItemDelegate::CommandItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CommandItemDelegate::setColors(const QColor& text, const QColor& secondary, const QColor& selection)
{
    text_ = text;
    secondary_ = secondary;
    selection_ = selection;
}

void CommandItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses the same painter for other rows, so font and pen changes must not leak out.
    painter->save();
    const QRect r = option.rect;
    if (option.state & QStyle::State_Selected) painter->fillRect(r, selection_);

    const QString group = index.data(CommandListModel::groupRole).toString();
    QFont small = option.font;
    small.setPixelSize(12);
    const QFontMetrics smallMetrics(small);
    // Includes a gap towards the title; a row without a group reserves nothing.
    const int groupWidth = group.isEmpty() ? 0 : smallMetrics.horizontalAdvance(group) + padding;
    painter->setFont(small);
    painter->setPen(secondary_);
    painter->drawText(r.adjusted(0, 0, -padding, 0), Qt::AlignVCenter | Qt::AlignRight, group);

    // In a row 400 wide with a group text of 40, groupWidth is 52 and the title area is 400 - 12 -
    // 64 = 324 wide.
    QRect textRect = r.adjusted(padding, 0, -padding - groupWidth, 0);
    const QString title = index.data(Qt::DisplayRole).toString();
    QFont titleFont = option.font;
    titleFont.setPixelSize(14);
    const QFontMetrics titleMetrics(titleFont);
    const QString shownTitle = titleMetrics.elidedText(title, Qt::ElideRight, textRect.width());
    painter->setFont(titleFont);
    painter->setPen(text_);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, shownTitle);

    const QString detail = index.data(CommandListModel::detailRole).toString();
    // Measured on the shortened title. In that 324-wide area a title of 200 uses 212 and leaves
    // 112 for the detail.
    const int used = titleMetrics.horizontalAdvance(shownTitle) + padding;
    if (!detail.isEmpty() && used < textRect.width()) {
        textRect.setLeft(textRect.left() + used);
        painter->setFont(small);
        painter->setPen(secondary_);
        // Shortened in the middle, so both the start and the end of a URL stay readable.
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          smallMetrics.elidedText(detail, Qt::ElideMiddle, textRect.width()));
    }
    painter->restore();
}

QSize CommandItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}
