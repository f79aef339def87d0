/*
 * Builds the playground screen and decides which of four stacked pages it shows: a hint, a
 * spinner, the tabs with their editor, or the store's problem. That decision lies in redraw(),
 * which runs when a watched cell changes, when the store's state changes and when the strip
 * delivers records while the spinner is up. The constructor lays out the widgets and connects
 * them, draws once and then starts the load. Shortcuts and the application-wide key filter act on
 * the strip, the editor or the tab functions, and tab changes come back through the cells to
 * redraw().
 */
#include "src/api_playground/screens/api_tool_window.h"

#include "platform/cells/watcher.h"
#include "src/api_playground/api_tool_controller.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_header.h"
#include "src/api_playground/screens/api_tool_instace_manager.h"
#include "src/api_playground/screens/api_tool_tabs.h"
#include "src/api_playground/screens/history_panel.h"
#include "src/api_playground/screens/store_notice_bar.h"
#include "src/api_playground/screens/tool_button_look.h"
#include "src/api_playground/store/local_db_repo.h"
#include "src/api_playground/store/local_db_store.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/widgets/circular_progress.h"
#include "src/widgets/palette.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

// Members are initialised in the order the class declares them, and some need earlier ones:
// history_ takes its container from watcher_, and spinner_, strip_ and the problem widgets take a
// page made before them as parent. Keep that order when adding a member.
ApiToolWindow::ApiToolWindow(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      pages_(new QStackedLayout),
      emptyText_(new QLabel(QStringLiteral("Click + to create an\nAPI Playground"), this)),
      spinnerPage_(new QWidget(this)),
      spinner_(new CircularProgress(CircularProgress::Look{.color = QColor::fromRgba(colors::blue)}, spinnerPage_)),
      content_(new QWidget(this)),
      strip_(new ApiToolInstaceManager(content_)),
      problemPage_(new QWidget(this)),
      problemText_(new QLabel(problemPage_)),
      retry_(new QPushButton(QStringLiteral("Retry"), problemPage_)),
      notice_(new StoreNoticeBar(this)),
      history_(new HistoryPanel(watcher_->container(), this)),
      historyButton_(new QPushButton(QStringLiteral("History"), content_))
{
    problemText_->setWordWrap(true);
    problemText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problemText_->setAccessibleName(QStringLiteral("Request store problem"));
    retry_->setAccessibleName(QStringLiteral("Retry opening the request store"));
    auto* problemColumn = new QVBoxLayout(problemPage_);
    problemColumn->setContentsMargins(40, 40, 40, 40);
    // One part of the spare height goes above the text and two below: with 300 pixels to spare,
    // 100 above and 200 below.
    problemColumn->addStretch(1);
    problemColumn->addWidget(problemText_);
    problemColumn->addSpacing(12);
    problemColumn->addWidget(retry_, 0, Qt::AlignLeft);
    problemColumn->addStretch(2);
    emptyText_->setAlignment(Qt::AlignCenter);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage_);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* stripRow = new QHBoxLayout;
    stripRow->setContentsMargins(0, 0, 4, 0);
    stripRow->addWidget(strip_, 1);
    stripRow->addWidget(historyButton_);
    column->addLayout(stripRow);
    historyButton_->setCheckable(true);
    historyButton_->setAccessibleName(QStringLiteral("History"));
    historyButton_->setToolTip(QStringLiteral("Show or hide the history of sent requests (Ctrl+H)"));
    connect(historyButton_, &QPushButton::clicked, this, [this] { toggleHistory(); });
    // toggleHistory() goes by isHidden(), which is true for a child only after an explicit hide.
    // Without this call the panel would open with the screen, and the first toggle would hide it.
    history_->hide();
    notice_->setTheirsHandler([this](std::int64_t id) { takeTheirs(id); });
    pages_->addWidget(emptyText_);
    pages_->addWidget(spinnerPage_);
    pages_->addWidget(content_);
    pages_->addWidget(problemPage_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(notice_);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The history keeps a column of its own width, so the request line is not squeezed when it opens.
    history_->setMinimumWidth(300);
    history_->setMaximumWidth(360);
    body->addLayout(pages_, 1);
    body->addWidget(history_, 0);
    outer->addLayout(body, 1);
    // redraw() reads the store without watching it, so this callback is what brings a failed or
    // recovered opening to the screen.
    auto store = watcher_->container().read(localDbProvider)->handle();
    storeState_ = store->watchState([this] { redraw(); });
    connect(retry_, &QPushButton::clicked, this,
            [this] { watcher_->container().read(localDbProvider)->handle()->retry(); });

    // A tab beyond the first 30 stored ones may be selected before the strip has listed its record.
    strip_->setDeliveryHandler([this] {
        // Only the spinner page waits for a record, so a delivery during any other page needs no
        // redraw here.
        if (pages_->currentWidget() == spinnerPage_) redraw();
    });
    addShortcuts();
    // Drawn before the load starts, so that the theme, the selection and the tab map are already
    // watched when the load changes them.
    redraw();
    api_tool_tabs::load(watcher_->container(), this);
}

bool ApiToolWindow::isEmptyTextShown() const { return pages_->currentWidget() == emptyText_; }
bool ApiToolWindow::isSpinnerShown() const { return pages_->currentWidget() == spinnerPage_; }
bool ApiToolWindow::isStoreProblemShown() const { return pages_->currentWidget() == problemPage_; }

// Tests run from the most to the least pressing, and the first that holds picks the page: store
// failed, no tabs, selected tab not available yet, tab ready. The failure must come first, because
// an empty map would otherwise show the hint to create a tab that cannot be stored.
void ApiToolWindow::redraw()
{
    cells::Container& container = watcher_->container();
    const bool dark = watcher_->watch(themeStateProvider);
    // Redrawn at every tab switch and store change; the toggle's look changes only with the theme.
    const bool restyle = dark != dark_ || historyButton_->styleSheet().isEmpty();
    dark_ = dark;
    // Each cell is watched before the first return, so a run that ends at the problem page or the
    // hint still follows later changes of the selection and the map.
    const std::int64_t selected = watcher_->watch(selectedApiToolIdProvider);
    const ApiToolTabMap& map = watcher_->watch(apiToolTabMapProvider);

    QPalette p = emptyText_->palette();
    p.setColor(QPalette::WindowText, AppTheme::labelColor(dark_));
    emptyText_->setPalette(p);
    problemText_->setPalette(p);
    if (restyle)
        historyButton_->setStyleSheet(
            toolButtonLook(dark_) +
            QStringLiteral("QPushButton:checked { background: %1; color: white; }").arg(colors::css(colors::blue)));
    // paintEvent() fills the background by dark_, so a new theme needs a repaint as well as new
    // palettes.
    update();

    const auto store = container.read(localDbProvider)->handle();
    // The notice bar lies outside the stacked pages and stays in view above each of them, so it is
    // updated before any return.
    notice_->showStore(store, dark_);
    if (store->state() == LocalDbStore::State::failed) {
        problemText_->setText(QStringLiteral("The request tabs cannot be loaded or saved: the store could not be "
                                             "opened.\n\n%1\n\nFile: %2")
                                  .arg(store->openError(), QDir::toNativeSeparators(store->filePath())));
        pages_->setCurrentWidget(problemPage_);
        return;
    }

    if (map.empty()) {
        // The next tab shown gets a fresh editor, its response unfolded again.
        delete editor_;
        // The shortcuts and takeTheirs() test this pointer before they use it, and a null one
        // makes the next run build a new editor.
        editor_ = nullptr;
        pages_->setCurrentWidget(emptyText_);
        return;
    }
    std::shared_ptr<ApiToolTabContent> tab;
    // With 35 stored records, selecting the 32nd finds nothing in the map after the load. Its
    // record is then looked up in the strip's list and contentFor() makes the content. If the
    // strip has not listed the record yet, `tab` stays null, the spinner shows, and the strip's
    // next delivery runs this again.
    if (const auto it = map.find(selected); it != map.end()) {
        tab = it->second;
    } else if (selected != -1) {
        const ApiToolList& listed = strip_->shownRecords();
        const auto record =
            std::find_if(listed.begin(), listed.end(), [selected](const ApiTool& r) { return r.id() == selected; });
        if (record != listed.end()) tab = api_tool_tabs::contentFor(container, *record);
    }
    if (!tab) {
        pages_->setCurrentWidget(spinnerPage_);
        return;
    }
    // One editor serves all tabs: it is made for the first one shown and handed the content of the
    // others. The cast holds because the constructor gave content_ a QVBoxLayout; the stretch of 1
    // gives the editor the height left under the strip.
    if (!editor_) {
        editor_ = new ApiPlaygroundTool(tab, content_);
        static_cast<QVBoxLayout*>(content_->layout())->addWidget(editor_, 1);
    } else {
        editor_->showTab(tab);
    }
    pages_->setCurrentWidget(content_);
}

// Each shortcut is a child of the window and works only while the focus is in the window or a
// widget inside it, so the same keys stay free for other screens.
void ApiToolWindow::addShortcuts()
{
    const auto add = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are
    // registered.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        add(QKeySequence(Qt::CTRL | key), [this] {
            // The editor outlives a change to the spinner or the problem page. The page test keeps
            // the keys from sending a request out of an editor that is not on show.
            if (editor_ && pages_->currentWidget() == content_) editor_->sendNow();
        });
    add(QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
        if (editor_ && pages_->currentWidget() == content_) editor_->focusUrl();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { api_tool_tabs::create(watcher_->container()); });
    add(QKeySequence(Qt::CTRL | Qt::Key_W), [this] {
        const std::int64_t selected = watcher_->container().read(selectedApiToolIdProvider);
        // Without a header for the selected id, as when no tab is selected, the key does nothing.
        // Otherwise it takes the same path as the strip's own close action.
        if (strip_->headerFor(selected)) strip_->onCloseTapped(selected, strip_->shownList());
    });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { api_tool_tabs::reopenLast(watcher_->container()); });
    add(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { toggleHistory(); });
    // Ctrl+Tab and Ctrl+Shift+Tab arrive as Tab or Backtab depending on the platform: read from the key
    // events themselves, before any editor takes them.
    qApp->installEventFilter(this);
    add(QKeySequence(Qt::Key_F2), [this] {
        if (ApiToolHeader* header = strip_->headerFor(watcher_->container().read(selectedApiToolIdProvider)))
            header->startRename();
    });
}

// Installed on the application, this sees the events of all its widgets, so it narrows them down:
// a Tab key with Ctrl, sent to the focused widget, with the focus inside this screen. Comparing
// `watched` with the focus widget handles a key once, though Qt also passes it to the native
// window and may pass it on to parents.
bool ApiToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        QWidget* focus = QApplication::focusWidget();
        if (tab && (key->modifiers() & Qt::ControlModifier) && watched == focus && focus &&
            (focus == this || isAncestorOf(focus))) {
            // Qt asks with ShortcutOverride before it sends the key press. Accepting claims the
            // key so that no shortcut takes it; the tab changes only on the KeyPress that follows,
            // otherwise one press would move two tabs.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            // Ctrl+Shift+Tab may come as Backtab or as Tab with Shift; either one steps back by 1.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            strip_->selectNext(back ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ApiToolWindow::toggleHistory()
{
    // isHidden() tells whether the panel itself was hidden; isVisible() would also be false
    // whenever a parent is not on screen.
    const bool show = history_->isHidden();
    history_->setVisible(show);
    // Ctrl+H does not touch the button, so its check mark is set here. setChecked() does not emit
    // clicked(), so this does not call back into toggleHistory().
    historyButton_->setChecked(show);
    if (show) {
        history_->filterInput()->setFocus(Qt::ShortcutFocusReason);
        // The old filter text is selected, so typing replaces it.
        history_->filterInput()->selectAll();
    } else if (editor_ && pages_->currentWidget() == content_) {
        // Hiding the panel takes the focus from its filter field; the URL field gets it, if an
        // editor is on show.
        editor_->focusUrl();
    }
}

// The order matters: the store gives up this copy's edits and returns its version, the tab's
// content takes that over, and only then does the editor read the content again. With no version
// returned, nothing changes.
void ApiToolWindow::takeTheirs(std::int64_t id)
{
    cells::Container& container = watcher_->container();
    const std::optional<ApiTool> theirs = container.read(localDbProvider)->handle()->takeTheirs(id);
    if (!theirs) return;
    api_tool_tabs::adoptStored(container, *theirs);
    if (editor_) editor_->reload();
}

void ApiToolWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Uses the theme kept by the last redraw(), so the background changes together with the
    // palettes.
    painter.fillRect(rect(), AppTheme::forMode(dark_).pageBackground);
}
