/*
 * Builds one navigator row and keeps its colours in step with the theme and the selected index.
 * The watcher calls redraw(), which recolours the button and the plus icon and picks a background
 * target. The animation then moves background_ towards that target, and paintEvent fills the row
 * with whatever background_ holds at that moment.
 */
#include "src/app/navigation/navigator_option.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/navigator_button.h"
#include "src/app/theme/theme.h"
#include "src/widgets/material_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVariantAnimation>

NavigatorOption::NavigatorOption(const QString& label, int index, std::function<void()> onTap,
                                 std::function<void()> extraAction, MaterialIconName iconName, QWidget* parent)
    : QWidget(parent),
      index_(index),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      button_(new NavigatorButton(iconName, label, this)),
      backgroundAnimation_(new QVariantAnimation(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(button_);
    row->addStretch(1);
    connect(button_, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });

    if (extraAction) {
        extraButton_ = new QToolButton(this);
        extraButton_->setAutoRaise(true);
        extraButton_->setIconSize(QSize(18, 18));
        extraButton_->setAccessibleName(QStringLiteral("New request tab"));
        extraButton_->setToolTip(QStringLiteral("New request tab"));
        extraButton_->setFocusPolicy(Qt::StrongFocus);
        extraButton_->setCursor(Qt::PointingHandCursor);
        row->addWidget(extraButton_);
        row->addSpacing(8);
        connect(extraButton_, &QToolButton::clicked, this, [extraAction = std::move(extraAction)] { extraAction(); });
    }

    backgroundAnimation_->setDuration(300);
    connect(backgroundAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        background_ = v.value<QColor>();
        update();
    });
    // Has to follow the setup above: it colours button_, gives extraButton_ its icon when there is
    // one, and may start the animation.
    redraw();
    background_ = backgroundTarget_;
}

void NavigatorOption::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    const int selected = watcher_->watch(optionIndexProvider);
    const QColor labelColor = AppTheme::labelColor(dark);
    const QColor iconColor = QColor::fromRgba(dark ? colors::lightGrey : colors::blue);
    button_->setColors(iconColor, labelColor);
    if (extraButton_) extraButton_->setIcon(material_icons::icon("add", labelColor, 18));
    animateBackgroundTo(selected == index_ ? QColor::fromRgba(colors::selectionGrey) : QColor(Qt::transparent));
}

void NavigatorOption::animateBackgroundTo(const QColor& target)
{
    // A theme change also leads here with the same target, and must not restart the fade. An
    // unselected row's first call ends here too, as backgroundTarget_ starts out transparent.
    if (target == backgroundTarget_) return;
    backgroundTarget_ = target;
    // background_ keeps the last value it was given, so a selection reversed halfway through a
    // fade turns back from the colour on show instead of jumping.
    backgroundAnimation_->stop();
    // Fade through the same hue so "transparent" does not flash black halfway.
    QColor from = background_;
    if (from.alpha() == 0) from = QColor(target.red(), target.green(), target.blue(), 0);
    QColor to = target;
    // Fading out ends on the row's present hue at alpha 0, so only the opacity changes.
    // backgroundTarget_ still holds the plain transparent colour, which is what the next call
    // compares with.
    if (to.alpha() == 0) to = QColor(from.red(), from.green(), from.blue(), 0);
    backgroundAnimation_->setStartValue(from);
    backgroundAnimation_->setEndValue(to);
    backgroundAnimation_->start();
}

void NavigatorOption::paintEvent(QPaintEvent*)
{
    if (background_.alpha() == 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}
