/*
 * Draws one request tab of a strip and turns mouse and keyboard input on it into calls that carry
 * the tab's id. The header stores no request: showRecord hands it the method, title and state to
 * draw, and taps, closes, renames and moves go out through callbacks for the owner to carry out. A
 * rename puts a line edit over the title, and this object filters that editor's events to learn
 * when typing ends. A press followed by enough movement becomes a drag whose data is the id.
 * Callbacks are tested before they are called, so an unset one leaves its action without effect.
 */
#include "src/api_playground/screens/api_tool_header.h"

#include "src/app/theme/theme.h"
#include "src/widgets/material_icon.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr QRgb green = colors::green;
constexpr QRgb amber = colors::amber;
constexpr QRgb red = colors::red;
constexpr QRgb ruleGrey = colors::grey;
constexpr QRgb unselectedFill = colors::tabFill;
constexpr QRgb darkTitle = colors::lightGrey;
constexpr QRgb lightTitle = colors::darkGrey;

struct MethodLook {
    QString text;
    QRgb color;
};

// "DEL" is the strip's own short form; the menu keeps "DELETE".
MethodLook methodLook(const QString& label)
{
    if (label == QLatin1String("POST")) return {QStringLiteral("POST"), amber};
    if (label == QLatin1String("PATCH")) return {QStringLiteral("PATCH"), amber};
    if (label == QLatin1String("DELETE")) return {QStringLiteral("DEL"), red};
    if (label == QLatin1String("PUT")) return {QStringLiteral("PUT"), amber};
    if (label == QLatin1String("HEAD")) return {QStringLiteral("HEAD"), green};
    if (label == QLatin1String("OPTIONS")) return {QStringLiteral("OPT"), QRgb(colors::blue)};
    // Any label not matched above, an empty one included, is shown as a green GET.
    return {QStringLiteral("GET"), green};
}

// Drawn once per colour: a strip of a hundred tabs would otherwise paint a hundred glyphs.
QIcon closeIcon(QRgb color)
{
    // The cache lives as long as the program and has no lock, so call this from the GUI thread
    // only. The key is the colour alone; a second glyph or size would need a wider key.
    static QHash<QRgb, QIcon> cache;
    auto it = cache.find(color);
    if (it == cache.end()) it = cache.insert(color, material_icons::icon("close", QColor::fromRgba(color), 14));
    return *it;
}

void setLabelLook(QLabel* label, QRgb color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(p);
}
}  // namespace

ApiToolHeader::ApiToolHeader(std::int64_t id, std::function<void(std::int64_t)> onTap,
                             std::function<void(std::int64_t)> onClose, QWidget* parent)
    : QWidget(parent),
      id_(id),
      onTap_(std::move(onTap)),
      onClose_(std::move(onClose)),
      method_(new QLabel(this)),
      title_(new QLabel(this)),
      close_(new QToolButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(
        QStringLiteral("Request tab; Enter selects it, F2 renames it, Delete closes it, Ctrl+Shift+Left or Right "
                       "moves it, the menu key opens its menu"));
    setToolTip(
        QStringLiteral("Double-click or F2 to rename; drag to move; right-click for more.\n"
                       "Ctrl+Tab / Ctrl+Shift+Tab: next / previous tab; Ctrl+T: new tab"));
    close_->setToolTip(QStringLiteral("Close tab (Ctrl+W); Ctrl+Shift+T reopens it"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(35);
    QFont small = font();
    small.setPixelSize(12);
    method_->setFont(small);
    title_->setFont(small);
    close_->setAutoRaise(true);
    close_->setIconSize(QSize(14, 14));
    close_->setFocusPolicy(Qt::StrongFocus);

    auto* row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the children off the pixel row where paintEvent draws the rule
    // under an unselected tab.
    row->setContentsMargins(12, 0, 8, 1);
    row->setSpacing(0);
    row->addWidget(method_);
    row->addSpacing(5);
    row->addWidget(title_);
    row->addSpacing(10);
    row->addWidget(close_);
    // The click only reports the id; the header neither hides nor deletes itself.
    connect(close_, &QToolButton::clicked, this, [this] {
        if (onClose_) onClose_(id_);
    });
}

QString ApiToolHeader::methodText() const { return method_->text(); }

// Brings the header in line with its record and may be called repeatedly. Texts are set only when
// they differ, which spares the labels needless layout work. The spoken name uses the short method
// form: "DELETE" with title "Users", selected, gives "Users DEL tab, selected".
void ApiToolHeader::showRecord(const QString& methodLabel, const QString& title, bool dark, bool selected)
{
    const MethodLook look = methodLook(methodLabel);
    if (method_->text() != look.text) method_->setText(look.text);
    setLabelLook(method_, look.color);
    if (title_->text() != title) title_->setText(title);
    const QRgb grey = dark ? darkTitle : lightTitle;
    setLabelLook(title_, grey);
    if (int(dark) != iconMode_) {
        close_->setIcon(closeIcon(grey));
        iconMode_ = int(dark);
    }
    // The three values go into one arg call, so a title that itself contains "%2" is not
    // substituted again.
    setAccessibleName(
        QStringLiteral("%1 %2 tab%3").arg(title, look.text, selected ? QStringLiteral(", selected") : QString()));
    close_->setAccessibleName(QStringLiteral("Close tab %1 %2").arg(title, look.text));
    dark_ = dark;
    selected_ = selected;
    update();
}

void ApiToolHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor fill = selected_ ? AppTheme::forMode(dark_).pageBackground : QColor::fromRgba(unselectedFill);
    painter.fillRect(rect(), fill);
    const QColor rule = QColor::fromRgba(ruleGrey);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), rule);
    // A selected tab has no bottom rule, so its fill runs on into the page below.
    if (!selected_) painter.fillRect(QRect(0, height() - 1, width(), 1), rule);
    if (hasFocus()) {
        QPen pen(QColor::fromRgba(colors::blue), 1, Qt::DotLine);
        painter.setPen(pen);
        // With a 1-pixel pen drawRect reaches one pixel past the rectangle's width and height,
        // hence -3 against 2: at width 100 the frame spans x 2 to 97, leaving two pixels free on
        // either side.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

QString ApiToolHeader::title() const { return title_->text(); }

// Opens the editor over the title, outside the row layout, so the other widgets stay where they
// are. A second call while it is open does nothing.
void ApiToolHeader::startRename()
{
    if (editor_) return;
    editor_ = new QLineEdit(title_->text(), this);
    editor_->setAccessibleName(QStringLiteral("Tab caption"));
    editor_->setFont(title_->font());
    editor_->setMaxLength(200);
    const QRect area = title_->geometry().adjusted(-4, 0, 60, 0);
    // The editor is wider than the title to leave room for typing: a title 80 wide gives 144, one
    // 40 wide gives 104 and is raised to 120.
    editor_->setGeometry(area.x(), 5, std::max(area.width(), 120), height() - 10);
    editor_->installEventFilter(this);
    editor_->selectAll();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

// Closes the editor and reports the new text if keep is set and the text changed; an empty text is
// reported too. The title label is left alone here and changes with the next showRecord.
void ApiToolHeader::finishRename(bool keep)
{
    if (!editor_) return;
    QLineEdit* editor = editor_;
    // Cleared before hide and setFocus, because both can make the editor lose focus, and that
    // event would otherwise end the rename a second time, even after Escape.
    editor_ = nullptr;
    const QString text = editor->text();
    editor->removeEventFilter(this);
    editor->hide();
    // Deletion is deferred because this usually runs inside the editor's own event delivery.
    editor->deleteLater();
    setFocus(Qt::OtherFocusReason);
    if (keep && text != title_->text() && handlers_.rename) handlers_.rename(id_, text);
}

bool ApiToolHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                finishRename(key != Qt::Key_Escape);
                // Swallowed so that Enter does not travel on from the line edit to this header,
                // where keyPressEvent would select the tab.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Losing the focus keeps the text, also when the user switches to another window; only
            // Escape discards it.
            finishRename(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ApiToolHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressAt_ = event->position().toPoint();
        pressed_ = true;
    }
    QWidget::mousePressEvent(event);
}

void ApiToolHeader::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both axes: with a threshold of 10, a move of 6 across and 3 down
    // is still a click.
    if (!pressed_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Reset before exec, which blocks until the drop, so that later moves cannot start a second
    // drag from the same press.
    pressed_ = false;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // The id travels as decimal text, 42 as "42", and a drop target has to parse it that way.
    mime->setData(QLatin1String(dragMimeType), QByteArray::number(qlonglong(id_)));
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->setHotSpot(pressAt_);
    drag->exec(Qt::MoveAction);
}

void ApiToolHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !close_->geometry().contains(event->position().toPoint())) {
        startRename();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ApiToolHeader::contextMenuEvent(QContextMenuEvent* event)
{
    if (handlers_.menu) {
        // A menu opened by key has no useful pointer position, so it appears at the header's lower
        // left corner.
        const QPoint at =
            event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, height()));
        handlers_.menu(id_, at);
    }
}

void ApiToolHeader::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = false;
    // Releasing outside the header cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_(id_);
    QWidget::mouseReleaseEvent(event);
}

void ApiToolHeader::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (onTap_) onTap_(id_);
            return;
        case Qt::Key_Delete:
            if (onClose_) onClose_(id_);
            return;
        case Qt::Key_F2:
            startRename();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Needs exactly Ctrl and Shift; other arrow presses go to the base class and can reach
            // the parent. Left passes -1, Right 1.
            if (event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && handlers_.moveBy) {
                handlers_.moveBy(id_, event->key() == Qt::Key_Left ? -1 : 1);
                return;
            }
            QWidget::keyPressEvent(event);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void ApiToolHeader::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The repaint draws the dotted focus frame, and the one in focusOutEvent removes it.
    update();
}

void ApiToolHeader::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
