/*
 * Lists the sent requests and loads single entries from the history database. refresh() starts a
 * read with the current filter, and fill() turns the result into list rows, the note and the
 * button states. Opening an entry and showing its response share loadSelected(), which reads the
 * full entry by the id stored in the list item. A change in the store refreshes a visible panel at
 * once; a hidden one just sets stale_ and catches up when shown.
 */
#include "src/api_playground/screens/history_panel.h"

#include "platform/cells/container.h"
#include "platform/cells/watcher.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/history/history_table.h"
#include "src/api_playground/history/worker_connection.h"
#include "src/api_playground/screens/api_tool_tabs.h"
#include "src/api_playground/screens/options_look.h"
#include "src/api_playground/screens/response_line.h"
#include "src/api_playground/screens/tool_button_look.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/api_playground/store/local_db_store.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// What a list read brings back from the worker. On failure rows stays empty and error says why;
// both are empty when nothing matches.
struct Listing {
    std::vector<HistorySummary> rows;
    QString error;
};

// What reading one entry brings back. No entry and no error together mean that the id was not
// found.
struct Loaded {
    std::optional<HistoryEntry> entry;
    QString error;
};

// An answered request shows its number, such as 404, even though that is an error status. Without
// an answer the error text takes its place, or "failed" when there is none.
QString statusText(const HistorySummary& row)
{
    if (row.answered) return QString::number(row.status);
    return row.error.isEmpty() ? QStringLiteral("failed") : row.error;
}

// Builds the text in the order of an HTTP answer: status line, headers, empty line, body. The
// status line appears only for an answered request, and a "Failed:" line follows whenever an error
// was stored, so an entry may have both.
QString responseText(const HistoryEntry& entry)
{
    QString text;
    if (entry.meta.answered)
        text = QStringLiteral("%1 %2 · %3 ms · %4\n")
                   .arg(entry.meta.status)
                   .arg(entry.meta.reason)
                   .arg(entry.meta.elapsedMs)
                   .arg(ResponseLine::sizeText(entry.meta.bodyBytes));
    if (!entry.error.isEmpty()) text += QStringLiteral("Failed: %1\n").arg(entry.error);
    for (const auto& [name, value] : entry.meta.headers)
        text += QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value) + QLatin1Char('\n');
    text += QLatin1Char('\n') + QString::fromUtf8(entry.responseBody);
    // The remark comes after the body, at the point where the stored text breaks off.
    if (entry.responseBodyCut) text += QStringLiteral("\n[cut: the history keeps the first 2 MB of a body]");
    return text;
}

}  // namespace

HistoryPanel::HistoryPanel(cells::Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      watcher_(new cells::Watcher(
          this, [this] { restyle(); }, container)),
      title_(new QLabel(QStringLiteral("History"), this)),
      filter_(new QLineEdit(this)),
      list_(new QTreeWidget(this)),
      open_(new QPushButton(QStringLiteral("Open in new tab"), this)),
      showResponse_(new QPushButton(QStringLiteral("Show response"), this)),
      clear_(new QPushButton(QStringLiteral("Clear history"), this)),
      note_(new QLabel(this)),
      response_(new QPlainTextEdit(this))
{
    setAccessibleName(QStringLiteral("History"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    filter_->setPlaceholderText(QStringLiteral("Filter by URL, method, status or body"));
    filter_->setAccessibleName(QStringLiteral("Filter history"));
    filter_->setClearButtonEnabled(true);
    list_->setAccessibleName(QStringLiteral("Sent requests"));
    list_->setHeaderLabels(
        {QStringLiteral("Method"), QStringLiteral("URL"), QStringLiteral("Status"), QStringLiteral("Time")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setMinimumSectionSize(48);
    // Widths from the font rather than from the rows: measuring 1,000 rows on every keystroke costs more
    // than the query.
    const QFontMetrics metrics(list_->font());
    list_->header()->setSectionResizeMode(QHeaderView::Interactive);
    // The URL takes the width the other three columns leave, which is why stretching the last
    // section is switched off above.
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("OPTIONS")) + 16);
    list_->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Status")) + 16);
    // The sample has the shape of the "MM-dd HH:mm:ss" text that fill() writes, so the two must
    // change together.
    list_->setColumnWidth(3, metrics.horizontalAdvance(QStringLiteral("00-00 00:00:00")) + 16);
    open_->setAccessibleName(QStringLiteral("Open the request in a new tab"));
    open_->setToolTip(QStringLiteral("Open the request in a new tab, with its answer (Enter)"));
    showResponse_->setAccessibleName(QStringLiteral("Show the response of the request"));
    clear_->setAccessibleName(QStringLiteral("Clear history"));
    clear_->setToolTip(QStringLiteral("Delete every request in the history (asks first)"));
    note_->setWordWrap(true);
    note_->setAccessibleName(QStringLiteral("History note"));
    response_->setReadOnly(true);
    response_->setAccessibleName(QStringLiteral("Response from the history"));
    response_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view takes no room until showSelectedResponse() has something to put in it.
    response_->hide();

    // Two rows, so that every caption shows in the narrow column the panel keeps beside the request.
    auto* buttons = new QGridLayout;
    buttons->addWidget(open_, 0, 0);
    buttons->addWidget(showResponse_, 0, 1);
    buttons->addWidget(clear_, 1, 1);
    buttons->setColumnStretch(2, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(title_);
    column->addWidget(filter_);
    column->addWidget(list_, 2);
    column->addLayout(buttons);
    column->addWidget(note_);
    column->addWidget(response_, 1);

    connect(filter_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(list_, &QTreeWidget::itemActivated, this, [this] { openSelected(); });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(open_, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(showResponse_, &QPushButton::clicked, this, [this] { showSelectedResponse(); });
    connect(clear_, &QPushButton::clicked, this, [this] { askToClear(); });
    // Down from the filter goes to the list, as in a search field of a browser.
    filter_->installEventFilter(this);
    // Reading while hidden would be wasted work, so the change is just remembered for showEvent().
    storeHistory_ = container_.read(localDbProvider)->handle()->watchHistory([this] {
        if (isVisible())
            refresh();
        else
            stale_ = true;
    });
    // No read has run yet, so this disables all three buttons. The first read comes with the first
    // showEvent(), as stale_ starts out true.
    updateButtons();
    restyle();
}

// Applies the theme's colours. darkMode_ starts at -1, which matches neither 0 nor 1, so the first
// call gets past the check; a later call with the same theme stops there and spares the widgets a
// new style sheet.
void HistoryPanel::restyle()
{
    const bool dark = watcher_->watch(themeStateProvider);
    if (int(dark) == darkMode_) return;
    darkMode_ = int(dark);
    setStyleSheet(optionsLookStyleSheet(dark));
    const QString buttons = toolButtonLook(dark);
    for (QPushButton* b : {open_, showResponse_, clear_}) b->setStyleSheet(buttons);
    QPalette text = title_->palette();
    text.setColor(QPalette::WindowText, AppTheme::labelColor(dark));
    title_->setPalette(text);
    note_->setPalette(text);
    // The casts give the two different widget types one common type, which the braced list needs.
    for (QWidget* view : {static_cast<QWidget*>(list_), static_cast<QWidget*>(response_)}) {
        QPalette field = view->palette();
        field.setColor(QPalette::Base, dark ? QColor::fromRgba(colors::nearBlack) : QColor(Qt::white));
        field.setColor(QPalette::Text, AppTheme::labelColor(dark));
        view->setPalette(field);
    }
}

// Reads on the first showing and after a change that arrived while hidden. Otherwise the rows
// already listed are kept.
void HistoryPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_) refresh();
}

// Sees the events of the filter field before the field does; returning true keeps them from it.
bool HistoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == filter_ && event->type() == QEvent::ShortcutOverride) {
        // A line edit takes Ctrl+H as Backspace on some platforms: here it hides the history.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_H && key->modifiers() == Qt::ControlModifier) {
            // An accepted override would send the key to the field as ordinary typing. Left
            // ignored, and with the field not asked, it goes on to the shortcut handling.
            event->ignore();
            return true;
        }
    }
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves to the list just as Down does and opens nothing yet; a second Enter there
        // activates the row. With an empty list the key goes to the field as usual.
        if ((key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) && list_->topLevelItemCount()) {
            list_->setFocus(Qt::TabFocusReason);
            // A row that is already current stays current, so coming back from the filter does not
            // lose the place.
            if (!list_->currentItem()) list_->setCurrentItem(list_->topLevelItem(0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Starts a new read and returns before the rows arrive, except when the store is not open: then
// the list is emptied and the reason shown right away.
void HistoryPanel::refresh()
{
    // Cleared at the start, so that a change reported from here on can set it again.
    stale_ = false;
    const auto store = container_.read(localDbProvider)->handle();
    if (store->state() != LocalDbStore::State::open) {
        fill({}, QStringLiteral("The history cannot be read: the request store is not open."));
        return;
    }
    // Path and filter are copied here, on the panel's thread, because the work on the worker must
    // not touch the widgets. The second function receives the result and may use them.
    listing_.run(
        this,
        [path = store->filePath(), filter = filter_->text()](const async::CancelToken& token) {
            Listing listing;
            // A read overtaken before it began ends here, without the cost of opening a
            // connection.
            if (token.isCancelled()) return listing;
            // The connection belongs to this one read: it is opened inside the work and closed
            // when the work returns.
            WorkerConnection connection(path, true);
            if (!connection.isOpen()) {
                listing.error = connection.error();
                return listing;
            }
            if (auto rows = history_table::list(connection.db(), filter, listing.error))
                listing.rows = std::move(*rows);
            return listing;
        },
        [this](Listing listing) { fill(std::move(listing.rows), listing.error); });
}

// Replaces the rows and the list together and tries to keep the selection. If the entry selected
// before is still listed it stays selected, otherwise the first row is; an empty list has no
// selection.
void HistoryPanel::fill(std::vector<HistorySummary> rows, const QString& error)
{
    // Must be read before clear(), because the id is stored in the list item that clear() deletes.
    const std::int64_t keep = selectedId();
    // Set before the list is cleared, since losing the current item can call updateButtons(),
    // which looks at rows_.
    rows_ = std::move(rows);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows_.size()));
    QTreeWidgetItem* selected = nullptr;
    for (const HistorySummary& row : rows_) {
        auto* item = new QTreeWidgetItem(
            {row.method, row.url, statusText(row),
             QDateTime::fromMSecsSinceEpoch(row.sentAt).toString(QStringLiteral("MM-dd HH:mm:ss"))});
        // The id on column 0 is the link from a list row back to its database entry; selectedId()
        // reads it from the same place.
        item->setData(0, Qt::UserRole, qint64(row.id));
        item->setToolTip(1, row.url);
        items << item;
        if (row.id == keep) selected = item;
    }
    // Adding all items in one call is cheaper for the view than adding them one by one.
    list_->addTopLevelItems(items);
    if (!selected && !items.isEmpty()) selected = items.first();
    if (selected) list_->setCurrentItem(selected);
    // An error comes before the remarks about an empty list, because a failed read also has no
    // rows and would otherwise look like an empty history.
    if (!error.isEmpty())
        note_->setText(QStringLiteral("Could not read the history: %1").arg(error));
    else if (rows_.empty())
        note_->setText(filter_->text().isEmpty() ? QStringLiteral("No requests sent yet.")
                                                 : QStringLiteral("No request matches \"%1\".").arg(filter_->text()));
    else
        note_->clear();
    // An empty note is hidden so that it takes no room in the column.
    note_->setVisible(!note_->text().isEmpty());
    updateButtons();
}

// Returns 0 when nothing is selected. The callers treat 0 as "no entry", so it must not be the id
// of a real one.
std::int64_t HistoryPanel::selectedId() const
{
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void HistoryPanel::updateButtons()
{
    const bool any = selectedId() != 0;
    open_->setEnabled(any);
    showResponse_->setEnabled(any);
    // With a filter typed, an empty list does not mean an empty history, so clearing stays
    // possible.
    clear_->setEnabled(!rows_.empty() || !filter_->text().isEmpty());
}

void HistoryPanel::openSelected()
{
    loadSelected(QStringLiteral("Could not open the request: %1"),
                 [this](const HistoryEntry& entry) { api_tool_tabs::createFromHistory(container_, entry); });
}

// The text stays in view when another row is selected; it changes with the next response shown and
// goes away when the history is cleared.
void HistoryPanel::showSelectedResponse()
{
    loadSelected(QStringLiteral("Could not read the response: %1"), [this](const HistoryEntry& entry) {
        response_->setPlainText(responseText(entry));
        response_->show();
    });
}

// Does nothing without a selection. The id is taken at the time of the call, so moving the
// selection during the read does not change which entry arrives. The failure text needs a %1,
// where the reason goes.
void HistoryPanel::loadSelected(const QString& failure, std::function<void(const HistoryEntry&)> use)
{
    const std::int64_t id = selectedId();
    if (!id) return;
    const QString path = container_.read(localDbProvider)->handle()->filePath();
    loading_.run(
        this,
        [path, id] {
            Loaded loaded;
            WorkerConnection connection(path, true);
            if (!connection.isOpen()) {
                loaded.error = connection.error();
                return loaded;
            }
            loaded.entry = history_table::load(connection.db(), id, loaded.error);
            return loaded;
        },
        [this, failure, use = std::move(use)](Loaded loaded) {
            // An entry can be deleted between listing and opening it. Then there is no error text
            // either, and the note says that it is gone.
            if (!loaded.entry) {
                note_->setText(failure.arg(loaded.error.isEmpty() ? QStringLiteral("it is no longer in the history")
                                                                  : loaded.error));
                // fill() hides the note when it has no text, so setting the text alone would not
                // make it visible.
                note_->show();
                return;
            }
            // The entry lives only for the length of this call; a function that needs it longer
            // must copy it.
            use(*loaded.entry);
        });
}

void HistoryPanel::askToClear()
{
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Clear history"),
                    QStringLiteral("Delete every request in the history? This cannot be undone."),
                    QMessageBox::Yes | QMessageBox::Cancel, this);
    // Only the caption changes: the button still counts as Yes in the result of exec().
    ask.button(QMessageBox::Yes)->setText(QStringLiteral("Clear history"));
    // Pressing Enter straight away therefore deletes nothing. Escape also ends as Cancel.
    ask.setDefaultButton(QMessageBox::Cancel);
    if (ask.exec() != QMessageBox::Yes) return;
    // The callback closes the response view and reads the list again whether or not clearing
    // worked, so the list shows what the database really holds.
    container_.read(localDbProvider)->clearHistory(this, [this](const QString& error) {
        response_->clear();
        response_->hide();
        refresh();
        if (!error.isEmpty()) {
            note_->setText(QStringLiteral("Could not clear the history: %1").arg(error));
            note_->show();
        }
    });
}
