#include "platform/cells/container.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/theme/shared_prefs_repo.h"
#include "src/app/theme/theme_controller.h"
#include "tests/src/app/app_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

// Writes the preferences file by hand, the way a user or another version might have left it.
void writeRaw(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

}  // namespace

class TestThemePreference final : public AppTestFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void startUpReadsTheStoredFlag_data();
    void startUpReadsTheStoredFlag();
    void toggleSwitchesAtOnceAndSavesInOrder();
    void aSavedValueSurvivesARestart();
};

void TestThemePreference::initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("korvane-test-theme")); }

void TestThemePreference::startUpReadsTheStoredFlag_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<int>("errLines");

    QTest::newRow("nothing stored") << QByteArray() << true
                                    << QStringList{"Shared pref null", "Inside init theme : isDarkEnabled = true"} << 0;
    QTest::newRow("stored false") << QByteArray("[General]\nTHEME_STATE=false\n") << false
                                  << QStringList{"Shared pref false", "Inside init theme : isDarkEnabled = false"} << 0;
    QTest::newRow("stored true") << QByteArray("[General]\nTHEME_STATE=true\n") << true
                                 << QStringList{"Shared pref true", "Inside init theme : isDarkEnabled = true"} << 0;
    QTest::newRow("not a boolean") << QByteArray("[General]\nTHEME_STATE=sometimes\n") << true << QStringList{} << 1;
    QTest::newRow("a number is not a boolean")
        << QByteArray("[General]\nTHEME_STATE=0\n") << true << QStringList{} << 1;
}

void TestThemePreference::startUpReadsTheStoredFlag()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, flag);
    QFETCH(QStringList, out);
    QFETCH(int, errLines);
    if (!file.isEmpty()) writeRaw(preferencesPath(), file);

    // The repository caches the store once loaded; start from a fresh one like a new process would.
    SharedPrefsRepo repo(preferencesPath());
    bool answered = false;
    bool value = false;
    repo.isDarkModeEnabled(nullptr, [&](bool v) {
        answered = true;
        value = v;
    });
    QVERIFY(!answered);  // never inside the caller
    QTRY_VERIFY(answered || printed().err.size() == errLines);
    QCoreApplication::processEvents();
    if (errLines == 0) {
        QVERIFY(answered);
        QCOMPARE(value, flag);
    } else {
        QVERIFY(!answered);
        QCOMPARE(printed().err.size(), errLines);
        QVERIFY2(printed().err.first().contains("THEME_STATE"), qPrintable(printed().err.first()));
    }
    QCOMPARE(printed().out, out.mid(0, 1));

    // The same through initTheme in a fresh container, as at start-up: the flag follows the stored value.
    clearPrinted();
    cells::Container container;
    auto controller = container.read(themeControllerProvider);
    controller->initTheme();
    QCOMPARE(container.read(themeStateProvider), true);  // dark until the preference is read
    QTRY_VERIFY(printed().out.size() == out.size() && printed().err.size() == errLines);
    QCoreApplication::processEvents();
    QCOMPARE(printed().out, out);
    QCOMPARE(container.read(themeStateProvider), flag);
    // Reading never writes: an empty store stays empty.
    if (file.isEmpty()) QVERIFY(!QFile::exists(preferencesPath()));
}

void TestThemePreference::toggleSwitchesAtOnceAndSavesInOrder()
{
    auto controller = cells().read(themeControllerProvider);
    controller->toggleDarkMode();
    QCOMPARE(cells().read(themeStateProvider), false);  // at once, before any save finished
    controller->toggleDarkMode();
    QCOMPARE(cells().read(themeStateProvider), true);
    QTRY_COMPARE(printed().out.size(), 2);
    QCOMPARE(printed().out, (QStringList{"Saved state isDark : false", "Saved state isDark : true"}));
    QSettings stored(preferencesPath(), QSettings::IniFormat);
    QCOMPARE(stored.value("THEME_STATE").toString(), QString("true"));
}

void TestThemePreference::aSavedValueSurvivesARestart()
{
    auto controller = cells().read(themeControllerProvider);
    controller->toggleDarkMode();
    QTRY_COMPARE(printed().out, QStringList{"Saved state isDark : false"});

    // A new process: a new repository over the same file, and initTheme from the start value true.
    clearPrinted();
    SharedPrefsRepo restarted(preferencesPath());
    bool value = true;
    bool answered = false;
    restarted.isDarkModeEnabled(nullptr, [&](bool v) {
        value = v;
        answered = true;
    });
    QTRY_VERIFY(answered);
    QCOMPARE(value, false);
    QCOMPARE(printed().out, QStringList{"Shared pref false"});
}

QTEST_MAIN(TestThemePreference)
#include "test_theme_preference.moc"
