/*
 * Drives the container studio screen as a user would, by mouse, keyboard and accessibility
 * interface, and checks the stored state, the preview's pixels and the code panel. Tests either
 * write a whole state with setState and look at the widgets, or operate a control and read the
 * result with state(). The store is updated directly by a control, but the preview and other
 * widgets follow through posted events and animation, so settle() comes between a change and a
 * look at them. The screen is built in initTest and dropped in cleanupTest. Controls are addressed
 * by position, so the order of tiles and preset entries matters.
 */
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/app/common_providers.h"
#include "src/container_studio/container_code_template.h"
#include "src/container_studio/container_presets.h"
#include "src/container_studio/container_studio_provider.h"
#include "src/container_studio/screens/border_section.h"
#include "src/container_studio/screens/color_button.h"
#include "src/container_studio/screens/container_builder.h"
#include "src/container_studio/screens/container_code_field.h"
#include "src/container_studio/screens/container_visualiser.h"
#include "src/container_studio/screens/continuous_slider.h"
#include "src/container_studio/screens/gradient_section.h"
#include "src/container_studio/screens/number_field.h"
#include "src/container_studio/screens/presets_menu.h"
#include "src/container_studio/screens/shadow_list.h"
#include "src/container_studio/screens/slider_tile.h"
#include "src/container_studio/screens/value_input.h"
#include "tests/src/container_studio/container_studio_test_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <memory>

// The hooks and helpers stand outside the private slots, because Qt Test runs each private slot as
// a test function.
class TestContainerStudioScreen final : public ContainerStudioTestFixture {
    Q_OBJECT

private slots:
    void previewPixels_data();
    void previewPixels();
    void laterShadowsPaintOverEarlierOnes();
    void typedNumbersMoveTheSlider_data();
    void typedNumbersMoveTheSlider();
    void hexColoursAreTakenOrRefused();
    void shadowListAddsEditsMovesAndRemoves();
    void presetsAndReset();
    void presetsOpenByEveryDefaultAction_data();
    void presetsOpenByEveryDefaultAction();
    void copyAndFormatted();
    void everyControlIsReachableByKeyboardWithAName();
    void switchesWorkByKeyboard();
    void switchedOffSectionsLookAndActDisabled();
    void keptPreviewMatchesAFreshOne();

private:
    void initTest() override;
    void cleanupTest() override { screen_.reset(); }
    // Reads the provider at each call, so a check made after an action sees what that action
    // stored.
    const ContainerStudioState& state() { return cells().read(containerStateProvider); }
    // Replaces the whole state, ignoring the previous one, then waits until the screen shows it.
    // The state is captured by value, so the update does not depend on the caller's object.
    void setState(const ContainerStudioState& s)
    {
        cells().update(containerStateProvider, [s](const ContainerStudioState&) { return s; });
        settle();
    }
    // Delivers queued events first, so that a pending change can reach the preview before it is
    // asked whether it is still animating. Grabbing pixels without this could catch a frame
    // between two states.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(!screen_->visualiser()->isAnimating());
    }
    ValueInput* values() const { return screen_->valueInput(); }

    std::unique_ptr<ContainerBuilder> screen_;
};

namespace {

// Preview colours drawn over the tint: opaque fills show exactly.
QRgb at(const QImage& image, QPointF p) { return image.pixel(p.toPoint()) | 0xFF000000u; }

// Gives the largest difference of a single colour channel and ignores alpha: 0xFFFF0000 against
// 0xFFF90300 gives 6, from red.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

void TestContainerStudioScreen::initTest()
{
    screen_ = std::make_unique<ContainerBuilder>();
    // A fixed size gives the preview room for the box and for the shadows below it, which the
    // pixel tests sample.
    screen_->resize(1000, 900);
    screen_->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
    // Being exposed is not enough: key events, focus and shortcuts need the active window, so the
    // tests wait for activation too.
    screen_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
}

void TestContainerStudioScreen::previewPixels_data()
{
    QTest::addColumn<bool>("light");
    QTest::newRow("dark") << false;
    QTest::newRow("light") << true;
}

void TestContainerStudioScreen::previewPixels()
{
    QFETCH(bool, light);
    // The stored flag is the opposite of the row's: the light row stores false.
    cells().update(themeStateProvider, [light](bool) { return !light; });
    // No radius and no blur give hard edges, so single pixels can be compared exactly. The offset
    // of 50 pushes the shadow out below the box: a point 30 under the bottom edge lies in it, a
    // point 60 under lies past it.
    const ContainerStudioState s = ContainerStudioState{}.copyWith({
        .height = 60,
        .width = 120,
        .borderRadius = 0,
        .blurRadius = 0,
        .offsetX = 0,
        .offsetY = 50,
        .color = 0xFF4CAF50,
        .shadowColor = 0xFFF44336,
        .border = ContainerBorder{true, 6, 0xFF3F51B5},
    });
    setState(s);
    ContainerVisualiser* preview = screen_->visualiser();
    const QImage image = preview->grab().toImage();
    // The rectangle is in widget coordinates and is used directly to index the grabbed image,
    // which presumes one image pixel per widget unit.
    const QRectF box = preview->boxRect();
    QCOMPARE(box.size(), QSizeF(120, 60));
    QCOMPARE(at(image, box.center()), QRgb(0xFF4CAF50));                                   // fill
    // The border of 6 lies within the 120 by 60 box and does not enlarge it: 3 from the left edge
    // is the middle of the border, 8 is already the fill.
    QCOMPARE(at(image, QPointF(box.left() + 3, box.center().y())), QRgb(0xFF3F51B5));      // border, inside
    QCOMPARE(at(image, QPointF(box.left() + 8, box.center().y())), QRgb(0xFF4CAF50));      // past the border
    QCOMPARE(at(image, QPointF(box.center().x(), box.bottom() + 30)), QRgb(0xFFF44336));   // shadow below
    QVERIFY(at(image, QPointF(box.center().x(), box.bottom() + 60)) != QRgb(0xFFF44336));  // and no further

    // A blurred shadow is darkest at its own centre, wherever the box lets it show.
    setState(s.copyWith(
        {.height = 40, .blurRadius = 12, .offsetY = 70, .shadowColor = 0xFF000000, .border = ContainerBorder{}}));
    const QImage blurred = preview->grab().toImage();
    // With height 40 and y offset 70 the shadow's centre lies 70 below the box's centre, so 50
    // below its bottom edge. The scan of the column under the box therefore passes right through
    // it.
    const QRectF shadow = preview->shadowRect();
    // The darkest run of the column below the box, which may be a plateau: its middle is the shadow's centre.
    int darkest = 256;
    // Holds the rows that share the darkest grey found so far.
    QList<int> runs;
    for (int y = int(preview->boxRect().bottom()) + 1; y < preview->height(); ++y) {
        const int v = qGray(blurred.pixel(int(shadow.center().x()), y));
        // A strictly darker row empties the list, and the next line then adds it; an equally dark
        // row only joins. The starting value 256 is above any grey, so the first row always
        // counts.
        if (v < darkest) darkest = v, runs.clear();
        if (v == darkest) runs << y;
    }
    QVERIFY(!runs.isEmpty());
    // For a plateau from row 300 to row 306 this gives 303. Taking the first darkest row instead
    // would place the centre too high.
    const double middle = (runs.front() + runs.back()) / 2.0;
    QVERIFY2(std::abs(middle - shadow.center().y()) <= 1.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(middle).arg(shadow.center().y())));
    // Makes sure that the run found is really the black shadow and not merely the darkest part of
    // an even background.
    QVERIFY(darkest < 128);

    // A gradient from the left to the right edge.
    ContainerGradient g;
    g.enabled = true;
    // Begin and end stay at their defaults, which this test expects to run from left to right.
    g.stops = {{0xFFFF0000, 0}, {0xFF0000FF, 1}};
    // Starts again from s, so the height is 60 once more and the blurred shadow is gone.
    setState(s.copyWith({.border = ContainerBorder{}, .gradient = g}));
    const QImage graded = preview->grab().toImage();
    const QRectF b = preview->boxRect();
    // The samples lie just inside the edges, where the colour has already moved a little: over 120
    // pixels a channel changes by about 2 per pixel, so a tolerance of 8 covers the distance from
    // the edge.
    QVERIFY(distance(at(graded, QPointF(b.left() + 1, b.center().y())), 0xFFFF0000) < 8);
    QVERIFY(distance(at(graded, QPointF(b.right() - 2, b.center().y())), 0xFF0000FF) < 8);
}

void TestContainerStudioScreen::laterShadowsPaintOverEarlierOnes()
{
    // Both shadows have the same geometry, y offset 50 without blur or spread, so they cover each
    // other fully and the visible colour tells which was painted last.
    const ContainerShadow red{0, 0, 0, 50, 0xFFF44336}, green{0, 0, 0, 50, 0xFF4CAF50};
    const ContainerStudioState base = ContainerStudioState{}.copyWith({.height = 40, .borderRadius = 0});
    setState(base.withShadows({red, green}));
    // Worked out once and used for both orders, since swapping the shadows leaves the box where it
    // is. With height 40 the shadow reaches from 10 to 50 below the box, so 30 is well inside.
    QPointF below(screen_->visualiser()->boxRect().center().x(), screen_->visualiser()->boxRect().bottom() + 30);
    QCOMPARE(at(screen_->visualiser()->grab().toImage(), below), QRgb(0xFF4CAF50));
    setState(base.withShadows({green, red}));
    QCOMPARE(at(screen_->visualiser()->grab().toImage(), below), QRgb(0xFFF44336));
}

// Height starts at 100 and accepts 20 to 200. Numbers outside are moved to the nearer limit and
// stored, while text that is no number leaves the 100 in place.
void TestContainerStudioScreen::typedNumbersMoveTheSlider_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("hint");
    QTest::newRow("exact value") << "57.3" << 57.3 << "";
    QTest::newRow("above the maximum is clamped") << "500" << 200.0 << "Clamped to 200";
    QTest::newRow("below the minimum is clamped") << "-3" << 20.0 << "Clamped to 20";
    QTest::newRow("no number writes nothing") << "12px" << 100.0 << "\"12px\" is not a number";
    QTest::newRow("empty writes nothing") << "" << 100.0 << "Enter a number";
}

void TestContainerStudioScreen::typedNumbersMoveTheSlider()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, hint);
    SliderTile* height = values()->tile(0);
    NumberField* field = height->numberField();
    QCOMPARE(field->text(), QStringLiteral("100"));
    field->setFocus();
    field->selectAll();
    // Deletes the selected text explicitly. In the row with the empty string keyClicks types
    // nothing, so without this the field would still hold 100.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(state().height, stored);
    QCOMPARE(height->slider()->value(), stored);
    // Hints are compared by their beginning only, but a row without a hint demands an empty label.
    QVERIFY2(hint.isEmpty() ? height->hint()->text().isEmpty() : height->hint()->text().startsWith(hint),
             qPrintable(height->hint()->text()));
    // Picks out the refused rows: they are the ones with a hint and an unchanged 100, while
    // clamped rows store 200 or 20.
    if (!hint.isEmpty() && stored == 100.0) QCOMPARE(field->text(), typed);  // kept for correction
    settle();
    // The state was already checked above without waiting; the code panel is compared only after
    // settle().
    QCOMPARE(screen_->codeField()->panel()->text(), ContainerCodeField::generataCode(state()));

    // A slider movement shows its exact value in the field and clears the hint and any refused text.
    QAccessible::queryAccessibleInterface(height->slider())->valueInterface()->setCurrentValue(150.5);
    QCOMPARE(state().height, 150.5);
    QCOMPARE(field->text(), QStringLiteral("150.5"));
    QVERIFY(height->hint()->text().isEmpty());
}

void TestContainerStudioScreen::hexColoursAreTakenOrRefused()
{
    ColorButton* box = values()->boxColor();
    QCOMPARE(box->hexField()->text(), QStringLiteral("#FF2196F3"));
    box->hexField()->setFocus();
    box->hexField()->selectAll();
    // Eight digits start with the alpha, and lower case is accepted: #80ff0000 is stored as
    // 0x80FF0000.
    QTest::keyClicks(box->hexField(), QStringLiteral("#80ff0000"));
    QTest::keyClick(box->hexField(), Qt::Key_Return);
    QCOMPARE(state().color, QRgb(0x80FF0000));
    settle();
    QVERIFY(screen_->codeField()->panel()->text().contains(QStringLiteral("color: Color(0x80FF0000),")));

    box->hexField()->selectAll();
    QTest::keyClicks(box->hexField(), QStringLiteral("#12"));
    QTest::keyClick(box->hexField(), Qt::Key_Return);
    // A refused entry leaves the last accepted colour in the state, yet the text stays in the
    // field so it can be corrected.
    QCOMPARE(state().color, QRgb(0x80FF0000));
    QVERIFY(box->hint()->text().contains(QStringLiteral("no colour")));
    QCOMPARE(box->hexField()->text(), QStringLiteral("#12"));

    // Six digits mean an opaque colour.
    box->hexField()->selectAll();
    QTest::keyClicks(box->hexField(), QStringLiteral("00FF00"));
    QTest::keyClick(box->hexField(), Qt::Key_Return);
    QCOMPARE(state().color, QRgb(0xFF00FF00));
    QVERIFY(box->hint()->text().isEmpty());
}

// Follows one shadow through the list. The new one gets y offset -12.5, which marks it, so later
// checks can tell it from the original at 0.0 after moving and removing.
void TestContainerStudioScreen::shadowListAddsEditsMovesAndRemoves()
{
    ShadowList* list = values()->shadowList();
    // The list keeps at least one shadow, so with a single one there is nothing to remove.
    QVERIFY(!list->removeButton()->isEnabled());
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    settle();
    QCOMPARE(state().shadowCount(), 2);
    // A new shadow is selected at once, so the controls below work on it without another click.
    QCOMPARE(list->selected(), 1);
    QCOMPARE(list->list()->count(), 2);

    // The shadow controls now edit the second shadow only.
    SliderTile* y = values()->tile(6);
    QCOMPARE(y->slider()->value(), state().shadow(1).offsetY);
    y->numberField()->setText(QStringLiteral("-12.5"));
    QVERIFY(y->numberField()->commit());
    QCOMPARE(state().shadow(1).offsetY, -12.5);
    // The flat offsetY belongs to the first shadow, so it must not move while the second one is
    // edited.
    QCOMPARE(state().offsetY, 0.0);
    values()->shadowColor()->hexField()->setText(QStringLiteral("#FF00FF00"));
    QVERIFY(values()->shadowColor()->commitHex());
    QCOMPARE(state().shadow(1).color, QRgb(0xFF00FF00));
    QCOMPARE(state().shadowColor, ContainerShadow::defaultColor);

    QTest::mouseClick(list->upButton(), Qt::LeftButton);
    settle();
    QCOMPARE(state().offsetY, -12.5);  // now first
    // The selection travels with the moved shadow: it was at index 1 and is now at 0, and the
    // slider still shows -12.5.
    QCOMPARE(list->selected(), 0);
    QCOMPARE(y->slider()->value(), -12.5);

    // Selects the original shadow, now second. Removing it must leave the one with -12.5, which
    // shows that the selected shadow goes and not simply the first.
    list->select(1);
    QCOMPARE(y->slider()->value(), 0.0);
    QTest::mouseClick(list->removeButton(), Qt::LeftButton);
    settle();
    QCOMPARE(state().shadowCount(), 1);
    QCOMPARE(state().offsetY, -12.5);
    QVERIFY(!list->removeButton()->isEnabled());
    QCOMPARE(screen_->codeField()->panel()->text().count(QStringLiteral("BoxShadow(")), 1);
}

// Entries are addressed by position: 5 is Elevation 8, 9 the neumorphic preset and 10 Reset.
// Inserting a preset shifts these numbers.
void TestContainerStudioScreen::presetsAndReset()
{
    const QList<QAction*> entries = screen_->presets()->entries();
    QCOMPARE(entries.size(), 11);
    entries[5]->trigger();  // Elevation 8
    QCOMPARE(entries[5]->text(), QStringLiteral("Elevation 8"));
    settle();
    QCOMPARE(state().shadowCount(), 3);
    // The third shadow of elevation 8 has blur 14, so the three shadows arrived in their order.
    QCOMPARE(state().shadow(2).blurRadius, 14.0);
    QCOMPARE(values()->shadowList()->list()->count(), 3);
    QCOMPARE(screen_->codeField()->panel()->text().count(QStringLiteral("BoxShadow(")), 3);
    // Spread below zero shows in the field and on the slider.
    QCOMPARE(values()->tile(4)->numberField()->text(), QStringLiteral("-3"));

    entries[9]->trigger();  // Neumorphic
    settle();
    QCOMPARE(state().shadowCount(), 2);
    // A preset changes the state from outside the controls, so the colour button has to pick the
    // box colour up from there.
    QCOMPARE(values()->boxColor()->color(), state().color);

    entries[10]->trigger();
    QCOMPARE(entries[10]->text(), QStringLiteral("Reset"));
    settle();
    QCOMPARE(screen_->codeField()->panel()->text(), ContainerCodeField::generataCode(ContainerStudioState{}));
    // The default text has 16 lines from the opening Container( to its closing bracket, followed
    // by six spaces without a newline.
    QCOMPARE(screen_->codeField()->panel()->text().count(QLatin1Char('\n')), 16);
}

// An empty string stands for the first action that the button offers to assistive tools, whichever
// that is. The rows click and space use real input events, and any other text is taken as the name
// of an accessible action.
void TestContainerStudioScreen::presetsOpenByEveryDefaultAction_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("accessible default action") << QString();
    QTest::newRow("accessible show menu") << QAccessibleActionInterface::showMenuAction();
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("Space") << QStringLiteral("space");
}

void TestContainerStudioScreen::presetsOpenByEveryDefaultAction()
{
    QFETCH(QString, how);
    PresetsMenu* presets = screen_->presets();
    // Space goes to the button as a key event, so it gets the focus before the menu is asked for.
    presets->setFocus();
    bool opened = false;
    // The menu runs its own event loop: look at it from there and close it.
    connect(
        presets->menu(), &QMenu::aboutToShow, this,
        [&] {
            // The signal comes before the menu is visible, so the look is put off to the next turn
            // of the event loop. The single-shot connection made here matters as well: the lambda
            // refers to locals of this test and must not run for a later opening.
            QTimer::singleShot(0, presets->menu(), [&, menu = presets->menu()] {
                opened = menu->isVisible();
                menu->close();
            });
        },
        Qt::SingleShotConnection);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(presets, Qt::LeftButton);
    } else if (how == QLatin1String("space")) {
        QTest::keyClick(presets, Qt::Key_Space);
    } else {
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(presets);
        QVERIFY(a11y && a11y->actionInterface());
        const QStringList names = a11y->actionInterface()->actionNames();
        // An empty list would make the first() below invalid, so it is ruled out first.
        QVERIFY2(!names.isEmpty(), "no accessible action");
        const QString action = how.isEmpty() ? names.first() : how;
        QVERIFY2(names.contains(action), qPrintable(names.join(u',')));
        a11y->actionInterface()->doAction(action);
    }
    // Polled and not checked once, because an accessible action may return before the menu has
    // opened.
    QTRY_VERIFY(opened);
    QTRY_VERIFY(!presets->menu()->isVisible());
}

void TestContainerStudioScreen::copyAndFormatted()
{
    ContainerCodeField* code = screen_->codeField();
    // Cleared before each way of copying, so text left by the previous one cannot make a check
    // pass.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(code->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), ContainerCodeField::generataCode(state()));
    QCOMPARE(code->hint()->text(), QStringLiteral("Copied"));

    code->formattedBox()->setChecked(true);
    settle();
    const QString formatted = ContainerCodeTemplate::formatted(ContainerCodeField::generataCode(state())).code;
    // The formatted text starts at column 0 with two-space steps, whereas the plain text begins
    // with eight spaces.
    QVERIFY(formatted.startsWith(QStringLiteral("Container(\n  height: 100.0,")));
    QCOMPARE(code->panel()->text(), formatted);
    // The "Copied" message referred to the other text and disappears when the view changes.
    QVERIFY(code->hint()->text().isEmpty());

    // The shortcut works from any control of the screen.
    QGuiApplication::clipboard()->clear();
    values()->tile(1)->slider()->setFocus();
    // Through the window, as a real key press comes, so that shortcuts are looked up.
    QTest::keyClick(screen_->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Copying takes the text in the view that is shown, so with the box ticked the shortcut yields
    // the formatted one.
    QCOMPARE(QGuiApplication::clipboard()->text(), formatted);

    // Assistive technology presses the button as a click would.
    QGuiApplication::clipboard()->clear();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(code->copyButton());
    QVERIFY(button && button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), formatted);  // the press is animated
}

// Collects the controls that Tab should reach, then walks the focus chain as Tab does and compares
// the two sets. Each stop on the way must also have an accessible name.
void TestContainerStudioScreen::everyControlIsReachableByKeyboardWithAName()
{
    // Switch both sections on so their controls take part.
    values()->borderSection()->toggle()->setChecked(true);
    values()->gradientSection()->toggle()->setChecked(true);
    settle();

    QList<QWidget*> expected;
    // Counts widgets that are shown, enabled and accept Tab. Direct children of scroll areas and
    // widgets in a window of their own, such as a popup, are left out.
    for (QWidget* w : screen_->findChildren<QWidget*>())
        if (w->isVisibleTo(screen_.get()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QAbstractScrollArea*>(w->parentWidget()) && w->window() == screen_.get())
            expected << w;
    // Guards the filter above: if it matched next to nothing, the comparison at the end would pass
    // without testing anything.
    QVERIFY(expected.size() > 30);

    QSet<QWidget*> reached;
    QWidget* first = values()->tile(0)->slider();
    first->setFocus();
    QWidget* current = first;
    // The loop normally ends on returning to the first slider. The limit stops the walk if the
    // chain never leads back there.
    for (int i = 0; i < 400; ++i) {
        reached.insert(current);
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(current);
        QVERIFY(a11y);
        QVERIFY2(!a11y->text(QAccessible::Name).isEmpty(), current->metaObject()->className());
        current = current->nextInFocusChain();
        // Skips what Tab would skip. The chain is a ring that contains the starting slider, which
        // itself passes these conditions, so the search comes to an end.
        while (!(current->focusPolicy() & Qt::TabFocus) || !current->isVisibleTo(screen_.get()) ||
               !current->isEnabled())
            current = current->nextInFocusChain();
        if (current == first) break;
    }
    for (QWidget* w : expected)
        QVERIFY2(reached.contains(w) || qobject_cast<QAbstractScrollArea*>(w),
                 qPrintable(QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->accessibleName())));

    // Number fields report their value.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(values()->tile(0)->numberField());
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Height value"));
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("100"));
}

// Turns the border and the gradient on with the Space key, then adds, moves and removes gradient
// stops through their rows.
void TestContainerStudioScreen::switchesWorkByKeyboard()
{
    QCheckBox* border = values()->borderSection()->toggle();
    border->setFocus();
    QTest::keyClick(border, Qt::Key_Space);
    QVERIFY(state().border.enabled);
    GradientSection* gradient = values()->gradientSection();
    gradient->toggle()->setFocus();
    QTest::keyClick(gradient->toggle(), Qt::Key_Space);
    QVERIFY(state().gradient.enabled);
    settle();
    QCOMPARE(int(gradient->stopRows().size()), 2);
    QVERIFY(!gradient->stopRows()[0].remove->isEnabled());  // two stops at least
    QTest::mouseClick(gradient->addButton(), Qt::LeftButton);
    settle();
    QCOMPARE(int(state().gradient.stops.size()), 3);
    QCOMPARE(int(gradient->stopRows().size()), 3);
    // The added stop is the third row. The rows are fetched again after each settle(), because
    // adding and removing stops changes them.
    gradient->stopRows()[2].position->setText(QStringLiteral("0.25"));
    QVERIFY(gradient->stopRows()[2].position->commit());
    // Removes the first stop, which leaves the old one at 1.0 and the new one at 0.25, in this
    // order.
    QTest::mouseClick(gradient->stopRows()[0].remove, Qt::LeftButton);
    settle();
    QCOMPARE(int(state().gradient.stops.size()), 2);
    // The state keeps the order of entry, so 0.25 stays at index 1, while the generated code below
    // sorts it to the front as [0.25, 1.0].
    QCOMPARE(state().gradient.stops[1].position, 0.25);
    QVERIFY(screen_->codeField()->panel()->text().contains(QStringLiteral("stops: [0.25, 1.0],")));
}

// Switches the border on, records how its controls look, then switches it off and tries to move
// them by several routes. At the end both sections go on, and the recorded look and the stored
// width must be back.
void TestContainerStudioScreen::switchedOffSectionsLookAndActDisabled()
{
    BorderSection* border = values()->borderSection();
    GradientSection* gradient = values()->gradientSection();
    border->toggle()->setChecked(true);
    settle();
    ContinuousSlider* width = border->widthTile()->slider();
    QVERIFY(width->isEnabled());
    const QColor activeLabel = border->widthTile()->label()->palette().color(QPalette::WindowText);
    // Taken while the section is on, as the reference for both later comparisons: different when
    // off, equal when on again.
    const QRgb activeThumb = width->grab().toImage().pixel(width->thumbCentre().toPoint());
    // Width 7 lies away from the end of the track and from the 15 tried later, so an input that
    // slips through would change it.
    border->widthTile()->numberField()->setText(QStringLiteral("7"));
    QVERIFY(border->widthTile()->numberField()->commit());
    border->toggle()->setChecked(false);
    settle();

    // Off: greyed, skipped by Tab, disabled for assistive tools, and nothing moves them; the values stay.
    const QList<QWidget*> off = {width,
                                 border->widthTile()->numberField(),
                                 border->colorButton()->swatch(),
                                 border->colorButton()->hexField(),
                                 gradient->beginBox(),
                                 gradient->endBox(),
                                 gradient->addButton(),
                                 gradient->stopRows()[0].position};
    for (QWidget* w : off) {
        QVERIFY2(!w->isEnabled(), qPrintable(w->accessibleName()));
        // Checked apart from isEnabled(), since assistive tools rely on what the accessible
        // interface reports.
        QVERIFY(QAccessible::queryAccessibleInterface(w)->state().disabled);
    }
    QLabel* label = border->widthTile()->label();
    QVERIFY(!label->isEnabled());
    QVERIFY(label->palette().color(QPalette::Disabled, QPalette::WindowText) != activeLabel);
    // Without at least one label the loop below would pass without checking anything.
    QVERIFY(!gradient->findChildren<QLabel*>().isEmpty());
    for (QLabel* l : gradient->findChildren<QLabel*>()) QVERIFY(!l->isEnabled());
    QVERIFY(width->grab().toImage().pixel(width->thumbCentre().toPoint()) != activeThumb);

    values()->tile(0)->slider()->setFocus();
    QWidget* w = values()->tile(0)->slider();
    // Follows the chain for 200 steps and applies the same conditions as Tab; none of the
    // switched-off controls may turn up among the stops.
    for (int i = 0; i < 200; ++i) {
        w = w->nextInFocusChain();
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen_.get()))
            QVERIFY2(!off.contains(w), qPrintable(w->accessibleName()));
    }
    // Sends the key straight to the slider, though Tab would not get there. The click at the right
    // end of the track and the value set by an assistive tool follow, so three separate routes are
    // tried.
    QTest::keyClick(width, Qt::Key_End);
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(int(width->trackRight()), width->height() / 2));
    QAccessible::queryAccessibleInterface(width)->valueInterface()->setCurrentValue(15.0);
    settle();
    QCOMPARE(state().border.width, 7.0);
    // The slider's own value is checked next to the state, as it could move on screen without
    // storing anything.
    QCOMPARE(width->value(), 7.0);
    QVERIFY(!state().border.enabled);

    border->toggle()->setChecked(true);
    gradient->toggle()->setChecked(true);
    settle();
    for (QWidget* x : off) QVERIFY2(x->isEnabled(), qPrintable(x->accessibleName()));
    QVERIFY(label->isEnabled());
    // The thumb's centre is asked for again, so the comparison holds although the width was set to
    // 7 after the reference pixel was taken.
    QCOMPARE(width->grab().toImage().pixel(width->thumbCentre().toPoint()), activeThumb);
    QCOMPARE(state().border.width, 7.0);
}

// Compares three pictures of the same state: from the preview that went through a long drag, from
// a new preview, and from the old one with caching off. Pieces kept from earlier sizes must not
// show in the result.
void TestContainerStudioScreen::keptPreviewMatchesAFreshOne()
{
    // Material's elevation 12 and one more shadow under a gradient with a border.
    ContainerGradient gradient;
    gradient.enabled = true;
    gradient.stops = {{0xFF2196F3, 0}, {0xFFE91E63, 0.5}, {0xFFFF9800, 1}};
    std::vector<ContainerShadow> shadows = ContainerPresets::elevationShadows(12);
    shadows.push_back({20, 2, 6, 10, 0x40000000});
    setState(ContainerStudioState{}
                 .copyWith({.border = ContainerBorder{true, 3, 0xFF000000}, .gradient = gradient})
                 .withShadows(shadows));
    ContainerVisualiser* preview = screen_->visualiser();

    // Drag Width, the first shadow's X offset and Border Radius through many values, each frame painted, so the
    // preview keeps pieces of many sizes and places.
    for (int tile : {1, 5, 2}) {
        // Tile 1 is the width, 5 the x offset of the selected shadow and 2 the border radius.
        // Together they change the size, the place and the shape of what is drawn.
        ContinuousSlider* slider = values()->tile(tile)->slider();
        const int y = slider->height() / 2;
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(int(slider->trackRight()), y));
        // Moves from the right end to the left in steps of 23 pixels and stops 40 short of the
        // left end, so many different values are passed on the way.
        for (int x = int(slider->trackRight()); x > int(slider->trackLeft()) + 40; x -= 23) {
            QTest::mouseMove(slider, QPoint(x, y));
            // Brings the change to the preview before the immediate repaint. With ordinary updates
            // several moves could merge into one frame, and the sizes in between would never be
            // drawn.
            QCoreApplication::sendPostedEvents();
            preview->repaint();
        }
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(int(slider->trackLeft()) + 40, y));
        settle();
        preview->repaint();
    }
    // Has to be taken before caching is switched off, since both pictures come from the same
    // widget.
    const QImage kept = preview->grab().toImage();
    ContainerVisualiser fresh;
    // Same size as the dragged preview, so both lay the box out alike and the pictures can be
    // compared pixel by pixel.
    fresh.resize(preview->size());
    const QImage freshImage = fresh.grab().toImage();
    preview->setCaching(false);
    const QImage uncached = preview->grab().toImage();

    // Returns the largest channel difference over all pixels, alpha included. It walks the size of
    // the first picture, so the second must be at least as large; the size check below runs before
    // the first call.
    const auto worst = [](const QImage& a, const QImage& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            }
        return most;
    };
    QCOMPARE(kept.size(), freshImage.size());
    QVERIFY(kept != QImage());
    // A preview that never saw the drag draws the same; one that blurs everything whole from scratch nearly so.
    const int fromFresh = worst(kept, freshImage), fromWhole = worst(kept, uncached);
    // One level of difference allows for rounding only. The comparison with uncached drawing gets
    // 4, as the blur is computed in another way there.
    QVERIFY2(fromFresh <= 1, qPrintable(QString::number(fromFresh)));
    QVERIFY2(fromWhole <= 4, qPrintable(QString::number(fromWhole)));
}

QTEST_MAIN(TestContainerStudioScreen)
#include "test_container_studio_screen.moc"
