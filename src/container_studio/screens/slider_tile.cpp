/*
 * Keeps a slider and a number field on one value and reports changes from either through a single
 * callback. A move of the slider overwrites the field, and a committed number moves the slider;
 * setValue is the way in for the record's value. The tile itself watches only the theme, so its
 * owner has to call setValue when the record changes.
 */
#include "src/container_studio/screens/slider_tile.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/screens/continuous_slider.h"
#include "src/container_studio/screens/control_look.h"
#include "src/container_studio/screens/number_field.h"

#include <QLabel>
#include <QVBoxLayout>

SliderTile::SliderTile(const QString& label, double minimum, double maximum, double value,
                       std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      label_(new QLabel(label, this)),
      hint_(new QLabel(this)),
      slider_(new ContinuousSlider(minimum, maximum, this)),
      number_(new NumberField(minimum, maximum, 2, this))
{
    slider_->setAccessibleName(label);
    slider_->setValue(value);
    number_->setAccessibleName(label + QStringLiteral(" value"));
    // The field starts from what the slider holds after taking the value, so the two agree from
    // the start.
    number_->setValue(slider_->value());
    label_->setBuddy(slider_);
    QFont f = label_->font();
    f.setPixelSize(14);
    label_->setFont(f);
    f.setPixelSize(12);
    hint_->setFont(f);
    hint_->setAccessibleName(label + QStringLiteral(" hint"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(20, 0, 20, 0);
    labelRow->addWidget(label_);
    labelRow->addStretch(1);
    labelRow->addWidget(hint_);
    column->addLayout(labelRow);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setContentsMargins(0, 0, 20, 0);
    sliderRow->setSpacing(0);
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(number_);
    column->addLayout(sliderRow);

    // Both handlers share this one callback object instead of holding copies, so any state inside
    // it stays common to them. It may be empty, which is why each handler tests it before the
    // call.
    auto handler = std::make_shared<std::function<void(double)>>(std::move(onChanged));
    connect(slider_, &ContinuousSlider::valueMoved, this, [this, handler](double v) {
        // A hint about earlier typed text no longer applies once the slider moves. resetTo is
        // needed here, as setValue would leave rejected text standing.
        hint_->clear();
        number_->resetTo(v);
        if (*handler) (*handler)(v);
    });
    // The value arrives already clamped to the field's range, which was built from the same limits
    // as the slider's.
    number_->setCommitHandler([this, handler](double v) {
        slider_->setValue(v);
        if (*handler) (*handler)(v);
    });
    number_->setHintHandler([this](const QString& text) { hint_->setText(text); });
    redraw();
}

void SliderTile::setValue(double value)
{
    slider_->setValue(value);
    // The field shows the record's own value, which presets may put beyond the slider's ends.
    number_->setValue(value);
}

// Colours only; the slider and the field keep their values.
void SliderTile::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    ControlLook::applyLabels({label_, hint_}, dark);
    ControlLook::apply(number_, dark);
}
