/*
 * Lists header pairs as table rows and copies them as text. showHeaders() decodes the raw bytes
 * into cells and remembers the bytes in shown_ to recognise a repeated call. The Copy action and
 * the copy key both go through copySelection(), which takes its text from selectedText().
 */
#include "src/api_playground/screens/headers_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>

#include <algorithm>

HeadersTable::HeadersTable(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setAccessibleName(QStringLiteral("Response headers"));
    setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    setColumnWidth(0, 220);
    setFocusPolicy(Qt::StrongFocus);
    // The context menu is built from the widget's actions, so adding the Copy action below is
    // enough to put it there.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Copy"), this);
    connect(copy, &QAction::triggered, this, [this] { copySelection(); });
    addAction(copy);
}

void HeadersTable::showHeaders(const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    // Showing the same headers again leaves the table alone, so the selection and the scroll
    // position survive.
    if (headers == shown_) return;
    shown_ = headers;
    setUpdatesEnabled(false);
    clearContents();
    setRowCount(int(headers.size()));
    int row = 0;
    for (const auto& [name, value] : headers) {
        // Header bytes are Latin-1 by the HTTP rules; UTF-8 that a server sends anyway reads as such.
        const QString nameText = QString::fromLatin1(name);
        // Bytes that are not valid UTF-8 decode to the replacement character, which triggers the
        // second reading. A lone byte 0xE9 is such a case and ends up as "é".
        QString valueText = QString::fromUtf8(value);
        if (valueText.contains(QChar::ReplacementCharacter)) valueText = QString::fromLatin1(value);
        setItem(row, 0, new QTableWidgetItem(nameText));
        setItem(row, 1, new QTableWidgetItem(valueText));
        ++row;
    }
    setUpdatesEnabled(true);
}

QString HeadersTable::selectedText() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows << index.row();
    // The selection model lists rows in no promised order; sorting puts the lines in table order.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        for (int row = 0; row < rowCount(); ++row) rows << row;
    QStringList lines;
    for (int row : rows) lines << item(row, 0)->text() + QStringLiteral(": ") + item(row, 1)->text();
    return lines.join(QLatin1Char('\n'));
}

void HeadersTable::copySelection() const { QApplication::clipboard()->setText(selectedText()); }

void HeadersTable::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, whose own copy takes just the current cell.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
