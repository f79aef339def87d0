/*
 * Turns the current box into source text and shows it in a read-only panel. redraw does the work:
 * it reads the dark-mode flag, the formatted flag and the box, makes the plain code, formats it if
 * asked and fills the panel. The check box does not touch the panel; it writes the formatted flag,
 * and the change comes back through redraw. formatError_ carries the outcome of the last
 * formatting from redraw to copy.
 */
#include "src/container_studio/screens/container_code_field.h"

#include "platform/cells/watcher.h"
#include "platform/code_panel/code_panel.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/container_code_template.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/control_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString ContainerCodeField::generataCode(const ContainerStudioState& state)
{
    return ContainerCodeTemplate::code(state);
}

ContainerCodeField::ContainerCodeField(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      formattedBox_(new QCheckBox(QStringLiteral("Formatted"), this)),
      copyButton_(new QPushButton(QStringLiteral("Copy"), this)),
      hint_(new QLabel(this)),
      panel_(nullptr)
{
    code_panel::CodePanelConfig config;
    config.language = code_panel::Language::Dart;
    config.darkTheme = &highlight::themes::vs2015();
    config.lightTheme = &highlight::themes::a11yLight();
    config.readOnly = true;
    config.frame = code_panel::Frame::BlackTint;
    config.accessibleName = QStringLiteral("Container code");
    // Read once, without watching, just to start the panel in the right theme; redraw does the
    // watching.
    config.dark = watcher_->container().read(themeStateProvider);
    panel_ = new code_panel::CodePanel(config, this);

    formattedBox_->setAccessibleName(QStringLiteral("Formatted"));
    formattedBox_->setAccessibleDescription(QStringLiteral("Lay the code out with the Dart formatter"));
    copyButton_->setAccessibleName(QStringLiteral("Copy"));
    copyButton_->setAccessibleDescription(QStringLiteral("Copy the code (Ctrl+Shift+C)"));
    copyButton_->setToolTip(QStringLiteral("Copy the code (Ctrl+Shift+C)"));
    hint_->setAccessibleName(QStringLiteral("Code status"));
    hint_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 6);
    bar->addWidget(formattedBox_);
    // The hint takes all the spare width, which keeps the copy button at the right edge.
    bar->addWidget(hint_, 1);
    bar->addWidget(copyButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(panel_, 1);

    connect(formattedBox_, &QCheckBox::toggled, this, [this](bool on) {
        watcher_->container().update(containerCodeFormattedProvider, [on](bool) { return on; });
    });
    connect(copyButton_, &QPushButton::clicked, this, [this] { copy(); });
    // Needs panel_ and the controls to exist, so it runs last; it puts the first code into the
    // panel.
    redraw();
}

void ContainerCodeField::copy()
{
    // Taken from the panel rather than generated again, so the clipboard gets the text on show,
    // formatted or plain.
    QApplication::clipboard()->setText(panel_->text());
    // An error is held only when formatting was asked for and failed, and then the panel shows the
    // plain code.
    hint_->setText(formatError_.isEmpty() ? QStringLiteral("Copied") : QStringLiteral("Copied the plain code"));
}

void ContainerCodeField::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    panel_->setDarkMode(dark);
    // Set only when the colour differs, so that a change of the box does not cost the label a
    // palette change each time.
    if (hint_->palette().color(QPalette::WindowText) != AppTheme::labelColor(dark)) {
        QPalette p = hint_->palette();
        p.setColor(QPalette::WindowText, AppTheme::labelColor(dark));
        hint_->setPalette(p);
    }
    ControlLook::apply({formattedBox_, copyButton_}, dark);

    const bool formatted = watcher_->watch(containerCodeFormattedProvider);
    if (formattedBox_->isChecked() != formatted) {
        // Without the blocker setChecked would emit toggled, and its handler would write the flag
        // in the middle of this redraw.
        const QSignalBlocker quiet(formattedBox_);
        formattedBox_->setChecked(formatted);
    }
    QString code = generataCode(watcher_->watch(containerStateProvider));
    // Cleared on each pass, so a failure does not outlive the code or the setting that caused it.
    formatError_.clear();
    if (formatted) {
        // On failure code keeps the plain text made above, so the panel still shows the current
        // box while the hint gives the reason.
        ContainerCodeTemplate::Formatted result = ContainerCodeTemplate::formatted(code);
        if (result.ok)
            code = std::move(result.code);
        else
            formatError_ = result.error;
    }
    // A stale "Copied" would claim the new text is on the clipboard; a formatter complaint stays while it holds.
    hint_->setText(formatError_.isEmpty() ? QString() : QStringLiteral("Not formatted: ") + formatError_);
    panel_->setText(code);
}
