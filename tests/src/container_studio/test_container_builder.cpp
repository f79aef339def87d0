/*
 * Works the whole screen with mouse, keyboard, assistive technology and direct writes, and checks
 * that the sliders, the preview and the code text agree with one shared record. That record lives
 * in containerStateProvider: a slider writes it at once, while the preview follows through posted
 * events and then an animation. Tests therefore send the posted events before they look at a
 * running animation, and wait for its end before they compare final geometry. Because the record
 * lies outside the screen, a test can destroy the screen, build another and expect the values to
 * be there.
 */
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/container_studio_provider.h"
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
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVariantAnimation>

#include <memory>

class TestContainerBuilder final : public ContainerStudioTestFixture {
    Q_OBJECT

private slots:
    void firstShowingMatchesTheInitialRecord();
    void layoutHasTwoEqualColumns();
    void dragWritesOnlyItsFieldOnEveryMovement_data();
    void dragWritesOnlyItsFieldOnEveryMovement();
    void dragPastAnEndGivesTheEndItself();
    void keyboardMovesTheSlider();
    void slidersAreAccessible();
    void valuesSurviveLeavingTheTool();
    void previewEndsAtTheRecord();
    void previewFitsTheBoxIntoASmallArea();
    void changeDuringAnAnimationStartsFromWhatIsDrawn();
    void darkModeRecoloursAndKeepsValues();
    void controlsTakeTheTheme();

private:
    void initTest() override { makeScreen(); }
    void cleanupTest() override { screen_.reset(); }
    // The default size matters to the layout test, where two columns share 1000 pixels less three
    // gaps of 20, leaving 470 each.
    void makeScreen(QSize size = {1000, 700});
    const ContainerStudioState& state() { return cells().read(containerStateProvider); }
    ContinuousSlider* slider(int i) const { return screen_->valueInput()->tile(i)->slider(); }
    // Writes the record without going through a slider. It replaces the whole record, so callers
    // start from state().copyWith(...) to keep the fields they don't mean to change.
    void setState(const ContainerStudioState& s)
    {
        cells().update(containerStateProvider, [s](const ContainerStudioState&) { return s; });
    }
    // The posted events go first because a change may still be queued. The preview would then not
    // be animating yet, and the wait would end before the animation had begun. On a timeout
    // QTRY_VERIFY leaves this helper only, and the calling test runs on with a failure recorded.
    void waitForPreview()
    {
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(!screen_->visualiser()->isAnimating());
    }

    std::unique_ptr<ContainerBuilder> screen_;
};

namespace {

// Maps a tile's index to its field, so loops can treat the seven values alike. The order must
// match that of the tiles: 3 is the blur radius here and in slider(3). The index is not checked
// and must lie between 0 and 6.
double field(const ContainerStudioState& s, int i)
{
    const double ContainerStudioState::*members[] = {
        &ContainerStudioState::height,     &ContainerStudioState::width,        &ContainerStudioState::borderRadius,
        &ContainerStudioState::blurRadius, &ContainerStudioState::spreadRadius, &ContainerStudioState::offsetX,
        &ContainerStudioState::offsetY};
    return s.*members[i];
}

// The tolerance is absolute, which also works for coordinates at or near zero. It absorbs the
// last-digit differences that arise when the same position is computed in another order of
// operations.
void compareGeometry(const QRectF& actual, const QRectF& expected)
{
    QVERIFY2(std::abs(actual.x() - expected.x()) < 1e-9 && std::abs(actual.y() - expected.y()) < 1e-9 &&
                 std::abs(actual.width() - expected.width()) < 1e-9 &&
                 std::abs(actual.height() - expected.height()) < 1e-9,
             qPrintable(QStringLiteral("(%1,%2 %3x%4) vs (%5,%6 %7x%8)")
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(actual.width())
                            .arg(actual.height())
                            .arg(expected.x())
                            .arg(expected.y())
                            .arg(expected.width())
                            .arg(expected.height())));
}

}  // namespace

void TestContainerBuilder::makeScreen(QSize size)
{
    // Assigning to the pointer builds the new screen before it destroys the old one. Tests that
    // replace a screen therefore reset screen_ first, so that two of them never listen to the
    // record together.
    screen_ = std::make_unique<ContainerBuilder>();
    screen_->resize(size);
    screen_->show();
    // Sizes and positions of the child widgets are dependable once the window has been exposed and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
}

void TestContainerBuilder::firstShowingMatchesTheInitialRecord()
{
    // In tile order: height, width, corner radius, blur, spread, x offset, y offset. The box below
    // is therefore 200 wide and 100 high.
    const double expected[] = {100, 200, 20, 0, 0, 0, 0};
    for (int i = 0; i < ValueInput::tileCount; ++i) QCOMPARE(slider(i)->value(), expected[i]);

    ContainerVisualiser* preview = screen_->visualiser();
    QVERIFY(!preview->isAnimating());  // the first showing is not animated
    const QRectF box = preview->boxRect();
    QCOMPARE(box.size(), QSizeF(200, 100));
    QCOMPARE(box.center(), QRectF(preview->rect()).center());
    QCOMPARE(preview->shadowRect(), box);  // lies exactly under the box

    QCOMPARE(screen_->codeField()->panel()->text(), ContainerCodeField::generataCode(ContainerStudioState{}));
    QVERIFY(screen_->codeField()->panel()->config().readOnly);
}

void TestContainerBuilder::layoutHasTwoEqualColumns()
{
    QCOMPARE(screen_->title()->text(), QStringLiteral("Container Studio"));
    QCOMPARE(screen_->title()->font().pixelSize(), 20);
    const auto& headings = screen_->subHeadings();
    QCOMPARE(headings[0]->text(), QStringLiteral("Preview"));
    QCOMPARE(headings[1]->text(), QStringLiteral("Values"));
    QCOMPARE(headings[2]->text(), QStringLiteral("Code"));

    const auto geometryIn = [this](QWidget* w) { return QRect(w->mapTo(screen_.get(), QPoint()), w->size()); };
    const QRect preview = geometryIn(screen_->visualiser());
    const QRect values = geometryIn(screen_->valueInput());
    const QRect code = geometryIn(screen_->codeField());
    QCOMPARE(preview.left(), 20);
    // QRect::right() is the last pixel inside, left + width - 1. With a margin of 20 in a screen
    // 1000 wide that is 979, hence 21 and not 20. The same holds for the bottom edges below.
    QCOMPARE(code.right(), screen_->width() - 21);
    QCOMPARE(code.left() - preview.right() - 1, 20);
    // An odd remainder cannot be split evenly, so one column may be a pixel wider than the other.
    QVERIFY(std::abs(preview.width() - code.width()) <= 1);
    QCOMPARE(values.width(), preview.width());
    QVERIFY(std::abs(preview.height() - values.height()) <= 1);
    QCOMPARE(values.bottom(), screen_->height() - 21);
    QCOMPARE(code.bottom(), screen_->height() - 21);
    QCOMPARE(geometryIn(headings[1]).top() - preview.bottom() - 1, 10);

    // The same tint lies behind the preview and behind the list of sliders, and not on the page around them.
    const QImage shot = screen_->grab().toImage();
    // Sampled two pixels inside the corner, away from the border and the contents, while (5, 5)
    // further down lies in the page's margin of 20. The image is indexed with widget coordinates,
    // which match its pixels at a device pixel ratio of 1.
    const QRgb previewTint = shot.pixel(preview.topLeft() + QPoint(2, 2));
    QCOMPARE(shot.pixel(values.topLeft() + QPoint(2, 2)), previewTint);
    QVERIFY(shot.pixel(QPoint(5, 5)) != previewTint);
}

void TestContainerBuilder::dragWritesOnlyItsFieldOnEveryMovement_data()
{
    QTest::addColumn<int>("index");
    // The row names double as the expected label texts, since the test compares each tile's label
    // with its data tag. Renaming a row changes what is tested.
    QTest::newRow("Height") << 0;
    QTest::newRow("Width") << 1;
    QTest::newRow("Border Radius") << 2;
    QTest::newRow("Shadow Blur Radius") << 3;
    QTest::newRow("Shadow Spread Radius") << 4;
    QTest::newRow("Shadow X Offset") << 5;
    QTest::newRow("Shadow Y Offset") << 6;
}

void TestContainerBuilder::dragWritesOnlyItsFieldOnEveryMovement()
{
    QFETCH(int, index);
    ContinuousSlider* s = slider(index);
    QCOMPARE(screen_->valueInput()->tile(index)->label()->text(), QString::fromLatin1(QTest::currentDataTag()));
    // A copy, taken before the first write, to compare the untouched fields with.
    const ContainerStudioState before = state();
    const int y = s->height() / 2;

    int writes = 0;
    auto sub = cells().cell(containerStateProvider).subscribe([&](const ContainerStudioState&) { ++writes; });
    // Neighbouring positions such as 60 and 61 show that a single pixel of movement is enough, and
    // the last step goes back to the left, from 130 to 129.
    const int xs[] = {60, 61, 75, 97, 130, 129};
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(xs[0], y));
    for (int step = 0; step < 6; ++step) {
        if (step > 0) QTest::mouseMove(s, QPoint(xs[step], y));
        // The press itself already writes once, so step 0 expects one write. No events are
        // processed in between, which means the slider must write within the mouse event itself.
        QCOMPARE(writes, step + 1);  // every movement, not only the end of the drag
        const double expected = s->valueAt(xs[step]);
        QCOMPARE(field(state(), index), expected);  // unrounded
        // Keeps the comparison above meaningful: if the expected values were whole numbers, a
        // slider that rounds would pass too. Position 60 is exempt and may fall on a whole number.
        QVERIFY(expected != std::round(expected) || xs[step] == 60);
        for (int other = 0; other < ValueInput::tileCount; ++other)
            if (other != index) QCOMPARE(field(state(), other), field(before, other));
    }
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(xs[5], y));

    waitForPreview();
    // After the release the slider must still show the unrounded value it wrote. The code text is
    // checked against the same record, though it prints rounded numbers.
    QCOMPARE(s->value(), field(state(), index));
    QCOMPARE(screen_->codeField()->panel()->text(), ContainerCodeField::generataCode(state()));
}

void TestContainerBuilder::dragPastAnEndGivesTheEndItself()
{
    ContinuousSlider* offsetX = slider(5);
    const int y = offsetX->height() / 2;
    // The press lands on the thumb, so the drag starts at the current value of 0. The pointer then
    // goes 40 pixels beyond the left end of the widget, where the value has to stop at the range's
    // limit.
    QTest::mousePress(offsetX, Qt::LeftButton, {}, offsetX->thumbCentre().toPoint());
    QTest::mouseMove(offsetX, QPoint(-40, y));
    QTest::mouseRelease(offsetX, Qt::LeftButton, {}, QPoint(-40, y));
    QCOMPARE(state().offsetX, -50.0);

    waitForPreview();
    ContainerVisualiser* preview = screen_->visualiser();
    // Blur and spread are still 0, so the shadow is the box itself shifted by the offset, and the
    // left edges differ by exactly 50.
    QCOMPARE(preview->shadowRect().left(), preview->boxRect().left() - 50);
    QVERIFY(screen_->codeField()->panel()->text().contains(QStringLiteral("offset: Offset(-50.0, 0.0),")));

    ContinuousSlider* height = slider(0);
    // Here the press itself is already beyond the right end, with no drag leading there. It has to
    // be limited in the same way.
    QTest::mousePress(height, Qt::LeftButton, {}, QPoint(height->width() + 30, y));
    QTest::mouseRelease(height, Qt::LeftButton, {}, QPoint(height->width() + 30, y));
    QCOMPARE(state().height, 200.0);
}

void TestContainerBuilder::keyboardMovesTheSlider()
{
    ContinuousSlider* width = slider(1);  // 20 to 200, at 200
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Left);
    // An arrow key moves by a hundredth of the range, 180 / 100 = 1.8, and a page key by a tenth,
    // 18. The steps follow the range and not whole numbers.
    QCOMPARE(state().width, 200 - 1.8);
    QTest::keyClick(width, Qt::Key_PageDown);
    QCOMPARE(state().width, 200 - 1.8 - 18);
    QTest::keyClick(width, Qt::Key_Home);
    QCOMPARE(state().width, 20.0);
    QTest::keyClick(width, Qt::Key_Down);  // already at the minimum: nothing to write
    QCOMPARE(state().width, 20.0);
    QTest::keyClick(width, Qt::Key_Up);
    // From the minimum, 20 + 1.8. The earlier press of Down must not have left anything hidden
    // below 20, or this step would end lower.
    QCOMPARE(state().width, 21.8);
    QTest::keyClick(width, Qt::Key_End);
    QCOMPARE(state().width, 200.0);
    QCOMPARE(state().height, 100.0);
}

void TestContainerBuilder::slidersAreAccessible()
{
    ContinuousSlider* radius = slider(2);
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(radius);
    QVERIFY(a11y);
    QCOMPARE(a11y->role(), QAccessible::Slider);
    QCOMPARE(a11y->text(QAccessible::Name), QStringLiteral("Border Radius"));
    QAccessibleValueInterface* value = a11y->valueInterface();
    // Assistive technology reads and sets the number through this interface. The role and name
    // alone would let it announce the slider but not move it.
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), 20.0);
    QCOMPARE(value->minimumValue().toDouble(), 0.0);
    QCOMPARE(value->maximumValue().toDouble(), 100.0);
    value->setCurrentValue(42.5);  // assistive technology moves it like the user does
    QCOMPARE(state().borderRadius, 42.5);
    QCOMPARE(a11y->text(QAccessible::Value), QStringLiteral("42.5"));
}

void TestContainerBuilder::valuesSurviveLeavingTheTool()
{
    ContinuousSlider* blur = slider(3);
    const int y = blur->height() / 2;
    QTest::mousePress(blur, Qt::LeftButton, {}, QPoint(83, y));
    QTest::mouseMove(blur, QPoint(91, y));
    QTest::mouseRelease(blur, Qt::LeftButton, {}, QPoint(91, y));
    // Both numbers print differently from what they are: 57.3 as 58.0 and -0.4 as -0.0. That tells
    // a record that kept its exact values from one restored out of the text.
    setState(state().copyWith({.height = 57.3, .offsetY = -0.4}));
    const ContainerStudioState kept = state();
    // Lets the old screen deal with the change before it is destroyed.
    QCoreApplication::processEvents();

    screen_.reset();
    makeScreen();
    // The sliders of the new screen take the exact values from the record, 57.3 and not 58. The
    // preview must show them without an animation, as on its first showing.
    for (int i = 0; i < ValueInput::tileCount; ++i) QCOMPARE(slider(i)->value(), field(kept, i));
    QVERIFY(!screen_->visualiser()->isAnimating());
    QCOMPARE(screen_->visualiser()->drawn().height, 57.3);
    const QString code = screen_->codeField()->panel()->text();
    QCOMPARE(code, ContainerCodeField::generataCode(kept));
    QVERIFY(code.contains(QStringLiteral("height: 58.0,")));
    QVERIFY(code.contains(QStringLiteral(", -0.0),")));
}

void TestContainerBuilder::previewEndsAtTheRecord()
{
    // The fields in order: height, width, corner radius, blur, spread, x offset, y offset. Each
    // differs from its initial value, so each has to be animated.
    ContainerStudioState target{57.3, 123.45, 33.3, 12.5, 7.25, -12.75, 30.5};
    QElapsedTimer clock;
    // Started before the change, so the measured time covers the whole animation. The 10 ms
    // allowed below make room for timers that fire slightly early.
    clock.start();
    setState(target);
    QCoreApplication::sendPostedEvents();
    ContainerVisualiser* preview = screen_->visualiser();
    QVERIFY(preview->isAnimating());
    // The width shrinks from 200, so a value above 123.45 means the animation has not reached its
    // end yet.
    QVERIFY(preview->drawn().width > 123.45);  // not shown at once
    waitForPreview();
    QVERIFY(clock.elapsed() >= ContainerVisualiser::animationMs - 10);

    const ContainerStudioState& drawn = preview->drawn();
    for (int i = 0; i < ValueInput::tileCount; ++i) QCOMPARE(field(drawn, i), field(target, i));
    const QRectF area(preview->rect());
    const QRectF box((area.width() - 123.45) / 2, (area.height() - 57.3) / 2, 123.45, 57.3);
    compareGeometry(preview->boxRect(), box);
    // The shadow is the box moved by the offset and then grown by the spread on each side: 123.45
    // + 2 × 7.25 = 137.95 wide. The blur radius of 12.5 does not enter this rectangle.
    compareGeometry(preview->shadowRect(), box.translated(-12.75, 30.5).adjusted(-7.25, -7.25, 7.25, 7.25));
}

void TestContainerBuilder::previewFitsTheBoxIntoASmallArea()
{
    screen_.reset();
    makeScreen({700, 420});
    ContainerVisualiser* preview = screen_->visualiser();
    // Guards the premise of the test: were the preview 200 or more high, the box would fit and
    // nothing below would be tested.
    QVERIFY(preview->height() < 200);
    setState(state().copyWith({.height = 200, .spreadRadius = 10}));
    waitForPreview();
    QCOMPARE(preview->drawn().height, 200.0);
    const QRectF box = preview->boxRect();
    QCOMPARE(box.top(), 0.0);
    // Height alone is cut down to the space there is. The width stays at 200, so the box is not
    // scaled in proportion, and drawn() keeps the full height from the record. The shadow grows
    // from the fitted box, not from the unfitted one.
    QCOMPARE(box.height(), double(preview->height()));
    QCOMPARE(box.width(), 200.0);
    QCOMPARE(preview->shadowRect(), box.adjusted(-10, -10, 10, 10));
}

void TestContainerBuilder::changeDuringAnAnimationStartsFromWhatIsDrawn()
{
    // The animation's clock is set by hand, so the pace is checked exactly and not at the mercy of a busy machine.
    ContainerVisualiser* preview = screen_->visualiser();
    // The animation is found as a child object of the preview, so it must stay a QVariantAnimation
    // owned by it.
    auto* animation = preview->findChild<QVariantAnimation*>();
    QVERIFY(animation);
    setState(state().copyWith({.width = 20, .borderRadius = 0}));
    QCoreApplication::sendPostedEvents();
    QVERIFY(preview->isAnimating());
    animation->setCurrentTime(50);  // a quarter of the way, at an even pace
    // A quarter of the way from 200 to 20 is 200 - 180 / 4 = 155, and from 20 to 0 the radius has
    // reached 15. An easing curve other than a linear one would give other numbers.
    QCOMPARE(preview->drawn().width, 155.0);
    QCOMPARE(preview->drawn().borderRadius, 15.0);

    // The record already holds width 20 and radius 0, though the preview shows 155 and 15. This
    // copy therefore aims at width 180 and still at radius 0.
    setState(state().copyWith({.width = 180}));
    QCoreApplication::sendPostedEvents();
    // The new animation starts where the old one had got to, not at either end.
    QVERIFY(preview->isAnimating());
    QCOMPARE(preview->drawn().width, 155.0);
    QCOMPARE(preview->drawn().borderRadius, 15.0);
    animation->setCurrentTime(100);
    // Halfway between 155 and 180 is 167.5. Had the new animation started from the record's old
    // width of 20, this would be 100.
    QCOMPARE(preview->drawn().width, 155.0 + (180.0 - 155.0) / 2);
    // The corner radius of the first change goes on to its own end within the new animation.
    QCOMPARE(preview->drawn().borderRadius, 7.5);

    waitForPreview();
    QCOMPARE(preview->drawn().width, 180.0);
    QCOMPARE(preview->drawn().borderRadius, 0.0);
}

void TestContainerBuilder::darkModeRecoloursAndKeepsValues()
{
    setState(state().copyWith({.spreadRadius = 13.5}));
    waitForPreview();
    code_panel::CodePanel* panel = screen_->codeField()->panel();
    QVERIFY(panel->isDarkMode());
    const QLabel* label = screen_->valueInput()->tile(0)->label();
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));

    setDark(false);
    // The theme reaches the widgets through the event loop, so the colours below are read after
    // the panel has switched.
    QTRY_VERIFY(!panel->isDarkMode());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x21, 0x21, 0x21));
    QCOMPARE(screen_->title()->palette().color(QPalette::WindowText), QColor(0x21, 0x21, 0x21));
    QCOMPARE(screen_->subHeadings()[2]->palette().color(QPalette::WindowText), QColor(0x21, 0x21, 0x21));
    QCOMPARE(state().spreadRadius, 13.5);
    QCOMPARE(slider(4)->value(), 13.5);
    // A change of theme leaves the record alone and must not start an animation of the preview.
    QVERIFY(!screen_->visualiser()->isAnimating());
    QCOMPARE(panel->text(), ContainerCodeField::generataCode(state()));
}

// Fields, buttons, the list, the check box and the combo box are drawn in the page's shade in both themes, also a
// gradient stop row made after the theme was set; the labels keep their own colours meanwhile.
void TestContainerBuilder::controlsTakeTheTheme()
{
    ContainerGradient gradient;
    gradient.enabled = true;
    gradient.stops = {{0xFF2196F3, 0}, {0xFFE91E63, 0.5}, {0xFFFF9800, 1}};
    setState(state().copyWith({.gradient = gradient}));
    waitForPreview();
    ValueInput* values = screen_->valueInput();
    // The stop rows are built in answer to the new record, possibly later than the write. They
    // must exist before the list below takes pointers into them.
    QTRY_COMPARE(int(values->gradientSection()->stopRows().size()), 3);
    // A reference into the section's own list, so nothing in the rest of the test may change the
    // gradient's stops while it is in use.
    const GradientSection::StopRow& lastStop = values->gradientSection()->stopRows().back();
    const QList<QPair<const char*, QWidget*>> controls{
        {"number field", values->tile(0)->numberField()},
        {"hex field", values->boxColor()->hexField()},
        {"shadow list", values->shadowList()->list()},
        {"add shadow", values->shadowList()->addButton()},
        {"gradient begin", values->gradientSection()->beginBox()},
        {"late stop's position", lastStop.position},
        {"late stop's remove", lastStop.remove},
        {"Presets", screen_->presets()},
        {"Copy", screen_->codeField()->copyButton()},
        {"Formatted", screen_->codeField()->formattedBox()},
    };
    for (const bool dark : {true, false}) {
        setDark(dark);
        QTRY_COMPARE(screen_->codeField()->panel()->isDarkMode(), dark);
        // The page behind the screen, as the window paints it.
        QPalette page = screen_->palette();
        // A grabbed widget does not include what the window paints behind it. The screen is given
        // the page's colour and fills itself with it, so that see-through controls are measured
        // against the right background.
        page.setColor(QPalette::Window, AppTheme::forMode(dark).pageBackground);
        screen_->setPalette(page);
        screen_->setAutoFillBackground(true);
        for (const auto& [name, control] : controls) {
            // Controls further down the list may be scrolled out of view, where their visible
            // region would be empty. The events that follow let the scrolling and painting settle
            // before the grab.
            values->scrollArea()->ensureWidgetVisible(control);
            QCoreApplication::processEvents();
            const QImage shot = screen_->grab().toImage();
            // The lower third of what shows of the control: its background, clear of a selected row on top.
            const QRect visible = control->visibleRegion().boundingRect();
            // Of a visible part 30 pixels high this keeps the last 10. The intersection keeps the
            // reads within the grabbed image.
            const QRect area = QRect(control->mapTo(screen_.get(), visible.topLeft()), visible.size())
                                   .adjusted(0, visible.height() * 2 / 3, 0, 0)
                                   .intersected(shot.rect());
            QVERIFY2(!area.isEmpty(), name);
            double sum = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) sum += QColor(shot.pixel(x, y)).lightness();
            // The loops include the last row and column, since bottom() and right() are inside the
            // rectangle, so they visit exactly width × height pixels.
            const double mean = sum / (area.width() * area.height());
            // Lightness runs from 0 to 255. Text and borders pull the mean towards the middle, so
            // the limits leave a gap between 110 and 150 in which a control passes in neither
            // theme.
            QVERIFY2(dark ? mean < 110 : mean > 150, qPrintable(QStringLiteral("%1 in the %2 theme: mean lightness %3")
                                                                    .arg(QLatin1String(name), dark ? "dark" : "light")
                                                                    .arg(mean)));
        }
        QCOMPARE(values->tile(0)->label()->palette().color(QPalette::WindowText), AppTheme::labelColor(dark));
    }
}

QTEST_MAIN(TestContainerBuilder)
#include "test_container_builder.moc"
