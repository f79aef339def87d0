#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QToolButton;

// One tab of the strip: the method ("GET", "POST", "PATCH", "DEL"), the title and a close icon. A tap
// anywhere but on the close icon, or Enter/Space while it has the focus, selects the tab. A double click or
// F2 edits the caption in place; the context menu key or a right click asks for the tab's menu; a drag
// moves it; Ctrl+Shift+Left/Right moves it by one place.
class ApiToolHeader final : public QWidget {
public:
    // What the strip does for the tab's other gestures.
    struct Handlers {
        std::function<void(std::int64_t, const QString&)> rename;
        std::function<void(std::int64_t, const QPoint& globalPos)> menu;
        std::function<void(std::int64_t, int step)> moveBy;
    };
    // The MIME type a dragged tab carries (its key as text).
    static constexpr const char* dragMimeType = "application/x-korvane-request-tab";

    ApiToolHeader(std::int64_t id, std::function<void(std::int64_t)> onTap, std::function<void(std::int64_t)> onClose,
                  QWidget* parent = nullptr);

    // methodLabel is the record's method label ("GET", "POST", "PATCH", "DELETE").
    void showRecord(const QString& methodLabel, const QString& title, bool dark, bool selected);

    std::int64_t id() const { return id_; }
    bool isSelected() const { return selected_; }
    QString methodText() const;
    QToolButton* closeButton() const { return close_; }
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // Shows the caption editor, its text selected; Enter keeps it, Esc leaves the caption as it was.
    void startRename();
    // Null unless the caption is being edited.
    QLineEdit* captionEditor() const { return editor_; }
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finishRename(bool keep);

    std::int64_t id_;
    Handlers handlers_;
    QLineEdit* editor_ = nullptr;
    QPoint pressAt_;
    bool pressed_ = false;
    std::function<void(std::int64_t)> onTap_;
    std::function<void(std::int64_t)> onClose_;
    QLabel* method_;
    QLabel* title_;
    QToolButton* close_;
    bool dark_ = true;
    bool selected_ = false;
    int iconMode_ = -1;
};
