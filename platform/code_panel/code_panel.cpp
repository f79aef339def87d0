#include "platform/code_panel/code_panel.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/cancel_token.h"
#include "platform/code_panel/code_editor.h"
#include "platform/code_panel/highlight_lexer.h"
#include "platform/code_panel/scintilla_call.h"
#include "platform/code_panel/shortened_text.h"

namespace code_panel {
namespace {

using Sci = QsciScintillaBase;

constexpr int kTextPixelSize = 12;

constexpr qsizetype kSliceBytes = 1024 * 1024;

// One byte more than the text: with a gap of exactly the text's size Scintilla would grow (and copy) both its
// text and style buffers once more while loading.
ScintillaLoader* createLoader(const ScintillaCall& call, qsizetype bytes)
{
    if (!call.valid()) return nullptr;
    // Room beyond the text, so the first edits of a huge text do not move all of it into a larger buffer.
    const qsizetype room = std::min<qsizetype>(bytes / 8, 4 * 1024 * 1024) + 1;
    const std::intptr_t options =
        bytes >= CodePanel::kUncolouredBytes ? Sci::SC_DOCUMENTOPTION_STYLES_NONE : Sci::SC_DOCUMENTOPTION_DEFAULT;
    return reinterpret_cast<ScintillaLoader*>(
        call(Sci::SCI_CREATELOADER, static_cast<std::uintptr_t>(bytes + room), options));
}

}  // namespace

// A large text is put into a document of its own off the UI thread: sizing that document alone touches twice the
// text's size of fresh memory. The document is not attached to any view until it is complete and back on the UI
// thread, so nothing else reads or writes it meanwhile. A document that nobody takes (a newer text won, or the
// panel went) is released with the last copy of this.
struct LoadedDocument {
    LoadedDocument() = default;
    LoadedDocument(const LoadedDocument&) = delete;
    LoadedDocument& operator=(const LoadedDocument&) = delete;
    ~LoadedDocument()
    {
        if (loader) loader->Release();
    }

    ScintillaLoader* loader = nullptr;
    bool failed = false;
    bool uncoloured = false;                    // made without style bytes
    std::shared_ptr<const ShortenedText> text;  // null when a writer made the document
};

// The highlighter's state at the start of every line of a shown text, so that a view anywhere in it can be
// styled at once.
struct LineStates {
    std::unique_ptr<highlight::Highlighter> highlighter;
    std::vector<highlight::LineState> states;
};

// Creating the document is the only call a worker makes into the editor; the panel closes this gate before the
// editor goes, waiting for a worker that is inside that call.
struct EditorGate {
    std::mutex mutex;
    bool open = true;
};

namespace {

// Runs a highlighter over the whole text; empty when cancelled.
// Highlights whole lines at a time, keeping each line's end state.
class LineStateFinder {
public:
    explicit LineStateFinder(Language language)
        : highlighter_(std::make_unique<highlight::Highlighter>(language)), states_(1, highlight::kInitialState)
    {
    }
    void reserveLines(std::size_t lines) { states_.reserve(lines + 2); }
    void add(const char* text, std::size_t size)
    {
        scratch_.resize(size);
        state_ = highlighter_->highlight(std::string_view(text, size), state_, scratch_.data(), &states_);
    }
    LineStates take() { return {std::move(highlighter_), std::move(states_)}; }

private:
    std::unique_ptr<highlight::Highlighter> highlighter_;
    std::vector<highlight::LineState> states_;
    std::vector<highlight::Scope> scratch_;
    highlight::LineState state_ = highlight::kInitialState;
};

LineStates lineStatesOf(const QByteArray& bytes, Language language, const async::CancelToken& token)
{
    LineStateFinder finder(language);
    finder.reserveLines(std::size_t(std::count(bytes.cbegin(), bytes.cend(), '\n')));
    const char* text = bytes.constData();
    const auto total = static_cast<std::size_t>(bytes.size());
    for (std::size_t from = 0; from < total;) {
        if (token.isCancelled()) return {};
        std::size_t to = total;
        if (total - from > std::size_t(kSliceBytes)) {
            const void* nl = std::memchr(text + from + kSliceBytes, '\n', total - from - kSliceBytes);
            if (nl) to = std::size_t(static_cast<const char*>(nl) - text) + 1;
        }
        finder.add(text + from, to - from);
        from = to;
    }
    return finder.take();
}

// The same states for a text made by a writer, from its pieces: the text is never copied whole.
LineStates lineStatesOfWritten(const CodePanel::TextWriter& write, Language language, const async::CancelToken& token)
{
    LineStateFinder finder(language);
    QByteArray rest;  // the unfinished last line of the pieces so far
    const bool whole = write(
        [&](QByteArrayView piece) {
            const char* text = piece.data();
            const auto size = std::size_t(piece.size());
            const std::size_t lastNl = std::string_view(text, size).rfind('\n');
            if (lastNl == std::string_view::npos) {
                rest.append(piece);
                return;
            }
            const std::size_t lines = lastNl + 1;
            if (rest.isEmpty()) {
                finder.add(text, lines);
            } else {
                rest.append(text, qsizetype(lines));
                finder.add(rest.constData(), std::size_t(rest.size()));
                rest.resize(0);
            }
            rest.append(text + lines, qsizetype(size - lines));
        },
        token);
    if (!whole || token.isCancelled()) return {};
    if (!rest.isEmpty()) finder.add(rest.constData(), std::size_t(rest.size()));
    return finder.take();
}

QColor toColor(std::optional<highlight::Rgb> rgb, QColor fallback)
{
    return rgb ? QColor::fromRgb(static_cast<QRgb>(0xFF000000u | *rgb)) : fallback;
}

}  // namespace

namespace {

void openLoader(LoadedDocument& loaded, const ScintillaCall& call, EditorGate& gate, const async::CancelToken& token,
                qsizetype bytes)
{
    {
        const std::lock_guard<std::mutex> lock(gate.mutex);
        if (gate.open && !token.isCancelled()) loaded.loader = createLoader(call, bytes);
    }
    loaded.uncoloured = bytes >= CodePanel::kUncolouredBytes;
    loaded.failed = !loaded.loader;
}

// Puts `full` (shortened where needed) into a new document, a slice at a time. The bytes go as soon as the
// document has them.
void fill(LoadedDocument& loaded, const ScintillaCall& call, EditorGate& gate, const async::CancelToken& token,
          QByteArray full)
{
    loaded.text = std::make_shared<const ShortenedText>(full);
    QByteArray bytes = loaded.text->isShortened() ? loaded.text->shown() : std::exchange(full, QByteArray());
    openLoader(loaded, call, gate, token, bytes.size());
    for (qsizetype fed = 0; !loaded.failed && fed < bytes.size() && !token.isCancelled(); fed += kSliceBytes) {
        const qsizetype slice = std::min(kSliceBytes, bytes.size() - fed);
        loaded.failed = loaded.loader->AddData(bytes.constData() + fed, slice) != Sci::SC_STATUS_OK;
    }
}

// The start of a text up to the end of its last whole line within kFirstScreenBytes; empty when its first line is
// longer than that (such a line is shown shortened, which only the whole text can do).
QByteArray firstScreenOf(QByteArrayView text)
{
    const QByteArrayView start = text.first(std::min(text.size(), CodePanel::kFirstScreenBytes));
    const qsizetype lastNl = start.lastIndexOf('\n');
    return lastNl < 0 ? QByteArray() : start.first(lastNl + 1).toByteArray();
}

}  // namespace

// The text being loaded, as the panel sees it until the document is shown.
struct CodePanel::PendingLoad {
    QByteArray utf8;  // what text() answers meanwhile
    ViewPosition view;
    bool written = false;  // made by a writer: utf8 is not the text
    TextWriter writer;     // that writer, which gives the text again for its line states
    std::uint64_t id = 0;
    bool firstScreen = false;  // its first lines are shown
};

CodePanel::CodePanel(const CodePanelConfig& config, QWidget* parent)
    : QWidget(parent), config_(config), dark_(config.dark), gate_(std::make_shared<EditorGate>())
{
    if (!config_.darkTheme) config_.darkTheme = &highlight::themes::vs2015();
    if (!config_.lightTheme) config_.lightTheme = &highlight::themes::a11yLight();

    auto* layout = new QVBoxLayout(this);
    const int border = config_.frame == Frame::Border ? 1 : 0;
    layout->setContentsMargins(border, border, border, border);
    layout->setSpacing(0);

    editor_ = new CodeEditor(this);
    editor_->setObjectName(QStringLiteral("codePanelEditor"));
    layout->addWidget(editor_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    configureEditor();
    lexer_ = new HighlightLexer(config_.language, editor_);
    editor_->setLexer(lexer_);
    applyTheme();
    if (!config_.accessibleName.isEmpty()) setEditorAccessibleName(config_.accessibleName);

    connect(editor_, &QsciScintilla::textChanged, this, &CodePanel::onTextChanged);
}

CodePanel::~CodePanel()
{
    loadTask_.cancel();
    statesTask_.cancel();
    const std::lock_guard<std::mutex> lock(gate_->mutex);
    gate_->open = false;
}

void CodePanel::configureEditor()
{
    QsciScintilla* ed = editor_;
    ed->setFrameStyle(QFrame::NoFrame);
    ed->setUtf8(true);
    ed->setWrapMode(QsciScintilla::WrapNone);
    ed->setFolding(QsciScintilla::NoFoldStyle);
    ed->setMarginLineNumbers(0, false);
    for (int margin = 0; margin < 5; ++margin) ed->setMarginWidth(margin, 0);
    ed->SendScintilla(Sci::SCI_SETMARGINLEFT, 0, 0L);
    ed->SendScintilla(Sci::SCI_SETMARGINRIGHT, 0, 0L);
    ed->SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1L);
    ed->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1L);
    // With annotations shown, Scintilla walks every line of a new document to size them; we show none.
    ed->SendScintilla(Sci::SCI_ANNOTATIONSETVISIBLE, static_cast<long>(Sci::ANNOTATION_HIDDEN));
    // Style only what can be styled in a few milliseconds per paint and the rest of the screen in idle time: a
    // jump to the end of a huge text would otherwise style all of it before the next paint.
    ed->SendScintilla(Sci::SCI_SETIDLESTYLING, static_cast<long>(Sci::SC_IDLESTYLING_TOVISIBLE));
    ed->setReadOnly(config_.readOnly);
    configureDocument();
}

const highlight::Theme& CodePanel::theme() const { return dark_ ? *config_.darkTheme : *config_.lightTheme; }

void CodePanel::applyTheme()
{
    const highlight::Theme& t = theme();
    QFont font(QApplication::font().family());
    // Scintilla sizes text in points; convert so the text is 12 logical pixels high on this screen.
    const int dpi = editor_->logicalDpiY() > 0 ? editor_->logicalDpiY() : 96;
    font.setPointSizeF(kTextPixelSize * 72.0 / dpi);
    lexer_->setTheme(t, font);

    const QColor text = toColor(t.root().foreground, Qt::black);
    const QColor background = toColor(t.root().background, Qt::white);
    editor_->setCaretForegroundColor(text);
    editor_->setPaper(background);
    editor_->setColor(text);
    const bool darkBackground = background.lightness() < 128;
    editor_->setSelectionBackgroundColor(darkBackground ? QColor(0x26, 0x4F, 0x78) : QColor(0xAD, 0xD6, 0xFF));
    editor_->resetSelectionForegroundColor();
    update();
}

void CodePanel::setDarkMode(bool dark)
{
    if (dark == dark_) return;
    dark_ = dark;
    applyTheme();
}

void CodePanel::setText(const QString& text) { setUtf8Text(text.toUtf8()); }

void CodePanel::setUtf8Text(const QByteArray& utf8)
{
    if (pending_) {
        if (!pending_->written && pending_->utf8 == utf8) return;
    } else if (shortened_) {
        if (shortened_->full() == utf8) return;
    } else {
        const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
        if (length == utf8.size()) {
            const auto* current =
                static_cast<const char*>(editor_->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
            if (length == 0 || (current && std::memcmp(current, utf8.constData(), std::size_t(length)) == 0)) return;
        }
    }

    // The newest text wins: a load still under way is dropped, and its view position is the one to restore.
    const ViewPosition view = pending_ ? pending_->view : viewPosition();
    pending_.reset();
    loadTask_.cancel();
    statesTask_.cancel();
    if (utf8.size() >= kStepwiseLoadBytes) {
        startStepwiseLoad(utf8, view);
        return;
    }
    auto shortened = std::make_shared<const ShortenedText>(utf8);
    if (!shortened->isShortened() && !shortened_ && replaceChanged(utf8)) return;
    const QByteArray shown = shortened->shown();
    setShortened(shortened->isShortened() ? std::move(shortened) : nullptr);
    // A fresh document filled through Scintilla's loader and then shown: unlike inserting into the shown one,
    // this sends no per-change notifications (QScintilla turns each into a full UTF-16 copy for accessibility).
    showDocument(loadDocument(shown), view);
    if (editor_->SendScintilla(Sci::SCI_GETLENGTH) != shown.size()) insertPlain(shown);
}

bool CodePanel::replaceChanged(const QByteArray& utf8)
{
    const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
    if (length > kInPlaceBytes || utf8.size() > kInPlaceBytes) return false;
    const auto* current = static_cast<const char*>(editor_->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    if (!current && length > 0) return false;
    // The changed middle, widened to whole UTF-8 characters.
    const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    const qsizetype shorter = std::min<qsizetype>(length, utf8.size());
    qsizetype prefix = 0;
    while (prefix < shorter && current[prefix] == utf8[prefix]) ++prefix;
    while (prefix > 0 && prefix < shorter && (isContinuation(current[prefix]) || isContinuation(utf8[prefix])))
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && current[length - 1 - suffix] == utf8[utf8.size() - 1 - suffix]) ++suffix;
    while (suffix > 0 && (isContinuation(current[length - suffix]) || isContinuation(utf8[utf8.size() - suffix])))
        --suffix;

    // Edited in place, so Scintilla redraws and restyles only the lines that changed; like a new document, the
    // change is neither undoable nor reported as the user's.
    settingText_ = true;
    editor_->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
    editor_->SendScintilla(Sci::SCI_SETREADONLY, 0L);
    editor_->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(prefix),
                           static_cast<long>(length - suffix));
    editor_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size() - prefix - suffix),
                           utf8.constData() + prefix);
    configureDocument();
    settingText_ = false;
    return true;
}

void CodePanel::setShortened(std::shared_ptr<const ShortenedText> shortened)
{
    shortened_ = std::move(shortened);
    editor_->setShortenedText(shortened_);
}

bool CodePanel::isShortened() const { return shortened_ != nullptr; }

bool CodePanel::isUncoloured() const { return lexer_->isUncoloured(); }

QsciScintilla* CodePanel::editor() const { return editor_; }

void CodePanel::insertPlain(const QByteArray& utf8)
{
    settingText_ = true;
    editor_->SendScintilla(Sci::SCI_SETREADONLY, 0L);
    editor_->SendScintilla(Sci::SCI_CLEARALL);
    editor_->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<std::uintptr_t>(utf8.size()), utf8.constData());
    configureDocument();
    settingText_ = false;
}

CodePanel::ViewPosition CodePanel::viewPosition() const
{
    return {editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE), editor_->SendScintilla(Sci::SCI_GETXOFFSET)};
}

void CodePanel::showDocument(void* document, ViewPosition view)
{
    settingText_ = true;
    statesTask_.cancel();
    lexer_->resetStates();
    // A null document makes Scintilla show a new empty one.
    editor_->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, document);
    if (document) editor_->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, document);
    configureDocument();
    editor_->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, view.firstLine);
    editor_->SendScintilla(Sci::SCI_SETXOFFSET, view.xOffset);
    settingText_ = false;
}

void CodePanel::resetForLoad()
{
    // The shown text goes at once: its memory is free before the new text's is taken, nothing stale stays on
    // screen, and nobody edits a text that is about to be replaced.
    setShortened(nullptr);
    showDocument(nullptr, {});
    editor_->SendScintilla(Sci::SCI_SETREADONLY, 1L);
}

void CodePanel::setUtf8Writer(TextWriter write, std::function<QByteArray()> whole, TextMeasurer measure)
{
    const ViewPosition view = pending_ ? pending_->view : viewPosition();
    pending_.reset();
    loadTask_.cancel();
    statesTask_.cancel();
    resetForLoad();
    const std::uint64_t load = ++loads_;
    pending_ = std::make_unique<PendingLoad>(PendingLoad{QByteArray(), view, true, write, load, false});
    loadTask_.run(
        this,
        [this, load, write = std::move(write), whole = std::move(whole), measure = std::move(measure),
         call = ScintillaCall(editor_), gate = gate_](const async::CancelToken& token) {
            auto loaded = std::make_shared<LoadedDocument>();
            // A first pass only measures: Scintilla sizes (and touches) its buffer when created, and growing it
            // later would copy the whole text. A line that would be shown shortened stops it.
            qsizetype total = 0;
            qsizetype lineBytes = 0;
            bool tooLong = false;
            const std::optional<TextSize> told = measure ? measure() : std::nullopt;
            if (told) {
                total = told->bytes;
                tooLong = told->longestLine > ShortenedText::kLongLineBytes;
            }
            const bool measured =
                told ||
                write(
                    [&](QByteArrayView piece) {
                        total += piece.size();
                        const char* at = piece.data();
                        const char* end = at + piece.size();
                        for (const char* nl;
                             !tooLong && (nl = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at))));
                             at = nl + 1) {
                            tooLong = lineBytes + (nl - at) > ShortenedText::kLongLineBytes;
                            lineBytes = 0;
                        }
                        lineBytes += end - at;
                        tooLong = tooLong || lineBytes > ShortenedText::kLongLineBytes;
                    },
                    token);
            if (token.isCancelled()) return loaded;
            if (measured && !tooLong && total >= kFirstScreenFromBytes) {
                // The first piece alone, written once more: its first lines go on screen while the rest loads.
                QByteArray head;
                const async::CancelToken afterFirstPiece;
                write(
                    [&](QByteArrayView piece) {
                        if (head.isEmpty()) head = firstScreenOf(piece);
                        afterFirstPiece.cancel();
                    },
                    afterFirstPiece);
                // Posted while the panel is sure to be there: it closes the gate before it goes, and what was
                // posted to it by then goes with it.
                const std::lock_guard<std::mutex> lock(gate->mutex);
                // Drawn as the whole text will be: without colours from kUncolouredBytes on.
                const bool uncoloured = total >= kUncolouredBytes;
                if (!head.isEmpty() && gate->open && !token.isCancelled())
                    QMetaObject::invokeMethod(
                        this, [this, load, head, uncoloured] { showFirstScreen(load, head, uncoloured); },
                        Qt::QueuedConnection);
            }
            if (measured && !tooLong) {
                openLoader(*loaded, call, *gate, token, total);
                qsizetype fed = 0;
                const bool written =
                    loaded->loader &&
                    write(
                        [&](QByteArrayView piece) {
                            fed += piece.size();
                            if (loaded->failed || fed > total) return;
                            loaded->failed = loaded->loader->AddData(piece.data(), piece.size()) != Sci::SC_STATUS_OK;
                        },
                        token);
                if (token.isCancelled() || (written && !loaded->failed && fed == total)) return loaded;
                if (loaded->loader) std::exchange(loaded->loader, nullptr)->Release();
                loaded->failed = false;
            }
            // The plain way: the whole text, shortened where needed.
            fill(*loaded, call, *gate, token, whole());
            return loaded;
        },
        [this](std::shared_ptr<LoadedDocument> loaded) { finishLoad(*loaded); });
}

void CodePanel::startStepwiseLoad(const QByteArray& utf8, ViewPosition view)
{
    resetForLoad();
    pending_ = std::make_unique<PendingLoad>(PendingLoad{utf8, view, false, {}});
    loadTask_.run(
        this,
        [bytes = utf8, call = ScintillaCall(editor_), gate = gate_](const async::CancelToken& token) mutable {
            auto loaded = std::make_shared<LoadedDocument>();
            fill(*loaded, call, *gate, token, std::exchange(bytes, QByteArray()));
            return loaded;
        },
        [this](std::shared_ptr<LoadedDocument> loaded) { finishLoad(*loaded); });
}

void CodePanel::showFirstScreen(std::uint64_t load, const QByteArray& head, bool uncoloured)
{
    if (!pending_ || pending_->id != load || pending_->firstScreen) return;
    void* document = loadDocument(head);
    if (!document) return;
    pending_->firstScreen = true;
    showDocument(document, pending_->view);
    if (uncoloured) lexer_->setUncoloured(true);
    // Only a glimpse: an edit here would be lost when the whole text comes.
    editor_->SendScintilla(Sci::SCI_SETREADONLY, 1L);
    emit firstScreenShown();
}

bool CodePanel::isShowingFirstScreen() const { return pending_ && pending_->firstScreen; }

void CodePanel::finishLoad(LoadedDocument& loaded)
{
    if (!pending_) return;
    // Where the reader has scrolled to in the first lines, if they were shown, is where the whole text opens.
    if (pending_->firstScreen) pending_->view = viewPosition();
    const std::unique_ptr<PendingLoad> done = std::move(pending_);
    const bool fromText = loaded.text != nullptr;
    setShortened(fromText && loaded.text->isShortened() ? loaded.text : nullptr);
    if (loaded.failed || !loaded.loader) {
        // Out of memory for the document most likely: try the plain way once, which shows what it manages.
        showDocument(nullptr, done->view);
        if (fromText) insertPlain(loaded.text->shown());
    } else {
        ScintillaLoader* loader = std::exchange(loaded.loader, nullptr);
        showDocument(loader->ConvertToDocument(), done->view);
        if (loaded.uncoloured)
            lexer_->setUncoloured(true);
        else if (fromText)
            findLineStates(loaded.text->shown());
        else
            findWrittenLineStates(done->writer);
    }
    emit loadFinished();
}

void CodePanel::findLineStates(const QByteArray& shown)
{
    findLineStatesWith([bytes = shown, language = config_.language](const async::CancelToken& token) {
        return std::make_shared<LineStates>(lineStatesOf(bytes, language, token));
    });
}

void CodePanel::findWrittenLineStates(const TextWriter& write)
{
    // Written again on the worker rather than copied out of the document here: a copy of a text of many
    // megabytes would stop the window, and the writer gives the same pieces every time.
    findLineStatesWith([write, language = config_.language](const async::CancelToken& token) {
        return std::make_shared<LineStates>(lineStatesOfWritten(write, language, token));
    });
}

void CodePanel::findLineStatesWith(std::function<std::shared_ptr<LineStates>(const async::CancelToken&)> find)
{
    // After the text is on screen, so it shows as soon as it is loaded. Until the states arrive, a jump styles
    // from the last line whose state is known; an edit or a newer text meanwhile makes them worthless.
    const std::uint64_t generation = lexer_->textGeneration();
    statesTask_.run(this, std::move(find), [this, generation](std::shared_ptr<LineStates> found) {
        if (found->highlighter &&
            lexer_->adoptStates(std::move(found->highlighter), std::move(found->states), generation))
            emit lineStatesFound();
    });
}

void* CodePanel::loadDocument(const QByteArray& utf8) const
{
    auto* loader = createLoader(ScintillaCall(editor_), utf8.size());
    if (!loader) return nullptr;
    if (!utf8.isEmpty() && loader->AddData(utf8.constData(), utf8.size()) != Sci::SC_STATUS_OK) {
        loader->Release();
        return nullptr;
    }
    return loader->ConvertToDocument();
}

void CodePanel::configureDocument()
{
    // These live in the document, so every new document needs them again.
    editor_->SendScintilla(Sci::SCI_SETCODEPAGE, static_cast<long>(Sci::SC_CP_UTF8));
    editor_->SendScintilla(Sci::SCI_SETEOLMODE, static_cast<long>(Sci::SC_EOL_LF));
    editor_->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    // Undo history of a viewer would be a second copy of a possibly huge text that nobody can use.
    // A shortened line cannot be edited: the edit would apply to a text that is not the one shown.
    const bool readOnly = config_.readOnly || shortened_;
    editor_->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, readOnly ? 0L : 1L);
    editor_->SendScintilla(Sci::SCI_SETREADONLY, readOnly ? 1L : 0L);
}

QString CodePanel::text() const
{
    if (pending_) return pending_->written ? QString() : QString::fromUtf8(pending_->utf8);
    if (shortened_) return QString::fromUtf8(shortened_->full());
    // Straight from the document's buffer: one conversion, no intermediate copy, which matters when every
    // keystroke into a text of many megabytes asks for the whole of it.
    const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
    const auto* chars = static_cast<const char*>(editor_->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(chars, static_cast<qsizetype>(length));
}

void CodePanel::setChangeHandler(std::function<void(const QString&)> handler) { changeHandler_ = std::move(handler); }

void CodePanel::setEditorAccessibleName(const QString& name)
{
    editor_->setAccessibleName(name);
    if (QWidget* viewport = editor_->viewport()) viewport->setAccessibleName(name);
}

void CodePanel::onTextChanged()
{
    if (settingText_ || !changeHandler_) return;
    changeHandler_(text());
}

void CodePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (config_.frame == Frame::Border) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(config_.borderColor.isValid() ? config_.borderColor : palette().color(QPalette::Highlight));
        painter.drawRect(rect());
    } else {
        painter.fillRect(rect(), QColor(0, 0, 0, dark_ ? 100 : 5));
    }
}

}  // namespace code_panel
