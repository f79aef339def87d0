/*
 * Builds the scrolling column of controls for the box and connects them to its record. A table
 * says which member each slider tile shows and writes, so one loop builds the tiles and another
 * refreshes them. Tiles and colours of a shadow act on the one selected in the shadow list, looked
 * up at the moment of use. Edits go into the record through update, and redraw carries the record
 * back into the controls. The gradient section is only placed here and does its own reading and
 * writing.
 */
#include "src/container_studio/screens/value_input.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/border_section.h"
#include "src/container_studio/screens/color_button.h"
#include "src/container_studio/screens/gradient_section.h"
#include "src/container_studio/screens/shadow_list.h"
#include "src/container_studio/screens/slider_tile.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

namespace {

// One row of the table behind the tiles. The pointers to members let the same code read and write
// any of the values.
struct Field {
    const char* label;
    double minimum;
    double maximum;
    // Gives a tile its first value, also for shadow fields; redraw uses it only when shadowMember
    // is null.
    double ContainerStudioState::*member;
    // The entry for the same value in the set of changes given to copyWith. Only tiles without a
    // shadowMember write through it.
    std::optional<double> ContainerStudioState::Changes::*change;
    double ContainerShadow::*shadowMember;  // set for the fields of the shadow picked in the list
};

// Spread reaches below zero: Material's elevations shrink their key shadow, and Flutter allows it.
constexpr Field fields[ValueInput::tileCount] = {
    {"Height", 20, 200, &ContainerStudioState::height, &ContainerStudioState::Changes::height, nullptr},
    {"Width", 20, 200, &ContainerStudioState::width, &ContainerStudioState::Changes::width, nullptr},
    {"Border Radius", 0, 100, &ContainerStudioState::borderRadius, &ContainerStudioState::Changes::borderRadius,
     nullptr},
    {"Shadow Blur Radius", 0, 50, &ContainerStudioState::blurRadius, &ContainerStudioState::Changes::blurRadius,
     &ContainerShadow::blurRadius},
    {"Shadow Spread Radius", -50, 50, &ContainerStudioState::spreadRadius, &ContainerStudioState::Changes::spreadRadius,
     &ContainerShadow::spreadRadius},
    {"Shadow X Offset", -50, 50, &ContainerStudioState::offsetX, &ContainerStudioState::Changes::offsetX,
     &ContainerShadow::offsetX},
    {"Shadow Y Offset", -50, 50, &ContainerStudioState::offsetY, &ContainerStudioState::Changes::offsetY,
     &ContainerShadow::offsetY},
};

// A thin overlay-like bar as on Material desktops, instead of the platform's boxed one that clashes with the tint.
QString scrollBarStyle(bool dark)
{
    const char* thumb = dark ? "rgba(255, 255, 255, 90)" : "rgba(0, 0, 0, 70)";
    // The arrow buttons get no height and the track no background, which leaves only the thumb
    // visible.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 2px 2px 0; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(QLatin1String(thumb));
}

}  // namespace

// Creates the controls in the order they appear, top to bottom. redraw touches nearly all of them,
// so it may run only once they all exist, and the constructor calls it last.
ValueInput::ValueInput(QWidget* parent)
    : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); })), scroll_(new QScrollArea(this))
{
    scroll_->setFrameShape(QFrame::NoFrame);
    // The controls take the keyboard focus themselves; the list around them is no tab stop.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAccessibleName(QStringLiteral("Values"));
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 20, 0, 0);
    list->setSpacing(0);

    auto& container = watcher_->container();
    const ContainerStudioState& state = container.read(containerStateProvider);
    // The layout depends on positions in the table: the box colour follows tile 2, Border Radius,
    // and the shadow heading and list come before tile 3, the first shadow tile. Reordering or
    // inserting rows means changing these numbers too.
    for (int i = 0; i < tileCount; ++i) {
        const Field& field = fields[i];
        std::function<void(double)> write;
        if (!field.shadowMember) {
            // Replaces the record with only this field changed, to the exact value the slider delivers.
            write = [&container, change = field.change](double value) {
                container.update(containerStateProvider, [change, value](const ContainerStudioState& old) {
                    ContainerStudioState::Changes changes;
                    changes.*change = value;
                    return old.copyWith(changes);
                });
            };
        } else {
            // Captures this and not the list, because the write function of tile 3 is made before
            // shadowList_ is. The index is read when a value arrives, so the tile edits whichever
            // shadow is selected then.
            write = [this, &container, member = field.shadowMember](double value) {
                const int index = shadowList_->selected();
                container.update(containerStateProvider, [index, member, value](const ContainerStudioState& old) {
                    // Changes a copy of the one shadow and puts it back at the same index, leaving
                    // the other shadows as they are.
                    ContainerShadow shadow = old.shadow(index);
                    shadow.*member = value;
                    return old.withShadow(index, shadow);
                });
            };
        }
        tiles_[i] = new SliderTile(QString::fromLatin1(field.label), field.minimum, field.maximum, state.*field.member,
                                   std::move(write), content);
        if (i == 3) {
            // The shadow controls follow the list that picks which shadow they edit.
            shadowsHeading_ = new QLabel(QStringLiteral("Shadows"), content);
            shadowsHeading_->setContentsMargins(20, 8, 0, 0);
            QFont f = shadowsHeading_->font();
            f.setPixelSize(14);
            f.setBold(true);
            shadowsHeading_->setFont(f);
            list->addWidget(shadowsHeading_);
            // Picking another line does not change the record, so the list has to ask for the
            // redraw itself. This callback must not run during construction, when later controls
            // are still missing; the list's constructor only calls its own redraw, which blocks
            // the list's signals.
            shadowList_ = new ShadowList([this](int) { redraw(); }, content);
            list->addWidget(shadowList_);
        }
        list->addWidget(tiles_[i]);
        if (i == 2) {
            boxColor_ = new ColorButton(
                QStringLiteral("Box Colour"), state.color,
                [&container](QRgb c) {
                    container.update(containerStateProvider,
                                     [c](const ContainerStudioState& old) { return old.copyWith({.color = c}); });
                },
                content);
            list->addWidget(boxColor_);
        }
    }
    shadowColor_ = new ColorButton(
        QStringLiteral("Shadow Colour"), state.shadowColor,
        [this, &container](QRgb c) {
            // Looked up on each change, as for the shadow tiles, so the colour goes to the shadow
            // selected at that time.
            const int index = shadowList_->selected();
            container.update(containerStateProvider, [index, c](const ContainerStudioState& old) {
                ContainerShadow shadow = old.shadow(index);
                shadow.color = c;
                return old.withShadow(index, shadow);
            });
        },
        content);
    list->addWidget(shadowColor_);
    border_ = new BorderSection(content);
    list->addWidget(border_);
    gradient_ = new GradientSection(content);
    list->addWidget(gradient_);
    list->addStretch(1);
    // content was made without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(content);
    // setWidget turns the fill on; the tint painted behind the list must show through.
    content->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    redraw();
}

// Runs for changes of the record or theme and for a new selection in the shadow list, and pushes
// all values again in each case.
void ValueInput::redraw()
{
    const ContainerStudioState& state = watcher_->watch(containerStateProvider);
    // One copy of the selected shadow serves both the tiles and the colour, so they show the same
    // shadow.
    const ContainerShadow shadow = state.shadow(shadowList_->selected());
    // A set shadowMember takes the value from the selected shadow, otherwise it comes from the
    // record itself.
    for (int i = 0; i < tileCount; ++i)
        tiles_[i]->setValue(fields[i].shadowMember ? shadow.*fields[i].shadowMember : state.*fields[i].member);
    boxColor_->setColor(state.color);
    shadowColor_->setColor(shadow.color);
    const bool dark = watcher_->watch(themeStateProvider);
    // The palette is replaced only when its colour differs, so that the frequent redraws during a
    // slider move do not restyle the heading.
    if (shadowsHeading_->palette().color(QPalette::WindowText) != AppTheme::labelColor(dark)) {
        QPalette p = shadowsHeading_->palette();
        p.setColor(QPalette::WindowText, AppTheme::labelColor(dark));
        shadowsHeading_->setPalette(p);
    }
    // The empty style sheet marks the first run, when dark may already equal dark_ and the bar
    // would otherwise stay unstyled. update is needed because paintEvent picks the tint from
    // dark_.
    if (dark != dark_ || scroll_->verticalScrollBar()->styleSheet().isEmpty()) {
        dark_ = dark;
        scroll_->verticalScrollBar()->setStyleSheet(scrollBarStyle(dark));
        update();
    }
}

// Lays a black tint over whatever is behind the widget. The alpha is out of 255, so 100 darkens by
// about 39 percent in dark mode and 5 by about 2 percent in light mode.
void ValueInput::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, dark_ ? 100 : 5));
}
