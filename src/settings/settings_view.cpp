/*
 * Builds the settings screen and keeps it in step with the theme flag. The watcher calls redraw(),
 * which reads the flag and applies it to the texts and the switch. User input goes the other way:
 * the switch asks the theme controller to flip the flag, and the number field writes straight to
 * ApiPlaygroundSettings.
 */
#include "src/settings/settings_view.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/app/theme/theme_controller.h"
#include "src/app/tools/tool_factories.h"
#include "src/settings/api_playground_settings.h"
#include "src/widgets/material_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Changes only WindowText, the role a QLabel draws its text with, in a copy of the label's
// palette, so its other colours stay as they were.
void setTextColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}
}  // namespace

QWidget* createSettingsView(QWidget* parent) { return new SettingsView(parent); }

SettingsView::SettingsView(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      title_(new QLabel(QStringLiteral("Settings"), this)),
      label_(new QLabel(QStringLiteral("Dark Mode"), this)),
      switch_(new MaterialSwitch(this)),
      limitLabel_(new QLabel(QStringLiteral("Largest API response (MB)"), this)),
      limit_(new QSpinBox(this))
{
    switch_->setAccessibleName(QStringLiteral("Dark Mode"));
    label_->setBuddy(switch_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(title_);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addWidget(label_);
    row->addWidget(switch_);
    row->addStretch(1);
    column->addLayout(row);

    limit_->setAccessibleName(QStringLiteral("Largest API response in megabytes"));
    // The field inside takes the focus; it carries the name a screen reader reads.
    if (auto* field = limit_->findChild<QLineEdit*>()) field->setAccessibleName(limit_->accessibleName());
    limit_->setToolTip(QStringLiteral("A response larger than this stops with a message, and its memory is freed."));
    // The range must come before the value: a QSpinBox stops at 99 by default, so 1000 would be
    // cut down to 99. In MB the limits are 1 and 64000, which fit an int.
    limit_->setRange(int(ApiPlaygroundSettings::smallestMaxResponseBytes / 1'000'000),
                     int(ApiPlaygroundSettings::largestMaxResponseBytes / 1'000'000));
    limit_->setSuffix(QStringLiteral(" MB"));
    // Whole megabytes only: a stored 1500000 shows as 1. The signal is connected further down, so
    // filling the field in does not write the rounded number back.
    limit_->setValue(int(ApiPlaygroundSettings::maxResponseBytes() / 1'000'000));
    // Reports a typed number once it is finished; otherwise typing 250 would save 2, 25 and 250 in
    // turn.
    limit_->setKeyboardTracking(false);
    limitLabel_->setBuddy(limit_);
    auto* limitRow = new QHBoxLayout;
    limitRow->setSpacing(20);
    limitRow->addWidget(limitLabel_);
    limitRow->addWidget(limit_);
    limitRow->addStretch(1);
    column->addSpacing(12);
    column->addLayout(limitRow);
    column->addStretch(1);
    // The product is formed in 64 bits, since 64000 MB is 64000000000 bytes, too large for an int.
    connect(limit_, &QSpinBox::valueChanged, this,
            [](int megabytes) { ApiPlaygroundSettings::setMaxResponseBytes(qint64{megabytes} * 1'000'000); });

    // The flag is negated whatever position the switch reports; the switch then follows the flag. `toggled`
    // rather than `clicked`: a screen reader's Toggle action flips the switch without clicking it.
    connect(switch_, &QAbstractButton::toggled, this, [this] {
        // The button has already flipped itself, so this puts it back. With dark on, a click
        // unchecks it, this checks it again, and the flag turning false makes redraw() uncheck it.
        // showState() blocks the switch's signals, so this handler does not call itself.
        switch_->showState(!switch_->isChecked());
        watcher_->container().read(themeControllerProvider)->toggleDarkMode();
    });
    // Gives the texts and the switch their first look, once all the widgets exist.
    redraw();
}

void SettingsView::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    const TextStyle& heading = AppTheme::toolHeadingStyle(dark);
    title_->setFont(heading.font(font()));
    setTextColor(title_, heading.color);
    setTextColor(label_, AppTheme::labelColor(dark));
    setTextColor(limitLabel_, AppTheme::labelColor(dark));
    switch_->showState(dark);
}
