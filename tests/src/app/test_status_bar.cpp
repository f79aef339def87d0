/*
 * Checks the status bar at two levels. The controller is tested by itself for the message and
 * status it keeps after a report and for how often it tells a listener. The real bar is then
 * shown, and reports go to the shared controller taken from the fixture's cells, so a change
 * travels from controller to bar with no direct call between them. The bar's labels follow later,
 * so those checks wait, while the controller's own state is compared at once.
 */
#include "platform/cells/container.h"
#include "src/app/common_providers.h"
#include "src/app/status_bar/status_bar.h"
#include "src/app/status_bar/status_bar_controller.h"
#include "src/app/status_bar/status_bar_loader.h"
#include "src/widgets/material_icon.h"
#include "tests/src/app/app_test_fixture.h"

#include <QLabel>
#include <QTest>

// QTest keeps table cells as QMetaType values, so both column types are declared to it.
Q_DECLARE_METATYPE(ToolStatus)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestStatusBar final : public AppTestFixture {
    Q_OBJECT

private slots:
    void updateState_data();
    void updateState();
    void everyReportNotifies();
    void barShowsTheLastReport();
};

void TestStatusBar::updateState_data()
{
    QTest::addColumn<ToolStatus>("status");
    QTest::addColumn<std::optional<QString>>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ok drops a given message") << ToolStatus::ok << std::optional<QString>("ignored") << "OK";
    QTest::newRow("ok without message") << ToolStatus::ok << std::optional<QString>() << "OK";
    QTest::newRow("loading drops a given message") << ToolStatus::loading << std::optional<QString>("x") << "loading";
    QTest::newRow("error with message") << ToolStatus::error << std::optional<QString>("Error requesting http://x")
                                        << "Error requesting http://x";
    QTest::newRow("error without message") << ToolStatus::error << std::optional<QString>() << "Something went wrong";
    // An empty string is still a given message: the fallback text is for a missing optional, not
    // for empty text.
    QTest::newRow("error with an empty message keeps it") << ToolStatus::error << std::optional<QString>("") << "";
}

void TestStatusBar::updateState()
{
    QFETCH(ToolStatus, status);
    QFETCH(std::optional<QString>, message);
    QFETCH(QString, shown);
    StatusBarController controller;
    // A fresh controller already reads OK, before any report.
    QCOMPARE(controller.state().message, QString("OK"));
    QCOMPARE(controller.state().status, ToolStatus::ok);
    controller.updateState(status, message);
    QCOMPARE(controller.state().message, shown);
    QCOMPARE(controller.state().status, status);
}

void TestStatusBar::everyReportNotifies()
{
    StatusBarController controller;
    int told = 0;
    // The count of 2 after two equal reports shows that repeats are not dropped and that
    // subscribing does not itself call the listener, which would give 3.
    auto sub = controller.subscribe([&](const StatusBarState&) { ++told; });
    controller.updateState(ToolStatus::ok);
    controller.updateState(ToolStatus::ok);
    QCOMPARE(told, 2);
}

void TestStatusBar::barShowsTheLastReport()
{
    StatusBar bar;
    bar.resize(600, 25);
    bar.show();
    QCOMPARE(bar.height(), 25);
    QCOMPARE(bar.messageLabel()->text(), QString("OK"));
    QVERIFY(bar.errorIcon()->isHidden() && bar.loader()->isHidden());
    // With no icon the text starts 15 from the left edge.
    QCOMPARE(bar.messageLabel()->geometry().left(), 15);

    // The bar was given no controller, so the report has to go through the container's shared one
    // to reach it.
    auto& controller = cells().controllerOf(statusBarController);
    controller.updateState(ToolStatus::loading);
    QTRY_COMPARE(bar.messageLabel()->text(), QString("loading"));
    QVERIFY(bar.loader()->isVisible() && bar.errorIcon()->isHidden());
    QCOMPARE(bar.loader()->size(), QSize(20, 20));

    // Two reports with no event loop between them: the bar must end on the second, whose missing
    // message gives the fallback text.
    controller.updateState(ToolStatus::error, QStringLiteral("Error requesting http://127.0.0.1:1/"));
    controller.updateState(ToolStatus::error);
    QTRY_COMPARE(bar.messageLabel()->text(), QString("Something went wrong"));
    QVERIFY(bar.errorIcon()->isVisible() && bar.loader()->isHidden());

    // The bar stays blue whatever the theme.
    setDark(false);
    QCoreApplication::processEvents();
    const QImage image = bar.grab().toImage();
    // Two pixels in from the right edge and near the middle of the 25 high bar, well away from the
    // text that starts at the left.
    QCOMPARE(QColor(image.pixel(image.width() - 2, 12)), QColor(0x21, 0x96, 0xF3));
}

QTEST_MAIN(TestStatusBar)
#include "test_status_bar.moc"
