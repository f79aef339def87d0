#include "platform/cells/container.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/app/app.h"
#include "src/app/app_window.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_view.h"
#include "src/app/theme/shared_prefs_repo.h"
#include "src/class_generator/data_class_providers.h"
#include "src/container_studio/container_studio_provider.h"
#include "tests/src/api_playground/fixture/api_playground_fixture.h"
#include "tests/src/app/app_test_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// A control found on a screen: where it sits under the window, its default action and its accessible name.
struct Control {
    QString path;
    QString action;
    QString name;
};

// A screen reader's default action on a control (Press, Toggle, Show Menu) does what Space on the focused control
// does: on every screen, in both themes, each control that offers such an action is worked both ways in a fresh
// window, and what each left behind (the shared state, the printed lines, the control's own state, a menu, dialog
// or page that opened) must be the same.
class TestAccessibleActions final : public AppTestFixture {
    Q_OBJECT

public slots:
    // Stands in for the browser.
    void openUrl(const QUrl& url) { opened_ << url.toString(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void actionDoesWhatSpaceDoes_data();
    void actionDoesWhatSpaceDoes();

protected:
    void resetCells(cells::Container& container) override;

private:
    enum class Way { Action, Space };

    void freshStart();
    std::unique_ptr<AppWindow> openScreen(int index, bool dark);
    QList<Control> controlsOf(AppWindow& window) const;
    QString work(int index, bool dark, const Control& control, Way way);
    QString effects(AppWindow& window, QWidget* control);

    ApiPlaygroundFixture api_;
    QTemporaryDir settings_;
    QStringList opened_;
    QStringList surfaced_;
    int outBefore_ = 0;
    int errBefore_ = 0;
};

namespace {

const QStringList defaultActions{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                 QAccessibleActionInterface::showMenuAction()};

// Where a widget sits under the window, so the same control is found again in a fresh window.
QString pathOf(QWidget* widget, QWidget* root)
{
    QStringList parts;
    for (QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        int same = 0;
        if (QWidget* parent = w->parentWidget()) {
            for (QObject* sibling : parent->children()) {
                if (sibling == w) break;
                if (sibling->metaObject() == w->metaObject()) ++same;
            }
        }
        parts.prepend(QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className())).arg(same));
    }
    return parts.join(QLatin1Char('/'));
}

QWidget* findByPath(QWidget* root, const QString& path)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        if (pathOf(w, root) == path) return w;
    return nullptr;
}

QString defaultActionOf(QWidget* widget)
{
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(widget);
    if (!ai || !ai->actionInterface()) return {};
    for (const QString& name : ai->actionInterface()->actionNames())
        if (defaultActions.contains(name)) return name;
    return {};
}

QString withoutNumbers(const QStringList& lines)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    return lines.join(QLatin1Char('\n')).replace(digits, QStringLiteral("N"));
}

}  // namespace

void TestAccessibleActions::initTestCase()
{
    QVERIFY(api_.initTestCase());
    QVERIFY(settings_.isValid());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
}

void TestAccessibleActions::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void TestAccessibleActions::resetCells(cells::Container& container)
{
    AppTestFixture::resetCells(container);
    resetCell(container, dataClassStateProvider);
    resetCell(container, containerStateProvider);
    resetCell(container, containerCodeFormattedProvider);
}

void TestAccessibleActions::freshStart()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const auto repo = cells().read(sharedPrefsRepoProvider);
    QFile::remove(repo->filePath());
    repo->reload();
    QFile::remove(settings_.filePath(QStringLiteral("shell.ini")));
    // The generator keeps its options in the default settings; left over, the second way of working an option
    // box would start from the state the first way left, and toggle it back.
    QSettings().clear();
    resetCells(cells());
    QVERIFY(api_.init());
    opened_.clear();
    surfaced_.clear();
}

std::unique_ptr<AppWindow> TestAccessibleActions::openScreen(int index, bool dark)
{
    setDark(dark);
    cells().update(optionIndexProvider, [index](int) { return index; });
    auto window = std::make_unique<AppWindow>(nullptr, settings_.filePath(QStringLiteral("shell.ini")));
    window->resize(1100, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    // The stored preference is read and the playground's tabs are loaded after the first frame.
    QTest::qWait(150);
    setDark(dark);
    QTest::qWait(50);
    return window;
}

QList<Control> TestAccessibleActions::controlsOf(AppWindow& window) const
{
    QList<Control> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled()) continue;
        const QString action = defaultActionOf(w);
        if (!action.isEmpty())
            controls.append(
                {pathOf(w, &window), action, QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name)});
    }
    return controls;
}

QString TestAccessibleActions::effects(AppWindow& window, QWidget* control)
{
    QStringList out;
    cells::Container& c = cells();
    out << QStringLiteral("screen %1 dark %2").arg(c.read(optionIndexProvider)).arg(c.read(themeStateProvider));
    out << QStringLiteral("generator ") + c.read(dataClassStateProvider).toJson();
    out << QStringLiteral("formatted %1").arg(c.read(containerCodeFormattedProvider));
    const ApiToolList& tabs = c.read(apiToolInstanceListProvider);
    int selectedAt = -1;
    for (int i = 0; i < int(tabs.size()); ++i)
        if (tabs[std::size_t(i)].id() == c.read(selectedApiToolIdProvider)) selectedAt = i;
    out << QStringLiteral("tabs %1 selected %2").arg(tabs.size()).arg(selectedAt);
    if (control) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            out << QStringLiteral("checked %1").arg(button->isChecked());
    } else {
        out << QStringLiteral("control gone");
    }
    if (QWidget* screen = window.app()->toolView()->currentScreen())
        out << QStringLiteral("shown ") + QString::fromLatin1(screen->metaObject()->className());
    out << QStringLiteral("surfaced ") + surfaced_.join(QLatin1Char(','));
    out << QStringLiteral("opened ") + opened_.join(QLatin1Char(','));
    out << withoutNumbers(api_.out().mid(outBefore_)) << withoutNumbers(api_.err().mid(errBefore_));
    return out.join(QLatin1Char('\n'));
}

QString TestAccessibleActions::work(int index, bool dark, const Control& control, Way way)
{
    freshStart();
    std::unique_ptr<AppWindow> window = openScreen(index, dark);
    if (!window) return QStringLiteral("window not shown");
    QWidget* target = findByPath(window.get(), control.path);
    if (!target) return QStringLiteral("control not found");
    target->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    outBefore_ = int(api_.out().size());
    errBefore_ = int(api_.err().size());

    // Menus and dialogs that open are noted and closed, so a modal one cannot stall the test.
    QTimer closer;
    closer.setInterval(30);
    connect(&closer, &QTimer::timeout, this, [this] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || dynamic_cast<AppWindow*>(top)) continue;
            surfaced_ << QString::fromLatin1(top->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->reject();
            else
                top->close();
        }
    });
    closer.start();

    const QPointer<QWidget> guarded(target);
    if (way == Way::Action) {
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(target);
        ai->actionInterface()->doAction(control.action);
    } else {
        QTest::keyClick(target, Qt::Key_Space);
    }
    // Long enough for an animated click (100 ms), a store round trip and the theme's blend.
    QTest::qWait(400);
    closer.stop();
    surfaced_.removeDuplicates();
    return effects(*window, guarded.data());
}

void TestAccessibleActions::actionDoesWhatSpaceDoes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("dark");
    const char* const names[] = {"API Playground", "Data Class Generator", "Container Studio", "Settings", "About"};
    for (const bool dark : {true, false})
        for (int i = 0; i <= 4; ++i)
            QTest::newRow(qPrintable(QString("%1, %2").arg(names[i], dark ? "dark" : "light"))) << i << dark;
}

void TestAccessibleActions::actionDoesWhatSpaceDoes()
{
    QFETCH(int, index);
    QFETCH(bool, dark);
    QList<Control> controls;
    {
        freshStart();
        std::unique_ptr<AppWindow> window = openScreen(index, dark);
        QVERIFY(window);
        controls = controlsOf(*window);
    }
    // The navigator's five entries at least.
    QVERIFY2(controls.size() >= 5, qPrintable(QString::number(controls.size())));
    QStringList failures;
    for (const Control& control : controls) {
        // The navigator and the window's frame are the same on every screen: worked on the first one only.
        if (index != 0 && control.path.contains(QLatin1String("ToolNavigator"))) continue;
        const QString byAction = work(index, dark, control, Way::Action);
        const QString bySpace = work(index, dark, control, Way::Space);
        if (byAction != bySpace)
            failures << QStringLiteral("%1 (%2):\n--- action\n%3\n--- Space\n%4")
                            .arg(control.path, control.action, byAction, bySpace);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n\n"))));
}

QTEST_MAIN(TestAccessibleActions)
#include "test_accessible_actions.moc"
