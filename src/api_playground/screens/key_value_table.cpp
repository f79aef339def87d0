/*
 * Edits rows of an enable box, a name and a value, and keeps an empty row at the end for new
 * entries. A change to a cell reaches edited() through itemChanged; it adds the next empty row,
 * refreshes the tooltips and reports rows() to the handler. Qt sends the same signal when code
 * fills cells, so such code sets drawing_ first and edited() returns at once while it is set.
 */
#include "src/api_playground/screens/key_value_table.h"

#include "src/api_playground/environment/substitution.h"

#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {
// Unscoped, so the values serve directly as Qt's int column indexes; their order must match the
// header labels set in the constructor.
enum Column { enabledColumn = 0, nameColumn = 1, valueColumn = 2 };

// The name cells' editor completes from the given names.
class CompletingDelegate final : public QStyledItemDelegate {
public:
    CompletingDelegate(QStringList names, QObject* parent) : QStyledItemDelegate(parent), names_(std::move(names)) {}

    // Runs each time a cell is opened for editing. The base class makes the editor, and a
    // completer is added only if that editor is a line edit in the name column and there are names
    // to offer.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() == nameColumn && !names_.isEmpty()) {
            // The line edit owns its completer, so the two are deleted together when the editor
            // closes.
            auto* completer = new QCompleter(names_, line);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            line->setCompleter(completer);
        }
        return editor;
    }

private:
    QStringList names_;
};

QTableWidgetItem* enabledItem(bool enabled)
{
    auto* item = new QTableWidgetItem;
    // Without ItemIsEditable no text editor opens in this cell, although the table uses every edit
    // trigger; the box can still be ticked.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(enabled ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::AccessibleTextRole, QStringLiteral("Enabled"));
    return item;
}
}  // namespace

KeyValueTable::KeyValueTable(const QString& accessibleName, QStringList nameCompletions, QWidget* parent)
    : QTableWidget(0, 3, parent)
{
    setAccessibleName(accessibleName);
    setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Value")});
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(enabledColumn, QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(enabledColumn, 28);
    setColumnWidth(nameColumn, 200);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Tab leaves the table instead of walking through its cells.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setItemDelegate(new CompletingDelegate(std::move(nameCompletions), this));
    // Connected before the first row is added; addEmptyRow() sets drawing_, so building that row
    // reports nothing.
    connect(this, &QTableWidget::itemChanged, this, [this] { edited(); });
    addEmptyRow();
}

void KeyValueTable::addEmptyRow()
{
    // The old value is put back rather than false, because showRows() calls this in the middle of
    // its own drawing and must stay silent afterwards.
    const bool wasDrawing = std::exchange(drawing_, true);
    const int row = rowCount();
    insertRow(row);
    setItem(row, enabledColumn, enabledItem(true));
    setItem(row, nameColumn, new QTableWidgetItem);
    setItem(row, valueColumn, new QTableWidgetItem);
    drawing_ = wasDrawing;
}

void KeyValueTable::showRows(const QList<RequestOptions::Row>& rows)
{
    // Rebuilding would close an open cell editor, so rows that already match are left alone. The
    // trailing empty row does not disturb the comparison, as rows() skips it: a table showing a=1
    // and an empty row equals a list holding just a=1.
    if (rows == this->rows()) return;
    drawing_ = true;
    // Taken before the rows go away; only its row and column numbers are used later.
    const QModelIndex current = currentIndex();
    setRowCount(0);
    for (const auto& row : rows) {
        const int at = rowCount();
        insertRow(at);
        setItem(at, enabledColumn, enabledItem(row.enabled));
        setItem(at, nameColumn, new QTableWidgetItem(row.name));
        setItem(at, valueColumn, new QTableWidgetItem(row.value));
    }
    addEmptyRow();
    // The old position is limited to the new last row. If row 4 was current and two rows are
    // shown, the table has three rows with the empty one, and row min(4, 2) = 2 becomes current.
    if (current.isValid()) setCurrentCell(std::min(current.row(), rowCount() - 1), current.column());
    drawing_ = false;
    showResolved();
}

void KeyValueTable::setVariables(const QList<Environment::Variable>& variables)
{
    variables_ = variables;
    showResolved();
}

// Gives each name and value cell that contains "{{" a tooltip with the resolved text and, on a
// second line, a message about unknown names. Setting a tooltip also fires itemChanged, so without
// drawing_ it would lead back into edited() and report an edit nobody made.
void KeyValueTable::showResolved()
{
    const bool wasDrawing = std::exchange(drawing_, true);
    for (int row = 0; row < rowCount(); ++row) {
        for (const int column : {nameColumn, valueColumn}) {
            QTableWidgetItem* cell = item(row, column);
            if (!cell) continue;
            const QString text = cell->text();
            // Stays empty for a cell without "{{", which clears a tooltip left from earlier text.
            QString tip;
            if (text.contains(QLatin1String("{{"))) {
                tip = QStringLiteral("Sends: %1").arg(substitution::resolvedForScreen(text, variables_));
                const QStringList unknown = substitution::substitute(text, variables_).unknown;
                if (!unknown.isEmpty()) tip += QLatin1Char('\n') + substitution::unknownMessage(unknown);
            }
            if (cell->toolTip() != tip) cell->setToolTip(tip);
        }
    }
    drawing_ = wasDrawing;
}

// Reads the rows back from the cells. A row is skipped only if name and value are both empty,
// whatever its box says, so ("", "x") is kept. A missing cell counts as empty text, a missing box
// as ticked.
QList<RequestOptions::Row> KeyValueTable::rows() const
{
    QList<RequestOptions::Row> rows;
    for (int row = 0; row < rowCount(); ++row) {
        const QString name = item(row, nameColumn) ? item(row, nameColumn)->text() : QString();
        const QString value = item(row, valueColumn) ? item(row, valueColumn)->text() : QString();
        if (name.isEmpty() && value.isEmpty()) continue;
        const bool enabled = !item(row, enabledColumn) || item(row, enabledColumn)->checkState() == Qt::Checked;
        rows.append({enabled, name, value});
    }
    return rows;
}

void KeyValueTable::edited()
{
    if (drawing_) return;
    // Typing into the last row opens a new empty one below it.
    const int last = rowCount() - 1;
    const auto filled = [this](int row, int column) {
        return item(row, column) && !item(row, column)->text().isEmpty();
    };
    // Filling either the name or the value of the last row is enough to add another; a table with
    // no rows gets one too.
    if (last < 0 || filled(last, nameColumn) || filled(last, valueColumn)) addEmptyRow();
    showResolved();
    if (onChange_) onChange_(rows());
}

void KeyValueTable::keyPressEvent(QKeyEvent* event)
{
    // The last row is kept for new entries: with three rows, Delete works on rows 0 and 1 but not
    // on row 2. While a cell is being edited the key is not taken as a row removal.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState && currentRow() >= 0 &&
        currentRow() < rowCount() - 1) {
        removeRow(currentRow());
        // Removing a row does not fire itemChanged, so the handler has to be called here.
        if (onChange_) onChange_(rows());
        return;
    }
    if (event->key() == Qt::Key_Space && currentColumn() == enabledColumn && currentItem()) {
        QTableWidgetItem* box = currentItem();
        // Changing the check state fires itemChanged, and edited() reports it; calling the handler
        // here would report the change twice.
        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    QTableWidget::keyPressEvent(event);
}
