#pragma once

#include "platform/async/latest_task.h"
#include "src/api_playground/raw_body.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

#include <functional>
#include <vector>

class JsonPanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTimer;
class CircularProgress;
namespace cells {
class Watcher;
}

// The response panel of a request tab: "Loading" with a spinner while a request runs, otherwise the last
// response re-indented in a read-only JSON panel (or, in the raw view, the body as it arrived). Under the
// panel a JSON path filter narrows it to the matches; above it Ctrl+F opens a find bar. Big texts are
// re-indented, filtered and searched off the user-interface thread, the newest request winning.
class ResponseWidget final : public QWidget {
public:
    explicit ResponseWidget(QWidget* parent = nullptr);

    // `response` is the stored compact JSON text, UTF-8; `raw` the body as it arrived (may be empty).
    void showState(bool requestState, const QByteArray& response, const RawBody& raw = {});

    bool isLoadingShown() const;
    JsonPanel* panel() const { return panel_; }
    QString shownText() const;
    // The bytes the panel shows (or is about to show), whole also where a line is shown shortened.
    QByteArray shownBytes() const;

    // Re-indented texts from this size on are written straight into the panel's document, never whole.
    static constexpr qsizetype kWrittenBytes = 8 * 1024 * 1024;

    // Pretty (re-indented) or raw (the bytes as received, decoded as UTF-8).
    void setRaw(bool raw);
    bool isRaw() const { return raw_; }

    QLineEdit* filterInput() const { return filter_; }
    QLabel* plainNote() const { return plainNote_; }
    QLabel* restNote() const { return restNote_; }
    QLabel* filterNote() const { return filterNote_; }
    // The filtered part as JSON when a filter is applied and matched, else the whole response; compact.
    QByteArray sampleForClasses() const;
    bool isFiltering() const { return filtering_; }

    // The find bar: Ctrl+F opens it with the focus in its field, Esc closes it.
    void openFind();
    void closeFind();
    QWidget* findBar() const { return findBar_; }
    QLineEdit* findInput() const { return findInput_; }
    QPushButton* findNextButton() const { return findNext_; }
    QPushButton* findPreviousButton() const { return findPrevious_; }
    QCheckBox* caseToggle() const { return matchCase_; }
    QCheckBox* wholeWordToggle() const { return wholeWord_; }
    QLabel* findCount() const { return findCount_; }
    void findNext(bool forward = true);
    // All matches of the find field in the shown text, once counted; -1 while counting.
    qsizetype matchCount() const { return counted_ ? qsizetype(matches_.size()) : -1; }

    // Puts the shown text on the clipboard.
    void copyAll();
    // Writes the shown text to `path` in one piece; false with `error` set when it could not.
    bool saveTo(const QString& path, QString* error = nullptr) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void refresh();
    void present(const QByteArray& text);
    void writtenLoaded();
    void firstScreenShown();
    void showLoading(bool loading);
    void filterEdited();
    void findEdited();
    void selectMatch(qsizetype at, qsizetype length);
    void showCount();
    QByteArray editorBytes() const;
    // The editor's text for a search on a worker: read in place from the panel's document, which is held until the
    // search lets go of it, when the text was written straight into the panel (copying it would stop the window).
    struct HeldText {
        QByteArray bytes;
        std::shared_ptr<void> hold;
    };
    HeldText heldEditorBytes() const;
    qsizetype panelBytes() const;  // what the editor holds now

    cells::Watcher* watcher_;
    QWidget* findBar_;
    QLineEdit* findInput_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QPushButton* findPrevious_;
    QPushButton* findNext_;
    QLabel* findCount_;
    QPushButton* findClose_;
    QStackedLayout* pages_;
    QWidget* loadingPage_;
    QLabel* loadingLabel_;
    CircularProgress* spinner_;
    JsonPanel* panel_;
    QLineEdit* filter_;
    QLabel* filterNote_;
    QLabel* plainNote_;  // says when the panel shows a huge text without colours
    QLabel* restNote_;   // says when only the start of a huge text is shown yet
    QTimer* filterDelay_;
    QTimer* findDelay_;
    QByteArray response_;
    RawBody rawBody_;
    QByteArray filtered_;  // the matches as a compact JSON array, when filtering
    QByteArray shown_;
    bool responseKnown_ = false;
    bool requestState_ = false;
    bool formatting_ = false;
    bool written_ = false;
    bool released_ = false;  // a huge text was let go for a request that is still running  // the panel's document is
                             // the only copy of the shown text
    bool raw_ = false;
    bool filtering_ = false;
    quint64 generation_ = 0;
    async::LatestTask formatter_;
    async::LatestTask filterTask_;
    async::LatestTask firstTask_;
    async::LatestTask countTask_;
    std::vector<qsizetype> matches_;
    bool counted_ = false;
    qsizetype matchLength_ = 0;
    qsizetype current_ = -1;  // index in matches_ of the selected one
    bool dark_ = true;
};
