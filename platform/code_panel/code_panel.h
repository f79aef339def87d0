#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/cancel_token.h"
#include "platform/async/latest_task.h"
#include "platform/highlight/scope.h"
#include "platform/highlight/theme.h"

class QsciScintilla;

namespace code_panel {

class CodeEditor;
class HighlightLexer;
class ShortenedText;
struct EditorGate;
struct LoadedDocument;
struct LineStates;

using highlight::Language;
enum class Frame { Border, BlackTint };  // BlackTint: no border, black tint alpha 100 dark / 5 light

struct CodePanelConfig {
    Language language = Language::Json;
    const highlight::Theme* darkTheme = nullptr;   // e.g. &highlight::themes::vs2015()
    const highlight::Theme* lightTheme = nullptr;  // e.g. &highlight::themes::a11yLight()
    bool readOnly = false;
    Frame frame = Frame::Border;
    QColor borderColor;      // the Border frame's colour; the widget palette's highlight when not set
    QString accessibleName;  // given to the editor, for screen readers and UI automation
    bool dark = true;        // initial dark-mode flag
};

// The syntax-highlighted editor used by every tool: a frame of the program's own around a QsciScintilla that is
// configured the same way everywhere (12 px application font, no margins, no wrapping, lazy highlighting).
class CodePanel final : public QWidget {
    Q_OBJECT

public:
    explicit CodePanel(const CodePanelConfig& config, QWidget* parent = nullptr);
    ~CodePanel() override;

    void setDarkMode(bool dark);  // recolours, keeps text, caret, selection, scroll
    bool isDarkMode() const { return dark_; }
    const highlight::Theme& theme() const;

    // Same text again keeps caret, selection and scroll. Texts of kStepwiseLoadBytes and more are loaded into a
    // document off the UI thread and shown when complete, so the window keeps answering; meanwhile the editor
    // shows nothing and takes no input, text() already answers the new text, and a newer text wins.
    void setText(const QString& text);
    void setUtf8Text(const QByteArray& utf8);  // fast path for huge texts: no UTF-16 copy is made

    // Writes a text piece by piece; false when the pieces written are not the whole text.
    using TextWriter = std::function<bool(const std::function<void(QByteArrayView)>& sink, const async::CancelToken&)>;
    // A huge text made on a worker straight into a new document, so that it never exists whole outside it; shown
    // when complete, like a text of setUtf8Text(). `write` runs more than once (measuring, taking the first
    // lines, filling) and must give the same pieces every time; a run whose token is cancelled may stop early. When it
    // fails, or the text has a line that would be shown shortened, the text is made whole by `whole` and shown from
    // that. Meanwhile text() answers an empty text. `measure`, when given, tells the text's length and its longest
    // line's without writing it, and the measuring run of `write` is skipped; when it gives nothing, `write` measures.
    // A text of kFirstScreenFromBytes and more shows its first lines (read-only, firstScreenShown()) while the rest
    // is loaded; the whole text then takes their place at the same scroll position.
    struct TextSize {
        qsizetype bytes = 0;
        qsizetype longestLine = 0;
    };
    using TextMeasurer = std::function<std::optional<TextSize>()>;
    void setUtf8Writer(TextWriter write, std::function<QByteArray()> whole, TextMeasurer measure = {});
    // The full text, also when a line of it is shown shortened.
    QString text() const;
    // Lines of more than ShortenedText::kLongLineBytes are shown cut short, with a note saying how much more there
    // is; copying a selection still gives the full text it covers. An editable panel takes no edits meanwhile.
    bool isShortened() const;
    bool isLoading() const { return pending_ != nullptr; }
    // True while only the first lines of a text being loaded are shown.
    bool isShowingFirstScreen() const;
    // Texts of kUncolouredBytes and more are shown in the plain text colour: Scintilla would keep a style byte
    // per character (as much memory again as the text) and the highlighter a state per line.
    bool isUncoloured() const;
    static constexpr qsizetype kUncolouredBytes = 32 * 1024 * 1024;

    static constexpr qsizetype kStepwiseLoadBytes = 1024 * 1024;
    static constexpr qsizetype kFirstScreenFromBytes = 4 * 1024 * 1024;
    // At most this much of the start is shown meanwhile: ample for any screen, quick to lay out.
    static constexpr qsizetype kFirstScreenBytes = 64 * 1024;
    // A new text up to this size replaces only what differs from the shown one, so only changed lines redraw.
    static constexpr qsizetype kInPlaceBytes = 64 * 1024;

    // Called after each user edit with the whole text; never for setText/setUtf8Text.
    void setChangeHandler(std::function<void(const QString&)> handler);

    void setEditorAccessibleName(const QString& name);

    QsciScintilla* editor() const;
    const CodePanelConfig& config() const { return config_; }

signals:
    // A text that was loaded in the background is now in the editor (not sent when a newer text replaced it).
    void loadFinished();
    // The first lines of a text being loaded in the background are on screen; the rest follows with loadFinished().
    void firstScreenShown();
    // The line states of a text loaded in the background are known, after it is shown: a jump anywhere in it now
    // styles the view at once (not sent when the text changed meanwhile).
    void lineStatesFound();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct PendingLoad;
    struct ViewPosition {
        long firstLine = 0;
        long xOffset = 0;
    };

    void configureEditor();
    void configureDocument();
    void* loadDocument(const QByteArray& utf8) const;
    void setShortened(std::shared_ptr<const ShortenedText> shortened);
    ViewPosition viewPosition() const;
    void showDocument(void* document, ViewPosition view);
    void startStepwiseLoad(const QByteArray& utf8, ViewPosition view);
    void resetForLoad();
    void finishLoad(LoadedDocument& loaded);
    void showFirstScreen(std::uint64_t load, const QByteArray& head, bool uncoloured);
    void findLineStates(const QByteArray& shown);
    void findWrittenLineStates(const TextWriter& write);
    void findLineStatesWith(std::function<std::shared_ptr<LineStates>(const async::CancelToken&)> find);
    void insertPlain(const QByteArray& utf8);
    bool replaceChanged(const QByteArray& utf8);
    void applyTheme();
    void onTextChanged();

    CodePanelConfig config_;
    CodeEditor* editor_ = nullptr;
    HighlightLexer* lexer_ = nullptr;
    std::function<void(const QString&)> changeHandler_;
    bool dark_ = true;
    bool settingText_ = false;
    std::unique_ptr<PendingLoad> pending_;
    std::uint64_t loads_ = 0;  // counts loads, so that a first screen goes only to the load it belongs to
    std::shared_ptr<const ShortenedText> shortened_;  // set while a line is shown shortened
    std::shared_ptr<EditorGate> gate_;
    async::LatestTask loadTask_;
    async::LatestTask statesTask_;
};

}  // namespace code_panel
