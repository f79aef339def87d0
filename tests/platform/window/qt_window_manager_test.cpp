#include "platform/window/qt_window_manager.h"

#include <QTest>
#include <QWidget>

// The window's type stays what it is asked to be, and the native window made before it is shown is the one shown.
class QtWindowManagerTest final : public QObject {
    Q_OBJECT

private slots:
    void taskbarEntryKeepsTheWindowAndItsType_data();
    void taskbarEntryKeepsTheWindowAndItsType();
};

void QtWindowManagerTest::taskbarEntryKeepsTheWindowAndItsType_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("before it is shown") << false;
    QTest::newRow("while it is shown") << true;
}

void QtWindowManagerTest::taskbarEntryKeepsTheWindowAndItsType()
{
    QFETCH(bool, shown);
    QWidget widget;
    window::QtWindowManager manager(&widget);
    manager.initialise();
    manager.waitUntilReadyToShow();
    if (shown) {
        manager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    const WId made = widget.winId();

    // A window that has a taskbar entry keeps it: nothing changes, the native window included.
    manager.setSkipTaskbar(false);
    QCOMPARE(widget.windowType(), Qt::Window);
    QVERIFY(widget.testAttribute(Qt::WA_WState_Created));
    QCOMPARE(widget.winId(), made);
    QCOMPARE(widget.isVisible(), shown);

    manager.setSkipTaskbar(true);
    QCOMPARE(widget.windowType(), Qt::Tool);
    QCOMPARE(widget.isVisible(), shown);

    // And back: a plain window again, not a child widget without a type.
    manager.setSkipTaskbar(false);
    QCOMPARE(widget.windowType(), Qt::Window);
    QVERIFY(widget.isWindow());
    QCOMPARE(widget.isVisible(), shown);
}

QTEST_MAIN(QtWindowManagerTest)
#include "qt_window_manager_test.moc"
