/*
 * Drives the whole generator screen as a user would, by keys, clicks and changes to the shared
 * record, and reads back the generated Dart text, the notes and the printed lines. Input typed
 * into the editor or the name field goes into the record held by the global cell container, and
 * the output panel is drawn from there. Drawing may need the event loop, so a change is usually
 * followed by a QTRY check before plain comparisons. The fixture resets the record, options and
 * captured lines before each test, so a test may count prints exactly.
 */
#include "generator_screen_fixture.h"
#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/generator_options_bar.h"
#include "src/class_generator/input_code_field.h"
#include "src/class_generator/output_code_field.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

namespace {

const QString kSample = QStringLiteral("{\n \"id\":0,\n \"name\":\"korvane\"\n }");

}  // namespace

class TestDataClassGenerator final : public GeneratorScreenFixture {
    Q_OBJECT

private slots:
    void recordCopiesAndCompares()
    {
        // The arguments are the JSON input, the Dart output and the class name, in that order.
        const DataClassGenerator r(QStringLiteral("{}"), QString(), QStringLiteral("A"));
        // An argument passed as {} or left out keeps the old value, so only the name differs here.
        const DataClassGenerator named = r.copyWith({}, QStringLiteral("B"));
        QCOMPARE(named.jsonInput(), QStringLiteral("{}"));
        QCOMPARE(named.className(), QStringLiteral("B"));
        QVERIFY(named != r);
        QVERIFY(r.copyWith() == r);
        QCOMPARE(qHash(r.copyWith()), qHash(r));
        QCOMPARE(r.toString(), QStringLiteral("DataClassGenerator(jsonInput: {}, dartOutput: , className: A)"));
        // Keys come out in alphabetical order, here and in toJson(), while toString() uses the
        // constructor's order.
        QCOMPARE(r.toMap().keys(), (QStringList{"className", "dartOutput", "jsonInput"}));
        QCOMPARE(r.toJson(), QStringLiteral(R"({"className":"A","dartOutput":"","jsonInput":"{}"})"));
    }

    void firstStartShowsTheSampleClass()
    {
        makeScreen();
        // Read without waiting: the sample is short enough to be generated while the screen is
        // being built.
        const QString shown = outputText();
        QVERIFY(shown.startsWith("class KorvaneClass {\n  int? id;\n  String? name;\n"));
        QCOMPARE(screen_->heading()->text(), QStringLiteral("Data Class Generator"));
        QCOMPARE(screen_->classNameField()->placeholderText(), QStringLiteral("ClassName"));
        QCOMPARE(screen_->classNameField()->text(), QStringLiteral("KorvaneClass"));
        QCOMPARE(inputEditor()->text(), kSample);
        // One print of the generated text, then the input panel's drawing line.
        QCOMPARE(out_, (QStringList{shown, "isDark : true"}));
        QCOMPARE(err_, QStringList());
        QVERIFY(!screen_->classNameField()->accessibleName().isEmpty());
        QVERIFY(!inputEditor()->accessibleName().isEmpty());
        QVERIFY(!screen_->output()->panel()->editor()->accessibleName().isEmpty());
        QVERIFY(screen_->output()->panel()->editor()->isReadOnly());
        QVERIFY(!inputEditor()->isReadOnly());
    }

    void panelsShareTheWidth()
    {
        makeScreen();
        const int left = screen_->input()->width();
        const int right = screen_->output()->width();
        // One pixel of difference is allowed, since an odd width cannot be halved evenly.
        QVERIFY(qAbs(left - right) <= 1);
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A panel ending
        // at pixel 99 and one starting at 120 have 120 - 99 - 1 = 20 pixels between them.
        QCOMPARE(screen_->output()->geometry().left() - screen_->input()->geometry().right() - 1, 20);
    }

    void typingKeepsTheCaretAndFollowsEachKeystroke()
    {
        makeScreen();
        QsciScintilla* editor = inputEditor();
        InputCodeField* inputBefore = screen_->input();
        editor->setFocus();
        // Put the caret right after "name" and type "s".
        editor->setCursorPosition(2, 6);
        // Drops the lines printed on opening, so the count below covers this keystroke alone.
        out_.clear();
        QTest::keyClicks(editor, QStringLiteral("s"));
        QTRY_VERIFY(outputText().contains("String? names;"));
        int line = -1, index = -1;
        editor->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
        QCOMPARE(index, 7);
        // The same widget must survive the redraw, because a rebuilt one would lose caret, focus
        // and undo history.
        QCOMPARE(screen_->input(), inputBefore);
        QVERIFY(editor->isUndoAvailable());
        QCOMPARE(cells::Container::global().read(dataClassStateProvider).jsonInput(), editor->text());
        // One drawing: one print of the result, and the input panel is not drawn again.
        QCOMPARE(out_, QStringList{outputText()});

        // A second key shows that the caret was still in place after the first redraw: x lands
        // behind s and the column goes from 7 to 8.
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTRY_VERIFY(outputText().contains("String? namesx;"));
        editor->getCursorPosition(&line, &index);
        QCOMPARE(index, 8);
    }

    // An empty name or one with a blank falls back to KorvaneClass. Other names are used as typed
    // for the root class, while a member class joins the root name and its key in camel case:
    // my_class and user give MyClassUser.
    void classNameRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("member");
        QTest::newRow("empty") << ""
                               << "KorvaneClass"
                               << "KorvaneClassUser";
        QTest::newRow("with a blank") << "My Class"
                                      << "KorvaneClass"
                                      << "KorvaneClassUser";
        QTest::newRow("typed name") << "Order"
                                    << "Order"
                                    << "OrderUser";
        QTest::newRow("unchecked") << "my_class"
                                   << "my_class"
                                   << "MyClassUser";
    }
    void classNameRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, root);
        QFETCH(QString, member);
        // Starts from a name that is neither the default nor a typed one, so the expected output
        // cannot be there before the typing.
        setRecord(DataClassGenerator(QStringLiteral(R"({"user": {"id": 1}})"), QString(), QStringLiteral("X")));
        makeScreen();
        QLineEdit* field = screen_->classNameField();
        field->selectAll();
        // Emptying the field is itself an edit; in the empty row it is the only one, as
        // keyClicks() then has nothing to send.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        QTRY_VERIFY(outputText().startsWith("class " + root + " {"));
        QVERIFY(outputText().contains("class " + member + " {"));
        // The fallback applies to the generated code alone: record and field keep what was typed,
        // so a name can pass through unusable stages while it is being typed.
        QCOMPARE(cells::Container::global().read(dataClassStateProvider).className(), typed);
        QCOMPARE(field->text(), typed);
    }

    // A newly opened screen shows the name in effect, not the unusable one in the record, and
    // opening it does not write that name back.
    void reopeningShowsTheEffectiveName()
    {
        setRecord(DataClassGenerator(kSample, QString(), QStringLiteral("My Class")));
        makeScreen();
        QCOMPARE(screen_->classNameField()->text(), QStringLiteral("KorvaneClass"));
        QCOMPARE(cells::Container::global().read(dataClassStateProvider).className(), QStringLiteral("My Class"));
    }

    void undecodableJsonEmptiesTheOutputAndTheNextEditRecovers()
    {
        makeScreen();
        QsciScintilla* editor = inputEditor();
        editor->selectAll();
        // Empty text is not valid JSON, so it takes the same error path as malformed text.
        QTest::keyClick(editor, Qt::Key_Delete);
        QTRY_COMPARE(outputText(), QString());
        QVERIFY(err_.last().startsWith(QString::fromUtf8("json資料格式化錯誤\n")));
        QTest::keyClicks(editor, QStringLiteral("["));
        // Waits for the bracket to arrive. A lone bracket is still undecodable, so the output has
        // to stay empty.
        QTRY_COMPARE(editor->text(), QStringLiteral("["));
        QCOMPARE(outputText(), QString());
        QTest::keyClicks(editor, QStringLiteral("]"));
        // A list at the root is wrapped in a member called value, and with no element to judge by
        // its type stays dynamic.
        QTRY_VERIFY(outputText().contains("List<dynamic>? value;"));
        QVERIFY(screen_->classNameField()->isEnabled());
    }

    // Options switched from the keyboard change the output at once and are there again at the next start.
    void optionsChangeTheOutputAndAreRemembered()
    {
        makeScreen();
        GeneratorOptionsBar* bar = screen_->optionsBar();
        QTRY_VERIFY(outputText().contains("int? id;"));
        bar->finalBox()->setFocus();
        QTest::keyClick(bar->finalBox(), Qt::Key_Space);
        QTRY_VERIFY2(outputText().contains("final int? id;"), qPrintable(outputText()));
        // Once all fields are final the constructor can be const, so this one option changes two
        // places in the output.
        QVERIFY(outputText().contains("const KorvaneClass({"));
        // Index 2 is the entry that generates @freezed classes; reordering the entries would break
        // this line.
        bar->styleBox()->setCurrentIndex(2);
        QTRY_VERIFY2(outputText().contains("@freezed"), qPrintable(outputText()));
        QVERIFY(!bar->finalBox()->accessibleName().isEmpty());
        // The first screen is destroyed before the next is built, so the choices have to come from
        // storage. init() removes the stored group, so they do not leak into the next test.
        screen_.reset();
        makeScreen();
        QVERIFY(screen_->optionsBar()->finalBox()->isChecked());
        QCOMPARE(screen_->optionsBar()->styleBox()->currentIndex(), 2);
        QTRY_VERIFY(outputText().contains("@freezed"));
    }

    // The number is the width given to the screen itself. In the two rows that name a window width
    // it is 220 less: 900 gives 680 and 700 gives 480.
    void optionsKeepTheirLabelsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("the usual window: three rows, as always") << 880;
        QTest::newRow("a window 900 wide") << 680;
        QTest::newRow("a window 700 wide") << 480;
        QTest::newRow("narrower still") << 300;
    }

    // However narrow the window, every box and button shows its whole label and none runs into another.
    void optionsKeepTheirLabelsWhole()
    {
        QFETCH(int, width);
        makeScreen();
        screen_->resize(width, 700);
        GeneratorOptionsBar* bar = screen_->optionsBar();
        // Also fails if some minimum size keeps the screen from getting this narrow.
        QTRY_COMPARE(screen_->width(), width);
        // Lets the layout place the controls for the new width before their geometry is read.
        QCoreApplication::processEvents();
        if (width == 880) QCOMPARE(bar->columns(), 4);
        const QList<QWidget*> controls{bar->fieldsBox(),   bar->styleBox(),    bar->finalBox(), bar->copyWithBox(),
                                       bar->equalityBox(), bar->toStringBox(), bar->datesBox(), bar->sortBox(),
                                       bar->copyButton(),  bar->saveButton()};
        for (QWidget* control : controls) {
            QVERIFY(control->isVisible());
            // Combo boxes may be narrower than their size hint; the checks for bounds and overlap
            // still apply to them.
            if (!qobject_cast<QComboBox*>(control))
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->accessibleName()));
            // The right edge is the last pixel inside, so in a bar 880 wide it may be 879 at most.
            QVERIFY2(control->geometry().left() >= 0 && control->geometry().right() < bar->width(),
                     qPrintable(control->accessibleName()));
            // A control always intersects itself, so it is skipped.
            for (QWidget* other : controls)
                QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                         qPrintable(control->accessibleName() + QStringLiteral(" / ") + other->accessibleName()));
        }
    }

    // Bad JSON is named under the input with its line and column, and the line goes at the next valid text.
    void badJsonIsNamedUnderTheInput()
    {
        makeScreen();
        setJson(QStringLiteral("{\"a\": 1,\n\"b\" 2}"));
        QTRY_VERIFY(screen_->errorNote()->isVisible());
        // Both numbers count from 1. In the second line the quoted b takes columns 1 to 3 and the
        // blank column 4, so the 2 found in place of the colon is at column 5.
        QCOMPARE(screen_->errorNote()->text(), QStringLiteral("Line 2, column 5: expected ':'"));
        QCOMPARE(outputText(), QString());
        setJson(QStringLiteral("{\"a\": 1,\n\"b\": 2}"));
        QTRY_VERIFY(!screen_->errorNote()->isVisible());
        QTRY_VERIFY(outputText().contains("int? b;"));
    }

    void copyAndSaveTheOutput()
    {
        makeScreen();
        QTRY_VERIFY(!outputText().isEmpty());
        // Emptied first, so text left by an earlier copy cannot pass for this one.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(screen_->optionsBar()->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), outputText());
        // The suggested name is the class name in snake case: KorvaneClass becomes korvane_class.
        QCOMPARE(screen_->suggestedFileName(), QStringLiteral("korvane_class.dart"));
        QTemporaryDir dir;
        const QString path = dir.filePath(screen_->suggestedFileName());
        QVERIFY(screen_->saveOutput(path));
        QFile file(path);
        // Opened without text mode, so line endings altered on saving would show up in the
        // comparison.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), outputText());
        QString error;
        // Saving does not create missing folders; it returns false and gives the reason through
        // the second argument.
        QVERIFY(!screen_->saveOutput(dir.filePath(QStringLiteral("missing/folder/x.dart")), &error));
        QVERIFY(!error.isEmpty());
    }

    // Redrawing must not wire Copy again: one click, one copy; and Ctrl+Shift+C stays a single, unambiguous
    // shortcut however often the output was drawn.
    void copyStaysSingleAfterRedraws()
    {
        makeScreen();
        for (const char* json : {R"({"a": 1})", R"({"a": 1, "b": 2})", R"({"b": "x"})"}) {
            setJson(QString::fromUtf8(json));
            QTRY_VERIFY(outputText().contains("b;") || outputText().contains("a;"));
        }
        // Only the last sample makes b a string, so this waits for the final drawing before the
        // shortcuts are counted.
        QTRY_VERIFY(outputText().contains("String? b;"));
        QCOMPARE(screen_->findChildren<QShortcut*>().size(), 1);
        int copies = 0;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, screen_.get(),
                         [&copies] { ++copies; });
        QGuiApplication::clipboard()->clear();
        // Clearing the clipboard can emit dataChanged too, so the count starts again after it.
        copies = 0;
        QTest::mouseClick(screen_->optionsBar()->copyButton(), Qt::LeftButton);
        QCOMPARE(copies, 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), outputText());
        // Cleared again, so the text found below must come from the shortcut and not from the
        // click.
        QGuiApplication::clipboard()->clear();
        screen_->activateWindow();
        // Qt delivers a shortcut only in the active window, so the key press has to wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
        // Focus goes to the input editor to show that the editor does not swallow the key
        // combination.
        inputEditor()->setFocus();
        QTest::keyClick(inputEditor(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), outputText());
    }

    void unformattableTextIsShownWithTheReason()
    {
        // class is a reserved word in Dart, so the generated field cannot be formatted. The raw
        // code is then shown below a comment instead of an empty panel.
        setRecord(DataClassGenerator(QStringLiteral(R"({"class": 1})"), QString(), QStringLiteral("K")));
        makeScreen();
        QVERIFY(outputText().startsWith("// "));
        QVERIFY(outputText().contains("int? class;"));
        // The key lands behind the K already in the field, and the new output shows that
        // generation goes on after a formatting failure.
        QTest::keyClicks(screen_->classNameField(), QStringLiteral("2"));
        QTRY_VERIFY(outputText().contains("class K2 {"));
    }

    void darkModeRecoloursAndKeepsTexts()
    {
        makeScreen();
        QsciScintilla* editor = inputEditor();
        // A caret away from the start, so a reset to 0,0 would be noticed.
        editor->setCursorPosition(1, 3);
        const QString before = outputText();
        out_.clear();
        setDark(false);
        QTRY_VERIFY(!screen_->output()->panel()->isDarkMode());
        QVERIFY(!screen_->input()->panel()->isDarkMode());
        QCOMPARE(editor->text(), kSample);
        QCOMPARE(outputText(), before);
        // Unlike typing, a theme change draws both panels again: the result is printed once more,
        // then the input panel's line.
        QCOMPARE(out_, (QStringList{before, "isDark : false"}));
        int line = -1, index = -1;
        editor->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        QCOMPARE(index, 3);
    }

    // Fields renamed to stay unique are named under the input panel; the keys themselves stay exact.
    void renamesAreNamedUnderTheInput_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("field");
        QTest::newRow("interpolation key") << R"({"dol$lar":1,"${x}":2,"x":3})"
                                           << QString::fromUtf8("x → x2 (key \"${x}\")") << "x2 = json['\\${x}'];";
        QTest::newRow("case in a member class")
            << R"({"user":{"A":1,"a":2}})" << QString::fromUtf8("a → a2 (key \"A\" in KorvaneClassUser)")
            << "a2 = json['A'];";
        QTest::newRow("line break in a key")
            << "{\"a\\nb\":1,\"aB\":2}" << QString::fromUtf8("aB → aB2 (key \"a\\nb\")") << "aB2 = json['a\\nb'];";
    }
    void renamesAreNamedUnderTheInput()
    {
        QFETCH(QString, json);
        QFETCH(QString, note);
        QFETCH(QString, field);
        makeScreen();
        // The sample's keys do not clash, so the note starts hidden.
        QVERIFY(screen_->renameNote()->isHidden());
        QsciScintilla* editor = inputEditor();
        editor->selectAll();
        QTest::keyClicks(editor, json);
        // The text arrives key by key and is invalid JSON on the way; the wait lasts until the
        // finished text has been generated.
        QTRY_VERIFY2(outputText().contains(field), qPrintable(outputText()));
        QVERIFY(screen_->renameNote()->isVisible());
        QVERIFY2(screen_->renameNote()->text().contains(note), qPrintable(screen_->renameNote()->text()));
        // A line break inside a key is shown as an escape, which keeps the note to one line.
        QVERIFY(!screen_->renameNote()->text().contains('\n'));
        // The panels keep equal widths with the line shown.
        QVERIFY(qAbs(screen_->input()->width() - screen_->output()->width()) <= 1);

        // Back to keys with names of their own: the line goes.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral(R"({"only":1})"));
        QTRY_VERIFY(outputText().contains("int? only;"));
        QVERIFY(screen_->renameNote()->isHidden());
    }

    void manyRenamesStayOnOneLine()
    {
        QString json = QStringLiteral("{");
        // Each pair differs only in case, so both keys want the same field name and one is
        // renamed, 60 in all. A single arg() fills both places, as it replaces every %1.
        for (int i = 0; i < 60; ++i) json += QStringLiteral(R"("k%1":1,"K%1":2,)").arg(i);
        // Closes the list after the loop's last comma, since JSON allows no trailing one.
        json += QStringLiteral(R"("end":0})");
        setJson(json);
        makeScreen();
        QTRY_VERIFY(screen_->renameNote()->isVisible());
        const QString line = screen_->renameNote()->text();
        // Three renames are spelled out and the rest counted: 60 - 3 = 57.
        QVERIFY2(line.endsWith("; and 57 more"), qPrintable(line));
        // The name already ends in a digit, so the number is set off by an underscore: k0_2, not
        // k02.
        QVERIFY(line.contains(QString::fromUtf8("k0 → k0_2 (key \"K0\")")));
        // The tooltip is longer but limited as well: 41 lines for 60 renames.
        QCOMPARE(screen_->renameNote()->toolTip().split('\n').size(), 41);
    }
};

// Widgets and the clipboard need a full QApplication, which this macro creates.
QTEST_MAIN(TestDataClassGenerator)
#include "test_data_class_generator.moc"
