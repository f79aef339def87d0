/*
 * Folds the response area under its caption by changing the fixed height of one box between 0 and
 * half the window's height. A caption click goes through setExpanded() to animateToTarget(), which
 * slides the box; being shown and a resize of the window set the height at once instead. Inside
 * the box, two exclusive buttons choose between the body and the headers in a stacked layout. The
 * box depends on the window's height, so the widget keeps an event filter on the window it is in.
 */
#include "src/api_playground/screens/collapsible_response.h"

#include "src/api_playground/screens/headers_table.h"
#include "src/api_playground/screens/response_widget.h"

#include <QButtonGroup>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int animationMs = 300;

// The usual CSS "ease-in": cubic-bezier(0.42, 0, 1, 1).
QEasingCurve easeIn()
{
    // A segment starts where the last one ended, at first (0, 0), so only the two control points
    // and the end point are given.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}
// The Body / Headers switch: text in the caption's colour, the chosen one underlined in blue.
QString switchStyle(const QColor& color)
{
    return QStringLiteral(
               "QPushButton { border: none; padding: 2px 10px; font-size: 12px; background: transparent;"
               " color: %1; }"
               "QPushButton:checked { border-bottom: 2px solid #2196F3; }"
               "QPushButton:focus { text-decoration: underline; }")
        .arg(color.name());
}
}  // namespace

CollapsibleResponse::CollapsibleResponse(QWidget* parent)
    : QWidget(parent),
      caption_(new QPushButton(this)),
      box_(new QWidget(this)),
      bodySwitch_(new QPushButton(QStringLiteral("Body"), box_)),
      headersSwitch_(new QPushButton(QStringLiteral("Headers"), box_)),
      raw_(new QPushButton(QStringLiteral("Raw"), box_)),
      find_(new QPushButton(QStringLiteral("Find"), box_)),
      copy_(new QPushButton(QStringLiteral("Copy"), box_)),
      save_(new QPushButton(QStringLiteral("Save…"), box_)),
      dartClasses_(new QPushButton(QStringLiteral("Dart classes"), box_)),
      views_(new QStackedLayout),
      response_(new ResponseWidget(box_)),
      headers_(new HeadersTable(box_)),
      heightAnimation_(new QVariantAnimation(this))
{
    caption_->setText(QStringLiteral("Response"));
    caption_->setAccessibleName(QStringLiteral("Response"));
    caption_->setToolTip(QStringLiteral("Show or hide the response"));
    caption_->setCheckable(true);
    caption_->setChecked(true);
    caption_->setFlat(true);
    caption_->setFocusPolicy(Qt::StrongFocus);
    caption_->setCursor(Qt::PointingHandCursor);
    caption_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; margin: 0; background: transparent; text-align: left; }"
                       "QPushButton:focus { text-decoration: underline; }"));

    // A button group is exclusive by default: checking Body unchecks Headers and the other way
    // round, and a click on the checked one leaves it checked.
    auto* switches = new QButtonGroup(this);
    for (QPushButton* button : {bodySwitch_, headersSwitch_}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAccessibleName(button->text() == QLatin1String("Body")
                                      ? QStringLiteral("Show the response body")
                                      : QStringLiteral("Show the response headers"));
        button->setStyleSheet(switchStyle(QColor(0x9E, 0x9E, 0x9E)));
        switches->addButton(button);
    }
    // Checked before the handlers are connected, so none runs. The views agree anyway, because a
    // stacked layout starts with the first widget added, the body.
    bodySwitch_->setChecked(true);
    auto* switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(0, 4, 0, 4);
    switchRow->setSpacing(4);
    switchRow->addWidget(bodySwitch_);
    switchRow->addWidget(headersSwitch_);
    // The stretch keeps the two switches at the left and moves the buttons added after it to the
    // right edge.
    switchRow->addStretch(1);
    raw_->setCheckable(true);
    raw_->setAccessibleName(QStringLiteral("Raw view"));
    raw_->setToolTip(QStringLiteral("Show the body as it arrived instead of re-indented"));
    find_->setAccessibleName(QStringLiteral("Find in the response"));
    find_->setToolTip(QStringLiteral("Find in the response (Ctrl+F)"));
    copy_->setAccessibleName(QStringLiteral("Copy the response"));
    save_->setAccessibleName(QStringLiteral("Save the response to a file"));
    dartClasses_->setAccessibleName(QStringLiteral("Dart classes from the response"));
    dartClasses_->setToolTip(QStringLiteral("Open the Data Class Generator with this response as its sample"));
    for (QPushButton* button : {raw_, find_, copy_, save_, dartClasses_}) {
        button->setFocusPolicy(Qt::StrongFocus);
        // A grey to start with; setCaptionFont() replaces these styles with the caption's colour.
        button->setStyleSheet(switchStyle(QColor(0x9E, 0x9E, 0x9E)));
        switchRow->addWidget(button);
    }
    connect(find_, &QPushButton::clicked, this, [this] {
        // The find bar belongs to the body view, so that view is brought forward first; opened
        // behind the headers it would not be seen.
        bodySwitch_->setChecked(true);
        response_->openFind();
    });
    // Connected to toggled() and not clicked(), so a change of the button made from code reaches
    // the view too.
    connect(raw_, &QPushButton::toggled, this, [this](bool on) { response_->setRaw(on); });
    views_->addWidget(response_);
    views_->addWidget(headers_);
    // One switch fires toggled() on both buttons, once with true and once with false. Only the
    // newly checked one picks the view, so the order of the two signals does not matter.
    connect(bodySwitch_, &QPushButton::toggled, this, [this](bool on) {
        if (on) views_->setCurrentWidget(response_);
    });
    connect(headersSwitch_, &QPushButton::toggled, this, [this](bool on) {
        if (on) views_->setCurrentWidget(headers_);
    });
    auto* boxLayout = new QVBoxLayout(box_);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addLayout(switchRow);
    boxLayout->addLayout(views_, 1);
    // Closed until the first showEvent(), which sets the height once the widget is in its window.
    box_->setFixedHeight(0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(caption_, 0, Qt::AlignLeft);
    column->addWidget(box_);

    heightAnimation_->setDuration(animationMs);
    heightAnimation_->setEasingCurve(easeIn());
    // The start and end values are ints, so the steps between them are whole pixels.
    connect(heightAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { box_->setFixedHeight(v.toInt()); });
    connect(caption_, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
}

bool CollapsibleResponse::isHeadersShown() const { return views_->currentWidget() == headers_; }

// The switches take the colour through a rebuilt style sheet. The caption's own sheet names no
// colour, so there the palette's ButtonText decides.
void CollapsibleResponse::setCaptionFont(const QFont& font, const QColor& color)
{
    for (QPushButton* button : {bodySwitch_, headersSwitch_, raw_, find_, copy_, save_, dartClasses_})
        button->setStyleSheet(switchStyle(color));
    caption_->setFont(font);
    QPalette p = caption_->palette();
    p.setColor(QPalette::ButtonText, color);
    caption_->setPalette(p);
}

void CollapsibleResponse::setExpanded(bool expanded)
{
    // Done before the early return: a click has already flipped the check mark, and a call from
    // code has not. Either way it ends up matching `expanded`. The caption is connected through
    // clicked(), which setChecked() does not emit, so this cannot loop.
    caption_->setChecked(expanded);
    if (expanded == expanded_) return;
    expanded_ = expanded;
    animateToTarget(true);
}

int CollapsibleResponse::targetHeight() const
{
    if (!expanded_) return 0;
    const QWidget* top = window();
    // Whole-number division: a window 801 pixels high gives a box of 400.
    return top ? top->height() / 2 : 0;
}

int CollapsibleResponse::boxHeight() const { return box_->height(); }

void CollapsibleResponse::animateToTarget(bool animated)
{
    const int target = targetHeight();
    // A running animation must stop first, or its next step would overwrite the height set below.
    heightAnimation_->stop();
    if (!animated) {
        box_->setFixedHeight(target);
        return;
    }
    // Starts from the present height, not from 0 or the full one, so a click halfway turns the box
    // round without a jump: at 150 of 400 pixels, closing runs from 150 to 0, again over the full
    // duration.
    heightAnimation_->setStartValue(box_->height());
    heightAnimation_->setEndValue(target);
    heightAnimation_->start();
}

void CollapsibleResponse::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The box follows the window's height, so watch whatever window this ends up in.
    QWidget* top = window();
    // The widget may be shown again in another window. The filter moves along with it, so resizes
    // of the former window no longer count, and showing it again in the same window leaves the
    // filter alone.
    if (top != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        top->installEventFilter(this);
    }
    // Setting the height at once would cut a running animation short, so one in progress is left
    // to finish.
    if (heightAnimation_->state() != QAbstractAnimation::Running) animateToTarget(false);
}

bool CollapsibleResponse::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the watched window matter, and the box follows them without animation so
    // that it keeps pace with dragging. The event is passed on below, so the window still handles
    // its own resize.
    if (watched == watchedWindow_ && event->type() == QEvent::Resize &&
        heightAnimation_->state() != QAbstractAnimation::Running)
        animateToTarget(false);
    return QWidget::eventFilter(watched, event);
}
