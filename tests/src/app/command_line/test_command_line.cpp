/*
 * Tests the command line both in process, through CommandLine::run with string streams, and as a
 * real child process started from KORVANE_BINARY. Both routes give an Outcome with the exit code
 * and the two output texts. For generated classes the expected text comes from calling
 * ClassGeneration::generate on the same JSON, so a change in the generator moves both sides
 * together and only a difference between them fails. Each _data() slot fills the rows for the test
 * slot of the same name.
 */
#include "src/app/command_line/command_line.h"
#include "src/class_generator/class_generation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The code starts at -1, a value no test here expects, so a program that could not be started
// fails the comparison of exit codes.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// The first element of args is the command itself; unlike the argv built for CommandLine::wanted,
// there is no program name in front.
Outcome runInProcess(const std::vector<std::string>& args, const std::string& stdinText = {})
{
    std::istringstream in(stdinText);
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.code = CommandLine::run(args, in, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

Outcome runBinary(const QStringList& args, const QByteArray& stdinText = {})
{
    QProcess process;
    // No display at all: the commands must not need one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An inherited platform choice such as offscreen would let a start that needs a display
    // succeed, and the test would miss it.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVANE_BINARY), args);
    if (!process.waitForStarted()) return {};
    process.write(stdinText);
    // Tells the child that its input has ended. Without this, a command that reads stdin to the
    // end would keep waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    Outcome outcome;
    // After a crash exitCode() means nothing, so the crash is reported as -1 and cannot be
    // mistaken for one of the expected codes.
    outcome.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    return outcome;
}

// The path is fixed at compile time by joining adjacent literals, so KORVANE_SOURCE_DIR must
// itself be defined as a quoted string.
QString corpusDir() { return QStringLiteral(KORVANE_SOURCE_DIR "/tests/classgen/corpus"); }

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace

class TestCommandLine final : public QObject {
    Q_OBJECT

private slots:
    // What the generator screen shows for the same sample and name, byte for byte.
    void classesEqualTheScreen_data()
    {
        QTest::addColumn<QString>("sample");
        const QStringList samples = QDir(corpusDir()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        // An empty listing would leave no rows, and then nothing would be compared.
        QVERIFY(!samples.isEmpty());
        for (const QString& sample : samples) QTest::newRow(qPrintable(sample)) << corpusDir() + '/' + sample;
    }
    void classesEqualTheScreen()
    {
        QFETCH(QString, sample);
        const std::string json = readFile(sample);
        // No --name is passed to the runs below, so the name given here has to equal the command's
        // default.
        const GenerationResult screen = ClassGeneration::generate(json, "KorvaneClass");
        const Outcome fromFile = runInProcess({"classes", sample.toStdString()});
        const Outcome fromStdin = runInProcess({"classes", "-"}, json);
        // No text from the generator means it could not make classes from this sample; the command
        // must then report bad input.
        if (screen.text.isEmpty()) {
            QCOMPARE(fromFile.code, int(CommandLine::badInput));
            return;
        }
        QCOMPARE(fromFile.code, int(CommandLine::ok));
        QCOMPARE(fromFile.out, screen.text.toStdString());
        QCOMPARE(fromStdin.out, screen.text.toStdString());
        QVERIFY(fromFile.err.empty());
    }

    // Every flag gives what the screen gives with the same option set, for every sample of the corpus.
    void classesWithOptionsEqualTheScreen_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QStringList>("flags");
        const QStringList samples = QDir(corpusDir()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        // Every sample is paired with each of the three sets. Together they cover both spellings
        // of an option with a value: "--style json_serializable" as two arguments and
        // "--style=freezed" as one.
        const QList<QStringList> flagSets = {{"--fields", "required-when-present", "--final", "--copy-with",
                                              "--equality", "--to-string", "--dates", "--sort"},
                                             {"--style", "json_serializable", "--fields", "required"},
                                             {"--style=freezed", "--dates"}};
        for (const QString& sample : samples) {
            for (const QStringList& flags : flagSets)
                QTest::newRow(qPrintable(sample + ' ' + flags.join(' '))) << corpusDir() + '/' + sample << flags;
        }
    }
    // Builds the options from the flags by hand, apart from the command's own parsing, so that an
    // option read wrongly there shows up as different text. A flag added to the sets needs a
    // matching line here.
    void classesWithOptionsEqualTheScreen()
    {
        QFETCH(QString, sample);
        QFETCH(QStringList, flags);
        classgen::GeneratorOptions options;
        const QString all = flags.join(' ');
        // The longer value is tested first because "required-when-present" also contains
        // "required"; in the other order it would be taken for FieldMode::Required.
        if (all.contains("required-when-present"))
            options.fields = classgen::FieldMode::RequiredWhenPresent;
        else if (all.contains("required"))
            options.fields = classgen::FieldMode::Required;
        // flags.contains() compares whole arguments, which suits plain switches. The values above
        // and below are searched for in the joined text instead, so that "freezed" is also found
        // inside "--style=freezed".
        options.finalFields = flags.contains("--final");
        options.copyWith = flags.contains("--copy-with");
        options.equality = flags.contains("--equality");
        options.toStringMethod = flags.contains("--to-string");
        options.dates = flags.contains("--dates");
        options.sortMembers = flags.contains("--sort");
        if (all.contains("json_serializable")) options.style = classgen::ClassStyle::JsonSerializable;
        if (all.contains("freezed")) options.style = classgen::ClassStyle::Freezed;
        const std::string json = readFile(sample);
        const GenerationResult screen = ClassGeneration::generate(json, "KorvaneClass", options);
        std::vector<std::string> args{"classes", sample.toStdString()};
        for (const QString& f : flags) args.push_back(f.toStdString());
        const Outcome outcome = runInProcess(args);
        if (screen.text.isEmpty()) {
            QCOMPARE(outcome.code, int(CommandLine::badInput));
            return;
        }
        QCOMPARE(outcome.code, int(CommandLine::ok));
        QCOMPARE(outcome.out, screen.text.toStdString());
    }

    void classNameFollowsTheScreensRule_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("no name") << QStringList{"classes"} << "class KorvaneClass {";
        QTest::newRow("--name Order") << QStringList{"classes", "--name", "Order"} << "class Order {";
        QTest::newRow("--name=Order") << QStringList{"classes", "--name=Order"} << "class Order {";
        // A name that cannot be used is no error: here and in the next row the exit code stays ok
        // and the default name is used.
        QTest::newRow("name with a blank") << QStringList{"classes", "--name", "My Class"} << "class KorvaneClass {";
        QTest::newRow("empty name") << QStringList{"classes", "--name", ""} << "class KorvaneClass {";
    }
    void classNameFollowsTheScreensRule()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, firstLine);
        std::vector<std::string> list;
        for (const QString& arg : args) list.push_back(arg.toStdString());
        // The arguments name no file, so the command takes the JSON from its input stream.
        const Outcome outcome = runInProcess(list, R"({"id": 1})");
        QCOMPARE(outcome.code, int(CommandLine::ok));
        // Cuts the output at the first line break, so "class Order {\n..." gives "class Order {".
        // Without a line break find() returns npos and substr() keeps the whole text.
        QCOMPARE(QString::fromStdString(outcome.out.substr(0, outcome.out.find('\n'))), firstLine);
    }

    // The real program, started without any display: exit codes, streams and nothing printed on failure.
    void binaryExitCodes_data()
    {
        // The rows expect 0 for success, 1 for input that cannot be read or parsed, and 2 for a
        // wrong command or option. outStart is a prefix of stdout and errHas a part of stderr; an
        // empty errHas demands that stderr be empty.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("outStart");
        QTest::addColumn<QString>("errHas");
        QTest::newRow("classes from stdin")
            << QStringList{"classes", "--name", "User"} << QByteArray(R"({"id": 1})") << 0 << "class User {"
            << "";
        QTest::newRow("invalid JSON names line and column")
            << QStringList{"classes"} << QByteArray("{\"a\": 1,\n  \"b\": [1, 2\n}") << 1 << ""
            << "korvane: Line 3, column 1: expected ',' or ']'\n";
        QTest::newRow("missing file") << QStringList{"classes", "/nonexistent/sample.json"} << QByteArray() << 1 << ""
                                      << "cannot read /nonexistent/sample.json";
        QTest::newRow("format") << QStringList{"format"} << QByteArray("class A{int x;}") << 0 << "class A {\n  int x;"
                                << "";
        // In "int x}" on the second line the brace is the sixth character, hence 2:6. Input from
        // "-" is named <stdin> where a file's path would stand.
        QTest::newRow("format error with line and column")
            << QStringList{"format", "-"} << QByteArray("class A{\nint x}") << 1 << ""
            << "<stdin>:2:6: ";
        QTest::newRow("version") << QStringList{"--version"} << QByteArray() << 0 << "korvane "
                                 << "";
        QTest::newRow("help") << QStringList{"--help"} << QByteArray() << 0 << "Usage: korvane"
                              << "";
        QTest::newRow("classes help lists --name")
            << QStringList{"classes", "--help"} << QByteArray() << 0 << "Usage: korvane classes"
            << "";
        QTest::newRow("unknown command") << QStringList{"bogus"} << QByteArray() << 2 << ""
                                         << "unknown command bogus";
        QTest::newRow("unknown option") << QStringList{"classes", "--frobnicate"} << QByteArray() << 2 << ""
                                        << "unknown option --frobnicate";
        QTest::newRow("--name without value") << QStringList{"classes", "--name"} << QByteArray() << 2 << ""
                                              << "--name needs a class name";
        QTest::newRow("option flags") << QStringList{"classes", "--final", "--style", "freezed"}
                                      << QByteArray(R"({"user_name": "x"})") << 0
                                      << "import 'package:freezed_annotation/freezed_annotation.dart';"
                                      << "";
        QTest::newRow("wrong --fields value")
            << QStringList{"classes", "--fields", "sometimes"} << QByteArray() << 2 << ""
            << "--fields takes nullable, required-when-present or required";
        QTest::newRow("wrong --style value") << QStringList{"classes", "--style=built_value"} << QByteArray() << 2 << ""
                                             << "--style takes plain, json_serializable or freezed";
        // With no bytes at all, the missing value is reported at the very first position.
        QTest::newRow("empty input names line and column") << QStringList{"classes", "-"} << QByteArray() << 1 << ""
                                                           << "korvane: Line 1, column 1: expected a JSON value\n";
    }
    void binaryExitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QFETCH(QString, outStart);
        QFETCH(QString, errHas);
        const Outcome outcome = runBinary(args, input);
        QCOMPARE(outcome.code, code);
        QVERIFY2(QString::fromStdString(outcome.out).startsWith(outStart), outcome.out.c_str());
        // An empty outStart matches any text, so the check above proves nothing for failures;
        // stdout has to be tested for emptiness here.
        if (code != 0) QVERIFY2(outcome.out.empty(), outcome.out.c_str());
        if (!errHas.isEmpty())
            QVERIFY2(QString::fromStdString(outcome.err).contains(errHas), outcome.err.c_str());
        else
            QVERIFY2(outcome.err.empty(), outcome.err.c_str());
    }

    // Qt's own options still open the window; commands, help and version do not.
    void whichStartsAreCommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("command");
        QTest::newRow("no arguments") << QStringList{} << false;
        QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << false;
        QTest::newRow("-style fusion") << QStringList{"-style", "fusion"} << false;
        QTest::newRow("classes") << QStringList{"classes"} << true;
        QTest::newRow("format file") << QStringList{"format", "a.dart"} << true;
        // A word that is no known command still counts as one, so it ends in the "unknown command"
        // error rather than in a window.
        QTest::newRow("unknown word") << QStringList{"bogus"} << true;
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("-v") << QStringList{"-v"} << true;
    }
    void whichStartsAreCommands()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, command);
        // As in a real argv, the program name comes first; the row without arguments therefore
        // passes a count of 1.
        std::vector<std::string> strings{"korvane"};
        for (const QString& arg : args) strings.push_back(arg.toStdString());
        // The pointers are taken only after strings is complete, since a later push_back could
        // move the strings and leave them dangling.
        std::vector<char*> argv;
        for (std::string& s : strings) argv.push_back(s.data());
        QCOMPARE(CommandLine::wanted(int(argv.size()), argv.data()), command);
    }

    // A 10 MB sample from a file goes through whole.
    void largeFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("big.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[");
        // Adds elements until the file holds at least 10 * 1024 * 1024 = 10485760 bytes. Only i =
        // 0 goes without a leading comma, giving [{"id":0,...},{"id":1,...} and so on, which stays
        // valid JSON once the bracket is closed.
        for (int i = 0; file.size() < 10 * 1024 * 1024; ++i)
            file.write(QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(i) +
                       R"(,"name":"user name","tags":["a","b"],"address":{"city":"X","zip":"1"}})");
        file.write("]");
        // Closing writes out what is still buffered, so that the child process and readFile() both
        // see the complete file.
        file.close();
        const Outcome outcome = runBinary({QStringLiteral("classes"), path, QStringLiteral("--name"), "Big"});
        QCOMPARE(outcome.code, 0);
        const GenerationResult screen = ClassGeneration::generate(readFile(path), "Big");
        QCOMPARE(outcome.out, screen.text.toStdString());
    }
};

// Runs the tests under a QCoreApplication, so the test program needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
