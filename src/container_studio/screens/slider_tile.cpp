#include "src/container_studio/screens/slider_tile.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/screens/continuous_slider.h"

#include <QLabel>
#include <QVBoxLayout>

SliderTile::SliderTile(const QString& label, double minimum, double maximum, double value,
                       std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      label_(new QLabel(label, this)),
      slider_(new ContinuousSlider(minimum, maximum, this))
{
    slider_->setAccessibleName(label);
    slider_->setValue(value);
    label_->setBuddy(slider_);
    QFont f = label_->font();
    f.setPixelSize(14);
    label_->setFont(f);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(20, 0, 0, 0);
    labelRow->addWidget(label_);
    column->addLayout(labelRow);
    column->addWidget(slider_);

    connect(slider_, &ContinuousSlider::valueMoved, this, [handler = std::move(onChanged)](double v) {
        if (handler) handler(v);
    });
    redraw();
}

void SliderTile::setValue(double value) { slider_->setValue(value); }

void SliderTile::redraw()
{
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, AppTheme::labelColor(watcher_->watch(themeStateProvider)));
    label_->setPalette(p);
}
