#include "src/settings/settings_view.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_screens.h"
#include "src/app/theme/theme.h"
#include "src/app/theme/theme_controller.h"
#include "src/widgets/material_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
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
      switch_(new MaterialSwitch(this))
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
    column->addStretch(1);

    // The flag is negated whatever position the switch reports; the switch then follows the flag.
    connect(switch_, &QAbstractButton::clicked, this, [this] {
        switch_->showState(!switch_->isChecked());
        watcher_->container().read(themeControllerProvider)->toggleDarkMode();
    });
    redraw();
}

void SettingsView::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    const TextStyle& heading = AppTheme::toolHeadingStyle(dark);
    title_->setFont(heading.font(font()));
    setTextColor(title_, heading.color);
    setTextColor(label_, AppTheme::labelColor(dark));
    switch_->showState(dark);
}
