/*
 * Collects console output in printed_ and puts the preferences file and the shell's cells back to
 * their first state before each test. init() works in a fixed order: the sink goes in, queued work
 * is drained, and then the preferences file is removed and reloaded, so a late save cannot bring
 * old values back. initTest() runs last and may change that state again.
 */
#include "tests/src/app/app_test_fixture.h"

#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/status_bar/status_bar_controller.h"
#include "src/app/theme/shared_prefs_repo.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

AppTestFixture::AppTestFixture() { QStandardPaths::setTestModeEnabled(true); }

void AppTestFixture::init()
{
    printed_ = {};
    console::setSink([this](console::Stream stream, std::string_view text) {
        (stream == console::Stream::out ? printed_.out : printed_.err)
            << QString::fromUtf8(text.data(), qsizetype(text.size()));
    });
    // Work a previous test left queued (a preference read, a save) must not land in this one.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Drops the lines that the drained work has just printed.
    printed_ = {};

    const auto repo = cells().read(sharedPrefsRepoProvider);
    QFile::remove(repo->filePath());
    repo->reload();
    resetCells(cells());
    initTest();
}

void AppTestFixture::cleanup()
{
    cleanupTest();
    console::setSink({});
}

void AppTestFixture::resetCells(cells::Container& container)
{
    resetCell(container, optionIndexProvider);
    resetCell(container, themeStateProvider);
    container.controllerOf(statusBarController).updateState(ToolStatus::ok);
}

void AppTestFixture::setDark(bool dark)
{
    cells().update(themeStateProvider, [dark](bool) { return dark; });
}

QString AppTestFixture::preferencesPath() const { return cells().read(sharedPrefsRepoProvider)->filePath(); }
