#pragma once

#include "src/class_generator/data_class_generator.h"
#include "src/class_generator/data_class_generator_tool.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QsciScintilla;

// Base of the generator screen tests. Every test starts as a fresh start would: the record and the
// dark-mode flag hold their first values, nothing has been printed, no generation of an earlier test is
// still running, and the screen a test opened is closed after it.
class GeneratorScreenFixture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    void makeScreen();
    QsciScintilla* inputEditor() const;
    QString outputText() const;
    static void setRecord(const DataClassGenerator& record);
    static void setJson(const QString& json);
    static void setDark(bool dark);

    std::unique_ptr<DataClassGeneratorTool> screen_;
    QStringList out_;  // lines printed to standard output since the test began
    QStringList err_;
};
