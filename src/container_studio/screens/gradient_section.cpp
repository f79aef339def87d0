/*
 * Lets the user edit the gradient held in the box's record. No control keeps gradient data of its
 * own: a handler passes a small change to updateGradient, which writes a new record to
 * containerStateProvider, and redraw copies the record back into the controls. Stop rows are tied
 * to stops by index alone, so redraw first has rebuildRows match the number of rows to the number
 * of stops and only then fills them. The stops keep their stored order, and the rows show that
 * order even when the positions do not rise.
 */
#include "src/container_studio/screens/gradient_section.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/color_button.h"
#include "src/container_studio/screens/control_look.h"
#include "src/container_studio/screens/number_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Copies the gradient out of the old record, lets the change edit the copy and returns a new
// record that holds it, so the old record is never altered. The change is captured by reference,
// so it has to run before this function returns.
template <typename Change>
void updateGradient(cells::Container& container, Change change)
{
    container.update(containerStateProvider, [&change](const ContainerStudioState& old) {
        ContainerGradient gradient = old.gradient;
        change(gradient);
        return old.copyWith({.gradient = gradient});
    });
}

// Adds the names in enum order from 0, so an item's index equals its Alignment value. The
// activated handlers cast the index back to an Alignment and redraw uses the value as an index;
// sorting or skipping items here would break both.
QComboBox* alignmentBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (int i = 0; i < ContainerGradient::alignmentCount; ++i)
        box->addItem(ContainerGradient::alignmentName(ContainerGradient::Alignment(i)));
    box->setAccessibleName(name);
    return box;
}

}  // namespace

// Builds the fixed controls, wires them to the record and leaves the stop rows to redraw. The two
// end labels are made in the body, so the closing call to redraw, which styles and enables them,
// has to stay after them.
GradientSection::GradientSection(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      toggle_(new QCheckBox(QStringLiteral("Gradient"), this)),
      begin_(alignmentBox(QStringLiteral("Gradient begin"), this)),
      end_(alignmentBox(QStringLiteral("Gradient end"), this)),
      add_(new QPushButton(QStringLiteral("Add stop"), this)),
      stopsLayout_(new QVBoxLayout)
{
    toggle_->setAccessibleName(QStringLiteral("Gradient"));
    toggle_->setAccessibleDescription(QStringLiteral("Fill the box with a linear gradient instead of its colour"));
    add_->setAccessibleName(QStringLiteral("Add gradient stop"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(4);
    column->addWidget(toggle_);
    auto* ends = new QHBoxLayout;
    beginLabel_ = new QLabel(QStringLiteral("Begin"), this);
    endLabel_ = new QLabel(QStringLiteral("End"), this);
    beginLabel_->setBuddy(begin_);
    endLabel_->setBuddy(end_);
    ends->addWidget(beginLabel_);
    ends->addWidget(begin_, 1);
    ends->addWidget(endLabel_);
    ends->addWidget(end_, 1);
    column->addLayout(ends);
    stopsLayout_->setContentsMargins(0, 0, 0, 0);
    stopsLayout_->setSpacing(0);
    column->addLayout(stopsLayout_);
    auto* addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(add_);
    column->addLayout(addRow);

    // The handlers below keep this reference instead of reading through the watcher each time, so
    // the container has to outlive the connections.
    auto& container = watcher_->container();
    // toggled also fires when code changes the box, which is why redraw blocks its signals while
    // it sets the state.
    connect(toggle_, &QCheckBox::toggled, this,
            [&container](bool on) { updateGradient(container, [on](ContainerGradient& g) { g.enabled = on; }); });
    // activated fires for a choice by the user and not for setCurrentIndex, so redraw can move the
    // box without causing a write.
    connect(begin_, &QComboBox::activated, this, [&container](int i) {
        updateGradient(container, [i](ContainerGradient& g) { g.begin = ContainerGradient::Alignment(i); });
    });
    connect(end_, &QComboBox::activated, this, [&container](int i) {
        updateGradient(container, [i](ContainerGradient& g) { g.end = ContainerGradient::Alignment(i); });
    });
    connect(add_, &QPushButton::clicked, this, [&container] {
        // The new stop goes after the last one, halfway to the end, in the colour the gradient ends with.
        updateGradient(container, [](ContainerGradient& g) {
            // The stored order need not follow the positions, so the last stop is taken from the
            // sorted list. With the last stop at 0.5 the new one lands at 0.5 + 0.5 / 2 = 0.75,
            // and the next at 0.875; after a stop at 1 it lands on 1 as well. Without stops a
            // default one stands in.
            const auto sorted = g.sortedStops();
            const ContainerGradient::Stop last = sorted.empty() ? ContainerGradient::Stop{} : sorted.back();
            g.stops.push_back({last.color, last.position + (1 - last.position) / 2});
        });
    });
    redraw();
}

// Adds or drops rows at the end only, until there are count of them, so the index a row's handlers
// captured stays right for its whole life. When the second of three stops is removed, it is the
// third row that goes; redraw then shows the former third stop in the second row.
void GradientSection::rebuildRows(int count)
{
    while (int(rows_.size()) > count) {
        QWidget* gone = rows_.back().row;
        // Deletion waits for the event loop, so the row is hidden and taken out of the layout now,
        // or it would stay on screen until then.
        gone->hide();
        stopsLayout_->removeWidget(gone);
        gone->deleteLater();  // its Remove button may be the one being clicked
        rows_.pop_back();
    }
    auto& container = watcher_->container();
    while (int(rows_.size()) < count) {
        // Captured by value in the handlers below; the names shown to the user count from 1.
        const int index = int(rows_.size());
        const QString name = QStringLiteral("Stop %1").arg(index + 1);
        auto* row = new QWidget(this);
        auto* color = new ColorButton(
            name, 0xFF000000,
            [&container, index](QRgb c) {
                updateGradient(container, [index, c](ContainerGradient& g) {
                    // A row lives on for a moment after its stop is gone, because its deletion is
                    // deferred. The bounds check turns a late edit from such a row into no change.
                    if (index < int(g.stops.size())) g.stops[std::size_t(index)].color = c;
                });
            },
            row);
        // The two decimals limit only what is shown: a stop at 0.875 reads 0.88 while the record
        // keeps 0.875.
        auto* position = new NumberField(0, 1, 2, row);
        position->setAccessibleName(name + QStringLiteral(" position"));
        position->setToolTip(QStringLiteral("Position from 0 (begin) to 1 (end)"));
        position->setCommitHandler([&container, index](double v) {
            updateGradient(container, [index, v](ContainerGradient& g) {
                if (index < int(g.stops.size())) g.stops[std::size_t(index)].position = v;
            });
        });
        // The row has no hint label of its own for the position, so its messages appear in the
        // colour button's hint.
        position->setHintHandler([color](const QString& text) { color->hint()->setText(text); });
        auto* remove = new QPushButton(QStringLiteral("Remove"), row);
        remove->setAccessibleName(QStringLiteral("Remove stop %1").arg(index + 1));
        connect(remove, &QPushButton::clicked, this, [&container, index] {
            // The minimum is checked again on the record being changed, since the button's enabled
            // state only reflects the last redraw.
            updateGradient(container, [index](ContainerGradient& g) {
                if (int(g.stops.size()) > minimumStops && index < int(g.stops.size()))
                    g.stops.erase(g.stops.begin() + index);
            });
        });
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(color, 1);
        layout->addWidget(position);
        layout->addWidget(remove);
        // The section's column already indents by 20 on each side, so the colour button gets no
        // side margins inside the row.
        color->layout()->setContentsMargins(0, 2, 0, 2);
        stopsLayout_->addWidget(row);
        rows_.push_back({row, color, position, remove});
    }
}

// Brings the controls in line with the record and the theme. Reading through watch, not read, ties
// the section to both providers.
void GradientSection::redraw()
{
    const ContainerGradient& gradient = watcher_->watch(containerStateProvider).gradient;
    {
        const QSignalBlocker quiet(toggle_);
        toggle_->setChecked(gradient.enabled);
    }
    if (begin_->currentIndex() != int(gradient.begin)) begin_->setCurrentIndex(int(gradient.begin));
    if (end_->currentIndex() != int(gradient.end)) end_->setCurrentIndex(int(gradient.end));
    // Must come before the loop, which uses one index for both rows_ and the gradient's stops.
    rebuildRows(int(gradient.stops.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].color->setColor(gradient.stops[i].color);
        rows_[i].position->setValue(gradient.stops[i].position);
        rows_[i].remove->setEnabled(int(rows_.size()) > minimumStops);
    }
    const bool dark = watcher_->watch(themeStateProvider);
    ControlLook::applyLabels({beginLabel_, endLabel_}, dark);
    ControlLook::apply({toggle_, begin_, end_, add_}, dark);
    for (const StopRow& r : rows_) ControlLook::apply({r.position, r.remove}, dark);
    // The switch is left out, because it has to stay usable to turn the gradient on again.
    for (QWidget* w : std::initializer_list<QWidget*>{beginLabel_, begin_, endLabel_, end_, add_})
        w->setEnabled(gradient.enabled);
    // Disabling the row covers its children, and enabling it again leaves a Remove button off if
    // it was switched off itself at the minimum.
    for (const StopRow& r : rows_) r.row->setEnabled(gradient.enabled);
}
