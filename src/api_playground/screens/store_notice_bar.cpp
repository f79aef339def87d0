/*
 * Turns the store's state into at most one message and the buttons that answer it. showStore looks
 * for a clash first, then for recreated tabs, then for a write problem, so a lower one appears
 * only when those above it are gone. It also remembers the store and the clash's id, which the
 * button handlers use when they are clicked later. No click redraws the band itself: what it shows
 * changes with the next showStore call.
 */
#include "src/api_playground/screens/store_notice_bar.h"

#include "src/api_playground/store/local_db_store.h"
#include "src/widgets/palette.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QPushButton* makeButton(const QString& text, const QString& accessibleName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(accessibleName);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
}  // namespace

StoreNoticeBar::StoreNoticeBar(QWidget* parent)
    : QFrame(parent),
      text_(new QLabel(this)),
      retry_(makeButton(QStringLiteral("Retry"), QStringLiteral("Retry saving the request tabs"), this)),
      keepMine_(makeButton(QStringLiteral("Keep mine"), QStringLiteral("Keep my edits of the tab"), this)),
      useTheirs_(
          makeButton(QStringLiteral("Use theirs"), QStringLiteral("Use the other copy's version of the tab"), this)),
      ok_(makeButton(QStringLiteral("OK"), QStringLiteral("Dismiss the store notice"), this))
{
    setObjectName(QStringLiteral("storeNotice"));
    setAccessibleName(QStringLiteral("Request store notice"));
    text_->setAccessibleName(QStringLiteral("Request store notice text"));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(text_, 1);
    row->addWidget(keepMine_);
    row->addWidget(useTheirs_);
    row->addWidget(retry_);
    row->addWidget(ok_);
    // The handlers lock the weak pointer at the moment of the click, so the band never keeps a
    // store alive and a click after the store is gone does nothing.
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (auto store = store_.lock()) store->retry();
    });
    connect(keepMine_, &QPushButton::clicked, this, [this] {
        if (auto store = store_.lock()) store->keepMine(clashId_);
    });
    // This choice goes to the handler and not to the store. The check matters because calling an
    // empty std::function throws.
    connect(useTheirs_, &QPushButton::clicked, this, [this] {
        if (onTheirs_) onTheirs_(clashId_);
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (auto store = store_.lock()) store->dismissRecreated();
    });
    // Hidden until showStore finds something to say; before that there is no store for the buttons
    // to act on.
    hide();
}

void StoreNoticeBar::showStore(const std::shared_ptr<LocalDbStore>& store, bool dark)
{
    store_ = store;
    // The selector names the object because a QLabel is itself a QFrame: a plain QFrame rule would
    // give the text label the band's background and bottom line too.
    setStyleSheet(QStringLiteral("QFrame#storeNotice { background: %1; border-bottom: 1px solid %2; }")
                      .arg(dark ? QStringLiteral("#4a3b12") : QStringLiteral("#fff4d6"), colors::css(colors::amber)));
    QPalette p = text_->palette();
    p.setColor(QPalette::WindowText, dark ? QColor(0xf2, 0xe6, 0xc8) : QColor(0x4a, 0x3b, 0x12));
    text_->setPalette(p);

    QString message;
    bool clash = false;
    bool recreated = false;
    // With no store, or one that is not open, the message stays empty, and that hides the band at
    // the end.
    if (store && store->state() == LocalDbStore::State::open) {
        const QString file = QStringLiteral("\nFile: ") + QDir::toNativeSeparators(store->filePath());
        if (const auto clashes = store->clashes(); !clashes.empty()) {
            clash = true;
            // Only the first clash is offered; a further one gets its turn in a later call, once
            // this one has left the list. The id is not cleared afterwards, so it means something
            // only while the two clash buttons are visible.
            clashId_ = clashes.front().id;
            // The file path is added after arg() has run, so a "%1" inside a path is not mistaken
            // for a placeholder.
            message = QStringLiteral(
                          "The tab \u201c%1\u201d was changed in another copy of Korvane after it was "
                          "loaded here. Your edits to it are kept here but not saved until you choose.")
                          .arg(clashes.front().title) +
                      file;
        } else if (!store->recreatedTabs().isEmpty()) {
            recreated = true;
            message = QStringLiteral(
                          "Another copy of Korvane closed the tab \u201c%1\u201d while it was being edited "
                          "here; it was saved again with your edits.")
                          .arg(store->recreatedTabs().join(QStringLiteral("\u201d, \u201c"))) +
                      file;
        } else if (!store->writeProblem().isEmpty()) {
            message = store->writeProblem() + file;
        }
    }
    keepMine_->setVisible(clash);
    useTheirs_->setVisible(clash);
    ok_->setVisible(recreated);
    retry_->setVisible(!message.isEmpty() && !clash && !recreated);
    if (text_->text() != message) text_->setText(message);
    setVisible(!message.isEmpty());
}
