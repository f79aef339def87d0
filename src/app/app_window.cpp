/*
 * Wires the window's own keys to the command palette and smart paste, and tracks the geometry to
 * be saved on closing. Shortcuts call the public actions, while an application-wide event filter
 * keeps focused fields from claiming those keys first. Moves and resizes update normal_, from
 * which placement() builds what closeEvent() stores in the settings.
 */
#include "src/app/app_window.h"

#include "platform/cells/container.h"
#include "src/app/app.h"
#include "src/app/commands/command_palette.h"
#include "src/app/commands/shell_commands.h"
#include "src/app/commands/smart_paste.h"
#include "src/app/common_providers.h"
#include "src/app/shell_notice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

AppWindow::AppWindow(QWidget* parent, const QString& settingsFile)
    : QWidget(parent), settings_(settingsFile), app_(new App(this)), notice_(new ShellNotice(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(app_);

    registerShellCommands(*this);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &AppWindow::openCommandPalette);
    }
    auto* paste = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this);
    connect(paste, &QShortcut::activated, this, &AppWindow::smartPaste);
    // Installed on the application because ShortcutOverride goes to the focused child, which this
    // window's own event handlers would not see.
    qApp->installEventFilter(this);
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride) return QWidget::eventFilter(watched, event);
    // Text fields claim Ctrl+K (delete to the end of the line on Linux) and editors may claim the others; the
    // window's own keys win everywhere in it, so the palette and smart paste open from any field.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeyCombination combination = key->keyCombination();
    // The modifiers must match exactly: Ctrl+Alt+K, for one, passes through untouched.
    const bool ours = combination == QKeyCombination(Qt::ControlModifier, Qt::Key_K) ||
                      combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P) ||
                      combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees events of the whole application; widgets whose window() is another top-level
    // window keep their keys.
    if (ours && widget && widget->window() == this) {
        // An accepted ShortcutOverride would make Qt deliver an ordinary key press. Ignoring it
        // and ending delivery here keeps the field from accepting it, so Qt goes on to the
        // shortcuts.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

CommandPalette* AppWindow::commandPalette()
{
    if (!palette_) palette_ = new CommandPalette(settings_, this);
    return palette_;
}

void AppWindow::openCommandPalette() { commandPalette()->open(); }

void AppWindow::smartPaste()
{
    // Uses palette_ directly, since commandPalette() would create a palette just to dismiss it.
    if (palette_) palette_->dismiss();
    const QString message = smart_paste::pasteClipboard(*app_);
    if (!message.isEmpty()) showNotice(message);
}

void AppWindow::showNotice(const QString& message)
{
    notice_->showMessage(message, cells::Container::global().read(themeStateProvider));
}

WindowPlacement AppWindow::placement() const
{
    const bool maximized = isMaximized();
    QRect normal = normal_;
    // normal_ stays invalid until a move or resize is noted in the normal state; until then the
    // current geometry stands in.
    if (!normal.isValid()) normal = QRect(pos(), size());
    return WindowPlacement{normal, maximized};
}

void AppWindow::rememberPlacement() { settings_.setWindowPlacement(placement()); }

void AppWindow::closeEvent(QCloseEvent* event)
{
    // Taken before the base class handles the close, while the window still has its state and
    // place.
    rememberPlacement();
    QWidget::closeEvent(event);
}

void AppWindow::noteNormalGeometry()
{
    // Only a normal window's place is worth returning to; a maximised one's is the screen's.
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) return;
    normal_ = QRect(pos(), size());
}

void AppWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    noteNormalGeometry();
}

void AppWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    noteNormalGeometry();
    // The layout manages only app_, so an open palette has to be positioned again by hand.
    if (palette_ && palette_->isOpen()) palette_->place();
}
