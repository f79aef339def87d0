/*
 * Gives each generator screen test a clean start and the helpers to open the screen and change its
 * shared state. The record and the dark flag live in the global cell container, which outlasts a
 * screen, so init() puts them back before each test. Console lines are caught by a sink installed
 * once and sorted into out_ and err_.
 */
#include "generator_screen_fixture.h"

#include <QSettings>

#include "platform/async/background.h"
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/input_code_field.h"
#include "src/class_generator/output_code_field.h"

#include <Qsci/qsciscintilla.h>
#include <QStandardPaths>
#include <QTest>

void GeneratorScreenFixture::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    console::setSink([this](console::Stream stream, std::string_view line) {
        (stream == console::Stream::out ? out_ : err_) << QString::fromUtf8(line.data(), qsizetype(line.size()));
    });
}

void GeneratorScreenFixture::init()
{
    setRecord(dataClassStateProvider.initial());
    QSettings().remove(QStringLiteral("generator"));  // the options bar starts at its defaults
    setDark(themeStateProvider.initial());
    // Cleared last, so nothing printed during the resets above counts towards the test.
    out_.clear();
    err_.clear();
}

void GeneratorScreenFixture::cleanup()
{
    // The screen goes first, so results delivered by the event loop below find it already closed.
    screen_.reset();
    // A generation still running belongs to the closed screen; let it end so it cannot slow the next test.
    async::waitForIdle();
    QCoreApplication::processEvents();
}

void GeneratorScreenFixture::makeScreen()
{
    screen_ = std::make_unique<DataClassGeneratorTool>();
    screen_->resize(1000, 700);
    screen_->show();
    // A failure here returns from makeScreen() only; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
}

// Needs an open screen, as does outputText().
QsciScintilla* GeneratorScreenFixture::inputEditor() const { return screen_->input()->panel()->editor(); }

QString GeneratorScreenFixture::outputText() const { return screen_->output()->panel()->text(); }

void GeneratorScreenFixture::setRecord(const DataClassGenerator& record)
{
    cells::Container::global().update(dataClassStateProvider, [&record](const DataClassGenerator&) { return record; });
}

void GeneratorScreenFixture::setJson(const QString& json)
{
    // Replaces the JSON alone; the class name in the record stays.
    cells::Container::global().update(dataClassStateProvider,
                                      [&json](const DataClassGenerator& r) { return r.copyWith(json); });
}

void GeneratorScreenFixture::setDark(bool dark)
{
    cells::Container::global().update(themeStateProvider, [dark](bool) { return dark; });
}
