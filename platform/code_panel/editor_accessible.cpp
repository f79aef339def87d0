#include "platform/code_panel/editor_accessible.h"

#include <Qsci/qsciscintilla.h>

#include <QSet>

#include "platform/code_panel/code_editor.h"

namespace code_panel {

namespace {

QSet<EditorAccessible*>& liveInterfaces()
{
    static QSet<EditorAccessible*> live;
    return live;
}

// What the activation observer last heard; QAccessible::isActive() asks the platform, which may say so later.
bool screenReaderActive = false;

QAccessibleInterface* editorFactory(const QString& className, QObject* object)
{
    // With a screen reader active, QScintilla's own interface (with its text) is the right one.
    if (screenReaderActive || QAccessible::isActive() || !object || !object->isWidgetType()) return nullptr;
    if (className != QLatin1String(CodeEditor::staticMetaObject.className())) return nullptr;
    return new EditorAccessible(static_cast<QWidget*>(object));
}

class ActivationObserver final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        screenReaderActive = active;
        if (!active) return;
        // Deleting unregisters each from the cache, so the next query goes to QScintilla's factory.
        const QSet<EditorAccessible*> live = liveInterfaces();
        for (EditorAccessible* iface : live) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
};

}  // namespace

EditorAccessible::EditorAccessible(QWidget* editor) : QAccessibleWidget(editor, QAccessible::EditableText)
{
    liveInterfaces().insert(this);
}

EditorAccessible::~EditorAccessible() { liveInterfaces().remove(this); }

QAccessible::State EditorAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (const auto* editor = qobject_cast<const QsciScintilla*>(widget())) {
        s.readOnly = editor->isReadOnly();
        s.editable = !editor->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
    }
    return s;
}

void EditorAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&editorFactory);
        static ActivationObserver observer;
        QAccessible::installActivationObserver(&observer);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace code_panel
