/*
 * Shows a response as text that can be searched, filtered by a JSON path, copied and saved.
 * showState() takes in a new answer and leads to refresh() or, with a filter typed in, to
 * filterEdited(). Small texts are made at once and larger ones in the background, while indented
 * texts from kWrittenBytes up are written straight into the code panel, which reports back through
 * firstScreenShown() and writtenLoaded(). Both refresh() and filterEdited() raise generation_, so
 * that a late result is dropped once something newer has begun. written_ tells whether the text
 * lives in shown_ or in the panel, and matches are byte offsets into the editor's text.
 */
#include "src/api_playground/screens/response_widget.h"

#include "platform/cells/watcher.h"
#include "platform/code_panel/code_panel.h"
#include "src/api_playground/api_response.h"
#include "src/api_playground/json_path/json_path.h"
#include "src/api_playground/response_tools/byte_finder.h"
#include "src/api_playground/screens/json_panel.h"
#include "src/api_playground/screens/response_text.h"
#include "src/api_playground/screens/tool_button_look.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/widgets/circular_progress.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace {
// Equal texts are usually the very same shared string, so try that before comparing 10 MB.
bool sameText(const QByteArray& a, const QByteArray& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

QString buttonStyle() { return QStringLiteral("QPushButton { padding: 2px 8px; font-size: 12px; }"); }
}  // namespace

ResponseWidget::ResponseWidget(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      findBar_(new QWidget(this)),
      findInput_(new QLineEdit(findBar_)),
      matchCase_(new QCheckBox(QStringLiteral("Aa"), findBar_)),
      wholeWord_(new QCheckBox(QStringLiteral("Whole word"), findBar_)),
      findPrevious_(new QPushButton(QStringLiteral("Previous"), findBar_)),
      findNext_(new QPushButton(QStringLiteral("Next"), findBar_)),
      findCount_(new QLabel(findBar_)),
      findClose_(new QPushButton(QStringLiteral("Close"), findBar_)),
      pages_(new QStackedLayout),
      loadingPage_(new QWidget(this)),
      loadingLabel_(new QLabel(QStringLiteral("Loading"), loadingPage_)),
      spinner_(new CircularProgress(CircularProgress::Look{.color = QColor::fromRgba(colors::blue)}, loadingPage_)),
      panel_(new JsonPanel(true, QStringLiteral("Response body"), this)),
      filter_(new QLineEdit(this)),
      filterNote_(new QLabel(this)),
      plainNote_(new QLabel(QStringLiteral("Shown without colours: the text is over 32 MB"), this)),
      restNote_(new QLabel(QStringLiteral("Showing the start; loading the rest"), this)),
      filterDelay_(new QTimer(this)),
      findDelay_(new QTimer(this))
{
    // The blue frame of the loading look.
    loadingPage_->setObjectName(QStringLiteral("responseLoading"));
    // A plain QWidget draws a style sheet's border only with this attribute. The selector by
    // object name keeps the frame off the label and the spinner inside.
    loadingPage_->setAttribute(Qt::WA_StyledBackground);
    loadingPage_->setStyleSheet(
        QStringLiteral("#responseLoading { border: 1px solid %1; }").arg(colors::css(colors::blue)));
    loadingPage_->setAccessibleName(QStringLiteral("Loading"));
    auto* column = new QVBoxLayout(loadingPage_);
    column->addStretch(1);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(loadingLabel_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    pages_->addWidget(panel_);
    pages_->addWidget(loadingPage_);
    pages_->setCurrentWidget(panel_);

    // Find bar.
    findInput_->setPlaceholderText(QStringLiteral("Find in the response"));
    findInput_->setAccessibleName(QStringLiteral("Find in the response"));
    findInput_->setClearButtonEnabled(true);
    matchCase_->setAccessibleName(QStringLiteral("Match case"));
    matchCase_->setToolTip(QStringLiteral("Match case"));
    wholeWord_->setAccessibleName(QStringLiteral("Whole word"));
    findPrevious_->setAccessibleName(QStringLiteral("Previous match"));
    findPrevious_->setToolTip(QStringLiteral("Previous match (Shift+Enter)"));
    findNext_->setAccessibleName(QStringLiteral("Next match"));
    findNext_->setToolTip(QStringLiteral("Next match (Enter)"));
    findClose_->setAccessibleName(QStringLiteral("Close find"));
    findCount_->setAccessibleName(QStringLiteral("Match count"));
    for (QPushButton* b : {findPrevious_, findNext_, findClose_}) {
        b->setStyleSheet(buttonStyle());
        b->setFocusPolicy(Qt::StrongFocus);
    }
    auto* findRow = new QHBoxLayout(findBar_);
    findRow->setContentsMargins(0, 0, 0, 4);
    findRow->setSpacing(6);
    findRow->addWidget(findInput_, 1);
    findRow->addWidget(matchCase_);
    findRow->addWidget(wholeWord_);
    findRow->addWidget(findPrevious_);
    findRow->addWidget(findNext_);
    findRow->addWidget(findCount_);
    findRow->addWidget(findClose_);
    findBar_->hide();
    // Each keystroke starts the single-shot timer again, so the search runs 150 ms after the last
    // one and not once per letter.
    findDelay_->setSingleShot(true);
    findDelay_->setInterval(150);
    connect(findDelay_, &QTimer::timeout, this, [this] { findEdited(); });
    connect(findInput_, &QLineEdit::textEdited, this, [this] { findDelay_->start(); });
    connect(matchCase_, &QCheckBox::toggled, this, [this] { findEdited(); });
    connect(wholeWord_, &QCheckBox::toggled, this, [this] { findEdited(); });
    connect(findNext_, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(findPrevious_, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(findClose_, &QPushButton::clicked, this, [this] { closeFind(); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    // The shortcut answers only while the focus is in this widget or a child of it, which leaves
    // the key free for other parts of the window.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] { openFind(); });
    // Esc in the field closes the bar (before the tab's own Esc, which cancels a request).
    findInput_->installEventFilter(this);
    connect(findInput_, &QLineEdit::returnPressed, this, [this] {
        // Enter before the field's pause has passed searches at once; after it, steps on.
        if (findDelay_->isActive()) {
            // Without this the pending timeout would run the same search a second time and reset
            // the matches.
            findDelay_->stop();
            findEdited();
            return;
        }
        // returnPressed carries no modifiers, so Shift is asked of the application.
        findNext(!(QApplication::keyboardModifiers() & Qt::ShiftModifier));
    });

    // Filter line.
    filter_->setPlaceholderText(QStringLiteral("JSON path filter, e.g. $.data[0].name or $..id"));
    filter_->setAccessibleName(QStringLiteral("JSON path filter"));
    filter_->setClearButtonEnabled(true);
    filterNote_->setAccessibleName(QStringLiteral("Filter result"));
    filterNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    filterDelay_->setSingleShot(true);
    filterDelay_->setInterval(250);
    connect(filterDelay_, &QTimer::timeout, this, [this] { filterEdited(); });
    // textChanged, unlike textEdited, also fires when the text is set from code, so such a filter
    // is applied as well.
    connect(filter_, &QLineEdit::textChanged, this, [this] { filterDelay_->start(); });
    connect(filter_, &QLineEdit::returnPressed, this, [this] {
        filterDelay_->stop();
        filterEdited();
    });
    auto* filterBox = new QWidget(this);
    auto* filterRow = new QHBoxLayout(filterBox);
    filterRow->setContentsMargins(0, 4, 0, 0);
    filterRow->setSpacing(8);
    filterRow->addWidget(filter_, 1);
    filterRow->addWidget(filterNote_);
    plainNote_->setAccessibleName(QStringLiteral("Colours"));
    plainNote_->hide();
    filterRow->addWidget(plainNote_);
    restNote_->setAccessibleName(QStringLiteral("Loading the rest"));
    restNote_->hide();
    filterRow->addWidget(restNote_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(findBar_);
    outer->addLayout(pages_, 1);
    outer->addWidget(filterBox);
    setFocusProxy(panel_);
    connect(panel_->codePanel(), &code_panel::CodePanel::loadFinished, this, &ResponseWidget::writtenLoaded);
    connect(panel_->codePanel(), &code_panel::CodePanel::firstScreenShown, this, &ResponseWidget::firstScreenShown);
    // Last, because redraw() touches the widgets set up above.
    redraw();
}

bool ResponseWidget::isLoadingShown() const { return pages_->currentWidget() == loadingPage_; }

QString ResponseWidget::shownText() const { return panel_->text(); }

void ResponseWidget::redraw()
{
    dark_ = watcher_->watch(themeStateProvider);
    panel_->setDarkMode(dark_);
    QPalette p = loadingLabel_->palette();
    p.setColor(QPalette::WindowText, AppTheme::labelColor(dark_));
    loadingLabel_->setPalette(p);
    for (QWidget* w : std::initializer_list<QWidget*>{findCount_, matchCase_, wholeWord_}) w->setPalette(p);
    const QString buttons = toolButtonLook(dark_);
    for (QPushButton* b : {findPrevious_, findNext_, findClose_}) b->setStyleSheet(buttons);
    QPalette field = filter_->palette();
    field.setColor(QPalette::Base, dark_ ? QColor::fromRgba(colors::nearBlack) : QColor(Qt::white));
    field.setColor(QPalette::Text, AppTheme::labelColor(dark_));
    filter_->setPalette(field);
    findInput_->setPalette(field);
    // An error note keeps its red through a change of theme; filterEdited() sets the property
    // together with the colour.
    if (!filterNote_->property("error").toBool()) filterNote_->setPalette(p);
    plainNote_->setPalette(p);
    restNote_->setPalette(p);
}

void ResponseWidget::showState(bool requestState, const QByteArray& response, const RawBody& raw)
{
    // While a request runs the loading page hides the panel: a huge text behind it is let go, so that the new
    // answer does not arrive beside it. Should the request bring none, the text is made again.
    if (requestState && !requestState_ && panelBytes() >= kWrittenBytes) {
        // generation_ is not raised here, so the cancel is what keeps a formatting under way from
        // filling the emptied panel again.
        formatter_.cancel();
        formatting_ = false;
        written_ = false;
        shown_ = QByteArray();
        matches_.clear();
        counted_ = false;
        current_ = -1;
        plainNote_->hide();
        restNote_->hide();
        panel_->setUtf8Text(QByteArray());
        // Even an answer equal to the former one must now count as new, since the panel no longer
        // holds its text.
        responseKnown_ = false;
        released_ = true;
    }
    // Stored only after the test above, which needs the former value to notice that a request has
    // just begun.
    requestState_ = requestState;
    if (released_) {
        // While the request runs the stored answer is left alone, otherwise the huge text would be
        // made again right after it was let go.
        if (requestState_) {
            showLoading(true);
            return;
        }
        released_ = false;
    }
    if (responseKnown_ && sameText(response, response_) && raw.sameAs(rawBody_)) {
        // The same answer again only changes the page. Rebuilding would clear the matches and load
        // the panel anew for nothing.
        showLoading(requestState_ || formatting_);
        return;
    }
    responseKnown_ = true;
    response_ = response;
    rawBody_ = raw;
    // A filter of blanks alone counts as none. With a real one the new answer goes through the
    // filter first, so its full text is not made in vain.
    if (filter_->text().trimmed().isEmpty()) {
        refresh();
    } else {
        filterEdited();
    }
}

void ResponseWidget::setRaw(bool raw)
{
    if (raw == raw_) return;
    raw_ = raw;
    // With a filter result on show the choice is only remembered; clearing the filter calls
    // refresh(), which then uses it.
    if (!filtering_) refresh();
}

void ResponseWidget::refresh()
{
    // The background result below carries this number and is dropped if it has changed by then.
    const quint64 generation = ++generation_;
    restNote_->hide();
    // After a restart only the stored (compact) text is there: the raw view shows that, unchanged. The bytes
    // as received may wait in a file, so they are read where the text is made.
    const bool raw = raw_;
    const bool fromRaw = raw && !rawBody_.isEmpty();
    const QByteArray source = fromRaw ? QByteArray() : response_;
    const RawBody rawBody = fromRaw ? rawBody_ : RawBody();
    const qint64 sourceBytes = fromRaw ? rawBody.size() : source.size();
    // Everything `make` needs is captured by value, so it can run on another thread without
    // touching the widget.
    const auto make = [source, rawBody, raw, fromRaw] {
        if (!raw) return response_text::reindent(source);
        return api_response::toValidUtf8(fromRaw ? rawBody.bytes() : source);
    };
    // Only indented text takes this way. Raw bytes of any size go on to the two cases below.
    if (!raw && sourceBytes >= kWrittenBytes) {
        formatter_.cancel();
        formatting_ = true;
        showLoading(true);
        shown_ = QByteArray();
        // From here shown_ is empty on purpose: the text exists only in the panel, and
        // shownBytes() and heldEditorBytes() look there.
        written_ = true;
        matches_.clear();
        counted_ = false;
        current_ = -1;
        // Once the size is known the text has been checked, and writing it need not check it again.
        auto sized = std::make_shared<std::atomic<bool>>(false);
        // The panel gets three functions: one that streams the text, one that makes it whole, and
        // one that tells its size if that is quick to know. They hold their own reference to the
        // source and share `sized`, because they are called after refresh() has returned.
        panel_->codePanel()->setUtf8Writer(
            [source, sized](const std::function<void(QByteArrayView)>& sink, const async::CancelToken& token) {
                return response_text::reindentInto(
                    source, sink, [token] { return token.isCancelled(); }, sized->load());
            },
            [source] { return response_text::reindent(source); },
            [source, sized]() -> std::optional<code_panel::CodePanel::TextSize> {
                const std::optional<response_text::Size> size = response_text::quickSize(source);
                // Without a quick size `sized` stays false, so reindentInto() measures for itself
                // and can still fall back to the parser.
                if (!size) return std::nullopt;
                sized->store(true);
                return code_panel::CodePanel::TextSize{size->bytes, size->longestLine};
            });
        // formatting_ stays true until writtenLoaded(), which marks the text as complete.
        return;
    }
    // Formatting this little is done right here: a text of 100 KB appears without a loading page,
    // while one of 300 KB goes to the background.
    if (sourceBytes < response_text::backgroundThreshold) {
        formatter_.cancel();
        formatting_ = false;
        // The panel is filled before showLoading() can uncover it, so the former text does not
        // show in between.
        present(make());
        showLoading(requestState_);
        return;
    }
    formatting_ = true;
    showLoading(true);
    // Newest wins: a response that arrives meanwhile cancels this one, whose text is then never shown.
    formatter_.run(this, make, [this, generation](QByteArray text) {
        // A filter may have started since. It raises generation_ without cancelling the formatter,
        // so this test keeps the older text from being presented.
        if (generation_ != generation) return;
        formatting_ = false;
        present(text);
        showLoading(requestState_);
    });
}

void ResponseWidget::writtenLoaded()
{
    restNote_->hide();
    plainNote_->setVisible(panel_->codePanel()->isUncoloured());
    // Texts set by present() need nothing more. Only a written text that was still loading has a
    // loading page to end and a search to repeat.
    if (!written_ || !formatting_) return;
    formatting_ = false;
    showLoading(requestState_);
    // An earlier search could see no more than the start of the text, so it is run again over all
    // of it.
    if (findBar_->isVisible() && !findInput_->text().isEmpty()) findEdited();
}

void ResponseWidget::firstScreenShown()
{
    // formatting_ is left true: the start is visible, but shownBytes() must still know that the
    // panel does not hold everything.
    if (!written_ || !formatting_) return;
    restNote_->show();
    showLoading(requestState_);
}

QByteArray ResponseWidget::shownBytes() const
{
    if (!written_) return shown_;
    // Only the start is in the panel yet: the whole text is made again.
    if (formatting_) return response_text::reindent(response_);
    // When the panel has shortened a line, the editor's bytes differ from the answer, so the text
    // is asked of the code panel instead.
    return panel_->codePanel()->isShortened() ? panel_->codePanel()->text().toUtf8() : editorBytes();
}

void ResponseWidget::present(const QByteArray& text)
{
    // Must be cleared before the search at the end, since heldEditorBytes() decides by it whether
    // to read shown_ or the editor's document.
    written_ = false;
    shown_ = text;
    plainNote_->setVisible(false);
    restNote_->hide();
    // The offsets belong to the former text and would select unrelated places in the new one.
    matches_.clear();
    counted_ = false;
    current_ = -1;
    panel_->setUtf8Text(text);
    if (findBar_->isVisible() && !findInput_->text().isEmpty()) findEdited();
}

void ResponseWidget::showLoading(bool loading)
{
    // The start of a text that is still loading is worth showing; a request under way hides it.
    if (loading && !requestState_ && panel_->codePanel()->isShowingFirstScreen()) loading = false;
    pages_->setCurrentWidget(loading ? loadingPage_ : static_cast<QWidget*>(panel_));
}

void ResponseWidget::filterEdited()
{
    const QString expression = filter_->text().trimmed();
    const auto note = [this](const QString& text, bool error) {
        filterNote_->setText(text);
        filterNote_->setProperty("error", error);
        QPalette p = filterNote_->palette();
        p.setColor(QPalette::WindowText, error ? QColor::fromRgba(colors::red) : AppTheme::labelColor(dark_));
        filterNote_->setPalette(p);
    };
    if (expression.isEmpty()) {
        filterTask_.cancel();
        const bool was = filtering_;
        filtering_ = false;
        filtered_.clear();
        note(QString(), false);
        // The refresh is needed even if no filter result was shown: a filter typed and wiped at
        // once has already raised generation_, which voids a formatting under way.
        if (was || !sameText(shown_, response_)) refresh();
        return;
    }
    // A bad expression is named at once, and the panel keeps what it shows.
    if (const QString problem = json_path::checkExpression(expression); !problem.isEmpty()) {
        // An evaluation of the former expression could otherwise finish later and replace the
        // error note with its own count.
        filterTask_.cancel();
        note(problem, true);
        return;
    }
    note(QStringLiteral("Filtering…"), false);
    // Counts as newer than a refresh() under way, and a later refresh() outdates this filter in
    // the same way.
    const quint64 generation = ++generation_;
    // Carries the compact matches together with their indented text, so that the indenting too
    // happens in the task and not on the user-interface thread.
    struct Filtered {
        json_path::Result result;
        QByteArray pretty;
    };
    const QByteArray response = response_;
    filterTask_.run(
        this,
        [response, expression](const async::CancelToken& token) {
            Filtered out;
            out.result = json_path::evaluate(response, expression, [token] { return token.isCancelled(); });
            if (out.result.ok) out.pretty = response_text::reindent(out.result.matches);
            return out;
        },
        [this, generation, note](Filtered out) {
            if (generation != generation_) return;
            if (!out.result.ok) {
                note(out.result.error, true);
                // A failed evaluation changes only the note; the panel and the former filter
                // result stay as they were.
                return;
            }
            filtering_ = true;
            // The compact form is kept for sampleForClasses(), which evaluates a path on it again.
            filtered_ = out.result.matches;
            note(out.result.matchCount == 1
                     ? QStringLiteral("1 match")
                     : QStringLiteral("%1 matches").arg(QLocale().toString(out.result.matchCount)),
                 false);
            // The filter's text takes the panel over, so a full text still being made is no longer
            // wanted.
            formatter_.cancel();
            formatting_ = false;
            present(out.pretty);
            showLoading(requestState_);
        });
}

QByteArray ResponseWidget::sampleForClasses() const
{
    if (!filtering_) return response_;
    // One match is the sample itself; several are a list of samples.
    const json_path::Result one = json_path::evaluate(filtered_, QStringLiteral("$[*]"));
    // The match comes wrapped in a list, and cutting one byte from each end leaves the value:
    // [{"id":7}] has 10 bytes, and mid(1, 8) gives {"id":7}.
    if (one.ok && one.matchCount == 1) return one.matches.mid(1, one.matches.size() - 2);
    return filtered_;
}

void ResponseWidget::openFind()
{
    findBar_->show();
    findInput_->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it at once.
    findInput_->selectAll();
}

void ResponseWidget::closeFind()
{
    // If the count is stopped here, counted_ stays false, and Next after reopening searches onward
    // from the selection.
    firstTask_.cancel();
    countTask_.cancel();
    findBar_->hide();
    // Comes after hiding the bar, since Qt moves the focus by itself when the widget that has it
    // is hidden.
    panel_->setFocus(Qt::OtherFocusReason);
}

qsizetype ResponseWidget::panelBytes() const
{
    // Scintilla counts bytes, the unit of kWrittenBytes.
    return static_cast<QsciScintilla*>(panel_->editor())->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

QByteArray ResponseWidget::editorBytes() const
{
    auto* editor = static_cast<QsciScintilla*>(panel_->editor());
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Comparing the lengths is enough to notice a shortened line without reading the text. For a
    // written text shown_ is empty, so the lengths differ as well and the document is copied.
    if (length != shown_.size()) {
        // A shortened line: the editor's own text is what the positions refer to.
        const auto* chars =
            static_cast<const char*>(editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        // A real copy, because Scintilla's pointer holds only until the document is next changed.
        return QByteArray(chars, length);
    }
    return shown_;
}

ResponseWidget::HeldText ResponseWidget::heldEditorBytes() const
{
    // shown_ is shared without copying, so a text from present() needs no hold. A shortened one is
    // copied by editorBytes() and needs none either.
    if (!written_ || panel_->codePanel()->isShortened()) return {editorBytes(), nullptr};
    // The panel is read-only, so the document's text stays where it is while it is held; a newer text gets a
    // document of its own.
    QPointer<QsciScintilla> editor = static_cast<QsciScintilla*>(panel_->editor());
    void* document = editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER);
    // The extra reference keeps the document alive even after the editor has moved on to another
    // one.
    editor->SendScintilla(QsciScintillaBase::SCI_ADDREFDOCUMENT, 0UL, document);
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto* chars =
        static_cast<const char*>(editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // Let go on the UI thread, whichever thread drops the last reference.
    std::shared_ptr<void> hold(document, [editor](void* held) {
        // The call is queued through the application object and not the editor, which may be gone
        // by then; the QPointer is tested when the call runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [editor, held] {
                if (editor) editor->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, held);
            },
            Qt::QueuedConnection);
    });
    // fromRawData() copies nothing: the bytes are valid only while `hold` lives. Whoever passes
    // them to a task must pass the hold along with them.
    return {QByteArray::fromRawData(chars, length), std::move(hold)};
}

void ResponseWidget::findEdited()
{
    firstTask_.cancel();
    countTask_.cancel();
    matches_.clear();
    counted_ = false;
    current_ = -1;
    // One finder serves both tasks, which may run at the same time; it is shared as const, and
    // neither task changes it.
    const auto finder = std::make_shared<const ByteFinder>(findInput_->text().toUtf8(), matchCase_->isChecked(),
                                                           wholeWord_->isChecked());
    // Measured in UTF-8 bytes, like the editor's positions: "é" counts as 2.
    matchLength_ = finder->needleSize();
    if (matchLength_ == 0) {
        findCount_->clear();
        return;
    }
    findCount_->setText(QStringLiteral("Counting…"));
    const HeldText held = heldEditorBytes();
    const QByteArray& hay = held.bytes;
    // The first match from the top is shown as soon as it is found; the count follows.
    firstTask_.run(
        this, [hay, finder, hold = held.hold](const async::CancelToken& token) { return finder->find(hay, 0, token); },
        [this](qsizetype at) {
            // If the count came in first, it has already chosen a match, and selecting the first
            // one now would move the selection away from it.
            if (at < 0 || counted_) return;
            selectMatch(at, matchLength_);
        });
    countTask_.run(
        this,
        [hay, finder, hold = held.hold](const async::CancelToken& token) {
            std::vector<qsizetype> all;
            // The search goes on behind each match, so matches do not overlap: "aa" in "aaaa" is
            // found at 0 and 2, not at 1. The minimum step of 1 rules out an endless loop.
            for (qsizetype at = finder->find(hay, 0, token); at >= 0;
                 at = finder->find(hay, at + std::max<qsizetype>(1, finder->needleSize()), token))
                all.push_back(at);
            return all;
        },
        [this](std::vector<qsizetype> all) {
            matches_ = std::move(all);
            counted_ = true;
            auto* editor = static_cast<QsciScintilla*>(panel_->editor());
            const long caret = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
            // Picks the match at or after the selection, so steps taken while counting are kept.
            // With matches at 10, 50 and 90 and the selection at 50, current_ becomes 1, shown as
            // "2 of 3". Behind the last match it wraps to the first.
            const auto it = std::lower_bound(matches_.begin(), matches_.end(), qsizetype(caret));
            current_ = it == matches_.end() ? (matches_.empty() ? -1 : 0) : qsizetype(it - matches_.begin());
            if (current_ >= 0) selectMatch(matches_[std::size_t(current_)], matchLength_);
            showCount();
        });
}

void ResponseWidget::showCount()
{
    // Leaves "Counting…" in place until the list is complete.
    if (!counted_) return;
    if (matches_.empty()) {
        findCount_->setText(QStringLiteral("No matches"));
        return;
    }
    findCount_->setText(QStringLiteral("%1 of %2")
                            .arg(QLocale().toString(current_ + 1), QLocale().toString(qsizetype(matches_.size()))));
}

void ResponseWidget::findNext(bool forward)
{
    if (findInput_->text().isEmpty()) return;
    if (!counted_) {
        // Still counting: step from the selection with a search of its own.
        auto* editor = static_cast<QsciScintilla*>(panel_->editor());
        // Forward starts at the end of the selection, otherwise the match already selected would
        // be found again.
        const long from = editor->SendScintilla(forward ? QsciScintillaBase::SCI_GETSELECTIONEND
                                                        : QsciScintillaBase::SCI_GETSELECTIONSTART);
        const auto finder = std::make_shared<const ByteFinder>(findInput_->text().toUtf8(), matchCase_->isChecked(),
                                                               wholeWord_->isChecked());
        // A step back needs the list of matches, so it does nothing while the count is running.
        if (!forward) return;
        const HeldText held = heldEditorBytes();
        firstTask_.run(
            this,
            [hay = held.bytes, hold = held.hold, finder, from](const async::CancelToken& token) {
                return finder->find(hay, from, token);
            },
            [this](qsizetype at) {
                // Unlike the steps through the finished list, this search does not wrap round:
                // without a further match the selection stays.
                if (at >= 0 && !counted_) selectMatch(at, matchLength_);
            });
        return;
    }
    if (matches_.empty()) return;
    const auto count = qsizetype(matches_.size());
    // Wraps round at both ends. Adding count keeps the remainder from going negative: back from 0
    // with 3 matches gives (0 - 1 + 3) % 3 = 2. current_ is at least 0 here, because a finished
    // count with matches sets it so.
    current_ = forward ? (current_ + 1) % count : (current_ - 1 + count) % count;
    selectMatch(matches_[std::size_t(current_)], matchLength_);
    showCount();
}

void ResponseWidget::selectMatch(qsizetype at, qsizetype length)
{
    auto* editor = static_cast<QsciScintilla*>(panel_->editor());
    // The caret goes to the end of the match, so the next forward search during a count starts
    // behind it.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(at),
                          static_cast<long>(at + length));
    editor->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

// Goes through shownBytes(), so a text still loading is copied whole and not just its visible
// start.
void ResponseWidget::copyAll() { QApplication::clipboard()->setText(QString::fromUtf8(shownBytes())); }

bool ResponseWidget::saveTo(const QString& path, QString* error) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // save leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = shownBytes();
    // The order matters: a short write counts as a failure and prevents the commit, and the
    // unfinished file is then discarded when `file` is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool ResponseWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == findInput_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Accepting the ShortcutOverride makes Qt deliver Esc to the field as a key press
            // instead of firing a shortcut. One keystroke brings both events, so the bar is closed
            // only on the second.
            event->accept();
            if (event->type() == QEvent::KeyPress) closeFind();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
