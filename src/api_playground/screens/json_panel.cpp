/*
 * Holds one JSON code panel in a widget without margins and passes text, dark mode and the change
 * handler straight through to it. The constructor creates the panel and makes this widget an event
 * filter on the panel's editor, so eventFilter() sees key presses before the editor does. Every
 * other method goes through impl_->panel, which is set once in the constructor.
 */
#include "src/api_playground/screens/json_panel.h"
#include "src/widgets/palette.h"

#include "platform/code_panel/code_panel.h"
#include "platform/highlight/theme.h"

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>
#include <QVBoxLayout>

struct JsonPanel::Impl {
    code_panel::CodePanel* panel = nullptr;
};

JsonPanel::JsonPanel(bool readOnly, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>())
{
    code_panel::CodePanelConfig config;
    config.language = code_panel::Language::Json;
    config.borderColor = QColor::fromRgba(colors::blue);
    config.darkTheme = &highlight::themes::atelierDuneDark();
    config.lightTheme = &highlight::themes::a11yLight();
    config.readOnly = readOnly;
    config.accessibleName = accessibleName;
    // The panel is a child of this widget, so Qt deletes it; Impl keeps a plain pointer and must
    // not delete it as well.
    impl_->panel = new code_panel::CodePanel(config, this);
    // Tab and Shift+Tab move the focus on, so the keyboard never gets stuck in a panel; JSON needs no tab
    // characters typed by hand.
    impl_->panel->editor()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(impl_->panel);
    setFocusProxy(impl_->panel->editor());
}

// Defaulted here because unique_ptr can destroy Impl only where the struct is complete.
JsonPanel::~JsonPanel() = default;

bool JsonPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == impl_->panel->editor() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out of the test on purpose of direction: it picks the way the focus moves.
        // With Ctrl, Alt or Meta held, the key goes on to the editor.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Shift+Tab may come as Key_Backtab or as Key_Tab with Shift; both give false here and
            // move backwards. Returning true then keeps the key from the editor.
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JsonPanel::setDarkMode(bool dark) { impl_->panel->setDarkMode(dark); }

void JsonPanel::setText(const QString& text) { impl_->panel->setText(text); }

void JsonPanel::setUtf8Text(const QByteArray& utf8) { impl_->panel->setUtf8Text(utf8); }

code_panel::CodePanel* JsonPanel::codePanel() const { return impl_->panel; }

void JsonPanel::setChangeHandler(std::function<void(const QString&)> handler)
{
    impl_->panel->setChangeHandler(std::move(handler));
}

QWidget* JsonPanel::editor() const { return impl_->panel->editor(); }

QString JsonPanel::text() const { return impl_->panel->text(); }
