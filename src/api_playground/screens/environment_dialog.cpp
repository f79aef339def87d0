/*
 * Works on its own copy of the environments and hands the edited list back through environments().
 * A row of the name list and an index into environments_ mean the same entry, so both change
 * together. The table holds the variables of one environment at a time, the one shown_ points at.
 * Its cells reach environments_ when keepVariables() runs, on a change of row and when the result
 * is read. While the code itself fills the table, drawing_ keeps the change handler quiet.
 */
#include "src/api_playground/screens/environment_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int nameColumn = 0;
constexpr int valueColumn = 1;
constexpr int secretColumn = 2;

// Shows a secret row's value as dots; the editor still shows the text while the user changes it.
class MaskingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Changes just the text to be painted. The model keeps the real value, and since the editor
    // reads from the model, it opens with the plain text.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QModelIndex secret = index.siblingAtColumn(secretColumn);
        // Eight dots stand for a value of any length, so the painted cell does not give the length
        // away. An empty value stays blank, which shows that it still has to be filled in.
        if (index.column() == valueColumn && secret.data(Qt::CheckStateRole).toInt() == Qt::Checked &&
            !option->text.isEmpty())
            option->text = QString(8, QChar(0x2022));
    }
};

}  // namespace

EnvironmentDialog::EnvironmentDialog(EnvironmentList environments, QWidget* parent)
    : QDialog(parent),
      environments_(std::move(environments)),
      names_(new QListWidget(this)),
      variables_(new QTableWidget(0, 3, this))
{
    setWindowTitle(QStringLiteral("Environments"));
    resize(720, 420);
    names_->setAccessibleName(QStringLiteral("Environments"));
    variables_->setAccessibleName(QStringLiteral("Variables"));
    variables_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Secret")});
    variables_->horizontalHeader()->setSectionResizeMode(valueColumn, QHeaderView::Stretch);
    variables_->verticalHeader()->hide();
    variables_->setItemDelegate(new MaskingDelegate(variables_));
    // Tab then moves the focus on to the next widget instead of walking through the cells.
    variables_->setTabKeyNavigation(false);
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    add->setAccessibleName(QStringLiteral("Add environment"));
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setAccessibleName(QStringLiteral("Remove environment"));
    auto* hint =
        new QLabel(QStringLiteral("Write {{name}} in the URL, params, headers, auth or body; it is replaced by "
                                  "the value of the active environment when the request is sent."),
                   this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* left = new QVBoxLayout;
    left->addWidget(names_, 1);
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(add);
    leftButtons->addWidget(remove);
    left->addLayout(leftButtons);
    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addWidget(variables_, 3);
    auto* column = new QVBoxLayout(this);
    column->addWidget(hint);
    column->addLayout(panes, 1);
    column->addWidget(buttons);

    // The rows are added in the order of environments_ and before the handlers below are
    // connected, so setting the flags here does not run them.
    for (const Environment& environment : environments_) {
        auto* item = new QListWidgetItem(environment.name, names_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // The order matters: keepVariables() needs shown_ to name the row being left, and
    // showVariables() then clears the table and moves shown_ to the new row.
    connect(names_, &QListWidget::currentRowChanged, this, [this](int row) {
        keepVariables();
        showVariables(row);
    });
    // Runs after a rename in place. A name of blanks is stored as empty, and environments() later
    // drops such an entry.
    connect(names_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = names_->row(item);
        if (row >= 0 && row < environments_.size()) environments_[row].name = item->text().trimmed();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        Environment environment;
        environment.name = QStringLiteral("Environment %1").arg(environments_.size() + 1);
        // The entry goes in before its list item, because selecting the item calls showVariables()
        // with the new row, which must already be within environments_ for the table to be
        // enabled.
        environments_.push_back(environment);
        auto* item = new QListWidgetItem(environment.name, names_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        names_->setCurrentItem(item);
        names_->editItem(item);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = names_->currentRow();
        if (row < 0) return;
        // Removing an item moves the current row, which calls keepVariables(). With shown_ still
        // at 1 after entry 1 of 0, 1, 2 is removed, the table of the removed entry would overwrite
        // the old entry 2, now at index 1.
        shown_ = -1;
        environments_.removeAt(row);
        // takeItem() gives up ownership of the item, so it is deleted here.
        delete names_->takeItem(row);
        // The row signalled during the removal can be numbered as before the shift, so the table
        // is drawn again from the final row, or emptied and disabled when no row is left (-1).
        showVariables(names_->currentRow());
    });
    connect(variables_, &QTableWidget::itemChanged, this, [this] {
        if (drawing_) return;
        // A value typed into the last row opens a new empty one below.
        const int last = variables_->rowCount() - 1;
        const QTableWidgetItem* name = variables_->item(last, nameColumn);
        const QTableWidgetItem* value = variables_->item(last, valueColumn);
        if ((name && !name->text().isEmpty()) || (value && !value->text().isEmpty())) addEmptyRow();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Selecting the first row runs the handler connected above, which fills the table. An empty
    // list sends no such signal, so the table is disabled directly.
    if (!environments_.isEmpty())
        names_->setCurrentRow(0);
    else
        showVariables(-1);
}

// Gives the new row an item in each of its three cells, which lets showVariables() and
// keepVariables() use them without null checks. The secret cell can be ticked but not typed into.
// On return drawing_ is false, whatever it was before.
void EnvironmentDialog::addEmptyRow()
{
    drawing_ = true;
    const int row = variables_->rowCount();
    variables_->insertRow(row);
    variables_->setItem(row, nameColumn, new QTableWidgetItem);
    variables_->setItem(row, valueColumn, new QTableWidgetItem);
    auto* secret = new QTableWidgetItem;
    secret->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    secret->setCheckState(Qt::Unchecked);
    variables_->setItem(row, secretColumn, secret);
    drawing_ = false;
}

// Loads a row without saving the old one, so callers that want the edits kept call keepVariables()
// first. A row outside the list leaves the table empty and disabled.
void EnvironmentDialog::showVariables(int row)
{
    drawing_ = true;
    variables_->setRowCount(0);
    shown_ = row;
    variables_->setEnabled(row >= 0 && row < environments_.size());
    if (variables_->isEnabled()) {
        for (const Environment::Variable& variable : environments_[row].variables) {
            addEmptyRow();
            // addEmptyRow() has just reset the flag. Without setting it again, filling the last
            // row would look like typing and open a further empty row.
            drawing_ = true;
            const int at = variables_->rowCount() - 1;
            variables_->item(at, nameColumn)->setText(variable.name);
            variables_->item(at, valueColumn)->setText(variable.value);
            variables_->item(at, secretColumn)->setCheckState(variable.secret ? Qt::Checked : Qt::Unchecked);
        }
        // The spare row at the end is where the user types the next variable.
        addEmptyRow();
    }
    drawing_ = false;
}

// Replaces the stored variables with the table's rows. Names are trimmed and rows without one are
// skipped, the spare last row among them; values stay exactly as typed. Rows (" host ", "a b") and
// ("", "x") give a single variable, "host" with "a b".
void EnvironmentDialog::keepVariables()
{
    if (shown_ < 0 || shown_ >= environments_.size()) return;
    QList<Environment::Variable> rows;
    for (int row = 0; row < variables_->rowCount(); ++row) {
        const QString name = variables_->item(row, nameColumn)->text().trimmed();
        if (name.isEmpty()) continue;
        rows.push_back({name, variables_->item(row, valueColumn)->text(),
                        variables_->item(row, secretColumn)->checkState() == Qt::Checked});
    }
    environments_[shown_].variables = rows;
}

// Saves the table on display first, since no change of row has done so yet. Unnamed environments
// are removed from the returned copy alone, so environments_ stays in step with the name list.
EnvironmentList EnvironmentDialog::environments()
{
    keepVariables();
    EnvironmentList list = environments_;
    list.removeIf([](const Environment& e) { return e.name.isEmpty(); });
    return list;
}
