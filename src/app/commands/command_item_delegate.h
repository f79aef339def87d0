#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Draws a palette row: the title, then its detail (a URL, a shortcut) in grey, and the kind of command on
// the right.
class CommandItemDelegate final : public QStyledItemDelegate {
public:
    explicit CommandItemDelegate(QObject* parent = nullptr);

    void setColors(const QColor& text, const QColor& secondary, const QColor& selection);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor text_;
    QColor secondary_;
    QColor selection_;
};
