/*
 * Shows a progress indicator in real windows, lets real time pass, and checks its frame counter,
 * its paints and its pictures. The first two tests need a platform on which a window gets exposed,
 * since the indicator is expected to turn while visible. An event filter counts the paints, so
 * that steps taken and pictures drawn can be held against each other. The last test needs no
 * window: it calls the static frameImage directly, the same function that supplies the reference
 * picture for the second test.
 */
#include "src/widgets/circular_progress.h"
#include "tests/support/paint_counter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <cstdlib>

// The loading indicator turns while it is shown, paints only the frames it steps to, and stops when hidden.
class TestCircularProgress final : public QObject {
    Q_OBJECT

private slots:
    void turnsWhileShownAndStopsWhenHidden_data();
    void turnsWhileShownAndStopsWhenHidden();
    void paintsTheFrameItIsAt();
    void framesFollowTheTurn();
};

namespace {

const CircularProgress::Look look{.box = 36, .stroke = 4, .inset = 3, .scale = 1.0, .color = QColor(0x21, 0x96, 0xF3)};

// Counts pixels whose alpha is above zero. That tells the arc from its surroundings on a
// transparent image; on one filled with white it would count the whole area.
int inked(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

}  // namespace

void TestCircularProgress::turnsWhileShownAndStopsWhenHidden_data()
{
    QTest::addColumn<bool>("hideWindow");
    QTest::newRow("indicator hidden") << false;
    // Hiding the parent hides the spinner without a call to its own hide(), so stopping must not
    // depend on that call.
    QTest::newRow("its window hidden") << true;
}

void TestCircularProgress::turnsWhileShownAndStopsWhenHidden()
{
    QFETCH(bool, hideWindow);
    QWidget window;
    window.resize(100, 100);
    // The window owns the spinner as its child. The counter is declared later and so destroyed
    // first, and Qt drops a destroyed event filter by itself.
    auto* spinner = new CircularProgress(look, &window);
    PaintCounter counter;
    spinner->installEventFilter(&counter);
    QVERIFY(!spinner->isSpinning());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(spinner->isSpinning());
    QSet<int> framesSeen;
    QElapsedTimer clock;
    clock.start();
    // Polling may skip a frame, so distinct frames are collected rather than consecutive ones; the
    // 5 s limit ends the loop if the indicator stands still.
    while (framesSeen.size() < 8 && clock.elapsed() < 5000) {
        QTest::qWait(10);
        framesSeen.insert(spinner->frame());
    }
    // Read before any further events run, so it covers the same span as the paint count.
    const qint64 elapsed = clock.elapsed();
    // It steps through the turn, painting each frame it steps to and no more often than the steady rate allows.
    QVERIFY2(framesSeen.size() >= 8, qPrintable(QString::number(framesSeen.size())));
    // Eight distinct frames have at least seven steps between them.
    QVERIFY(counter.paints >= 7);
    // The extra 3 leaves room for paints counted before the clock started, such as the one on
    // exposure.
    QVERIFY2(counter.paints <= elapsed * CircularProgress::framesPerTurn / CircularProgress::periodMs + 3,
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter.paints).arg(elapsed)));

    if (hideWindow)
        window.hide();
    else
        spinner->hide();
    // Checked with no event loop run in between, so the stop has to happen within the hide itself.
    QVERIFY(!spinner->isSpinning());
    const int stoppedAt = spinner->frame();
    const int paints = counter.paints;
    QTest::qWait(150);
    QCOMPARE(spinner->frame(), stoppedAt);
    QCOMPARE(counter.paints, paints);

    // Shown again, it turns again from the start of the turn.
    if (hideWindow)
        window.show();
    else
        spinner->show();
    QVERIFY(spinner->isSpinning());
    QTRY_VERIFY(spinner->frame() > 0);
}

void TestCircularProgress::paintsTheFrameItIsAt()
{
    QWidget window;
    window.resize(100, 100);
    auto* spinner = new CircularProgress(look, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waiting for a later frame catches an indicator that would paint the first frame whatever its
    // counter says.
    QTRY_VERIFY(spinner->frame() >= 5);
    // Stops the turn, so the frame number read next still holds when the widget is rendered.
    window.hide();
    const int frame = spinner->frame();

    QImage painted(spinner->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::white);
    // Leaving out DrawWindowBackground keeps the white fill under the arc, as in the expected
    // image.
    spinner->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage expected(spinner->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is finished before it is
    // compared.
    QPainter(&expected).drawImage(0, 0, CircularProgress::frameImage(look, frame, 1.0));
    QCOMPARE(painted, expected);
    // Rules out a match between two blank pictures.
    QVERIFY(inked(CircularProgress::frameImage(look, frame, 1.0)) > 0);
}

void TestCircularProgress::framesFollowTheTurn()
{
    // Each frame shows the arc moved on from the one before, all round the turn; a denser screen gets a sharper
    // frame of the same picture.
    QImage previous = CircularProgress::frameImage(look, CircularProgress::framesPerTurn - 1, 1.0);
    // The comparison starts from the last frame, so the step that wraps round to frame 0 is
    // checked too.
    for (int i = 0; i < CircularProgress::framesPerTurn; ++i) {
        const QImage frame = CircularProgress::frameImage(look, i, 1.0);
        QCOMPARE(frame.size(), QSize(36, 36));
        QVERIFY(inked(frame) > 0);
        QVERIFY2(frame != previous, qPrintable(QString::number(i)));
        previous = frame;
    }

    const QImage sharp = CircularProgress::frameImage(look, 10, 2.0);
    QCOMPARE(sharp.size(), QSize(72, 72));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    const QImage reduced = sharp.scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage plain = CircularProgress::frameImage(look, 10, 1.0);
    // Counts pixels whose alpha differs by more than 96 of 255. Smoothing makes edges differ a
    // little, so up to 19 of the 1296 pixels may do so.
    int far = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) far += std::abs(qAlpha(reduced.pixel(x, y)) - qAlpha(plain.pixel(x, y))) > 96;
    QVERIFY2(far < 20, qPrintable(QString::number(far)));
}

QTEST_MAIN(TestCircularProgress)
#include "test_circular_progress.moc"
