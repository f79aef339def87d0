/*
 * Keeps a search field and a command list in step: typed text goes to the model, the first row is
 * chosen and the frame is fitted to the new row count. One event filter serves the field and the
 * list, so the arrow and Enter keys work from either. open() fills the model before it shows the
 * frame, and dismiss() hides the frame before it gives the focus back.
 */
#include "src/app/commands/command_palette.h"

#include "platform/cells/watcher.h"
#include "src/app/commands/command_item_delegate.h"
#include "src/app/commands/command_list_model.h"
#include "src/app/commands/command_registry.h"
#include "src/app/common_providers.h"
#include "src/app/shell_settings.h"
#include "src/widgets/palette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace {
constexpr int widestPalette = 640;
constexpr int visibleRows = 10;
constexpr int topGap = 60;
}  // namespace

CommandPalette::CommandPalette(ShellSettings& settings, QWidget* parent)
    : QFrame(parent),
      settings_(settings),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      search_(new QLineEdit(this)),
      list_(new QListView(this)),
      nothingFound_(new QLabel(QStringLiteral("No tool, action or tab matches"), this)),
      model_(new CommandListModel(this)),
      delegate_(new CommandItemDelegate(this))
{
    setObjectName(QStringLiteral("commandPalette"));
    setAccessibleName(QStringLiteral("Command palette"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);

    search_->setPlaceholderText(QStringLiteral("Search tools, actions and tabs"));
    search_->setAccessibleName(QStringLiteral("Search commands"));
    search_->setClearButtonEnabled(false);
    search_->installEventFilter(this);

    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    list_->setAccessibleName(QStringLiteral("Commands"));
    // One height for all rows lets place() work out the list's height from row 0.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFrameShape(QFrame::NoFrame);
    list_->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(search_);
    column->addWidget(list_);
    column->addWidget(nothingFound_);
    nothingFound_->setAccessibleName(nothingFound_->text());
    nothingFound_->setContentsMargins(12, 8, 12, 8);
    nothingFound_->hide();

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->setQuery(text);
        chooseRow(0);
        place();
    });
    // eventFilter() consumes Enter before the list sees it, so a key press does not run the
    // command a second time through this signal.
    connect(list_, &QListView::activated, this, [this] { runCurrent(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    // A child widget that is not hidden explicitly would appear together with its parent.
    hide();
    redraw();
}

// Runs once from the constructor and again as the watcher's callback. The delegate and the
// placeholder text are given their colours separately, as the style sheet names neither.
void CommandPalette::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    const QColor surface = QColor::fromRgba(dark ? colors::darkSurface : colors::white);
    const QColor text = QColor::fromRgba(dark ? colors::lightGrey : colors::nearBlack);
    const QColor secondary = QColor::fromRgba(dark ? colors::grey : colors::darkGrey);
    QColor selection = QColor::fromRgba(colors::blue);
    selection.setAlpha(dark ? 110 : 60);
    delegate_->setColors(text, secondary, selection);
    setStyleSheet(QStringLiteral("#commandPalette { background: %1; border: 1px solid %2; border-radius: 6px; }"
                                 "QLineEdit { background: transparent; color: %3; border: none;"
                                 " border-bottom: 2px solid %2; padding: 6px 4px; font-size: 16px; }"
                                 "QListView { background: transparent; color: %3; outline: none; }"
                                 "QLabel { color: %4; font-size: 14px; }")
                      .arg(surface.name(), colors::css(colors::blue), text.name(), secondary.name()));
    QPalette p = search_->palette();
    p.setColor(QPalette::PlaceholderText, secondary);
    search_->setPalette(p);
    list_->viewport()->update();
}

// Calling this while the palette is open starts a fresh search but keeps the first returnFocusTo_,
// since by then the focus may be in the palette itself.
void CommandPalette::open()
{
    if (!isVisible()) {
        QWidget* focused = QApplication::focusWidget();
        returnFocusTo_ = focused && !isAncestorOf(focused) ? focused : nullptr;
    }
    model_->setCommands(CommandRegistry::global().available(), settings_.recentCommands());
    {
        // Clearing re-ranks through textChanged when there was text; do it once either way.
        const QSignalBlocker quiet(search_);
        search_->clear();
    }
    model_->setQuery(QString());
    chooseRow(0);
    place();
    show();
    raise();
    search_->setFocus(Qt::ShortcutFocusReason);
}

void CommandPalette::dismiss()
{
    if (!isVisible()) return;
    // Hidden before the focus moves: onFocusChanged() then finds the palette invisible and leaves
    // returnFocusTo_ alone for the next line.
    hide();
    if (returnFocusTo_) returnFocusTo_->setFocus(Qt::OtherFocusReason);
    returnFocusTo_ = nullptr;
}

bool CommandPalette::runCurrent()
{
    const Command* chosen = model_->commandAt(list_->currentIndex().row());
    if (!chosen) return false;
    // Copied out: closing or running may change the list underneath.
    const Command command = *chosen;
    // The palette closes and returns the focus first, so a command that moves the focus has the
    // last word.
    dismiss();
    settings_.noteCommandRun(command.id);
    command.run();
    return true;
}

void CommandPalette::chooseRow(int row)
{
    const int rows = model_->rowCount();
    if (rows == 0) {
        list_->setCurrentIndex({});
        return;
    }
    row = std::clamp(row, 0, rows - 1);
    const QModelIndex index = model_->index(row);
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
}

void CommandPalette::place()
{
    QWidget* host = parentWidget();
    if (!host) return;
    const int width = std::min(widestPalette, host->width() - 40);
    const bool empty = model_->rowCount() == 0;
    list_->setVisible(!empty);
    nothingFound_->setVisible(empty);
    const int rows = std::clamp(model_->rowCount(), 1, visibleRows);
    // With no rows, sizeHintForRow(-1) gives -1, and the floor of 34 below keeps the height valid.
    const int listHeight = rows * list_->sizeHintForRow(0 < model_->rowCount() ? 0 : -1);
    list_->setFixedHeight(std::max(listHeight, 34));
    adjustSize();
    const int height = std::min(sizeHint().height(), host->height() - topGap);
    // The top edge sits a tenth of the way down but at most 60: at 40 in a host 400 high, at 60 in
    // one 800 high.
    setGeometry((host->width() - width) / 2, std::min(topGap, host->height() / 10), width, height);
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = list_->currentIndex().row();
    const int page = visibleRows - 1;
    switch (key->key()) {
        case Qt::Key_Escape:
            dismiss();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            runCurrent();
            return true;
        case Qt::Key_Down:
            // With nothing chosen, row is -1, so Down goes to row 0 and Up to the last. Both wrap
            // at the ends; on an empty list chooseRow() just clears the index.
            chooseRow(row + 1 < model_->rowCount() ? row + 1 : 0);
            return true;
        case Qt::Key_Up:
            chooseRow(row > 0 ? row - 1 : model_->rowCount() - 1);
            return true;
        case Qt::Key_PageDown:
            // Page keys stop at the ends instead of wrapping, as chooseRow() clamps: in 12 rows,
            // from row 3, Page Down asks for 12 and gets 11, Page Up asks for -6 and gets 0.
            chooseRow(row + page);
            return true;
        case Qt::Key_PageUp:
            chooseRow(row - page);
            return true;
        default:
            break;
    }
    return QFrame::eventFilter(watched, event);
}

// `now` is null when no widget has the focus, as when another application takes over, and the
// palette stays open then. When the focus lands outside, returnFocusTo_ is dropped so that the
// focus stays where the user put it.
void CommandPalette::onFocusChanged(QWidget* now)
{
    // Clicking or tabbing away from the palette closes it, as a pop-up would.
    if (isVisible() && now && now != this && !isAncestorOf(now)) {
        returnFocusTo_ = nullptr;
        hide();
    }
}
