/*
 * Runs the screen that turns a JSON sample into Dart classes. Edits of the class name go into the
 * shared record, and a change there makes the watcher call redraw, which hands the sample, name
 * and options to the generation object. The result comes back through showResult, at once for a
 * small sample and later for a large one, and is printed, shown in the output panel and explained
 * in the two notes under the input. Copying and saving work from the text last shown, so they
 * never start a generation.
 */
#include "src/class_generator/data_class_generator_tool.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/theme/theme.h"
#include "src/app/tools/tool_factories.h"
#include "src/class_generator/class_generation.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/generator_options_bar.h"
#include "src/class_generator/input_code_field.h"
#include "src/class_generator/output_code_field.h"

#include "classgen/extension.h"
#include "platform/code_panel/code_panel.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QClipboard>
#include <nlohmann/json.hpp>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr QRgb kHintGrey = colors::grey;
// The Scintilla indicator that marks where a sample stops being JSON.
constexpr int kJsonErrorIndicator = 9;

// Cuts the text at its line breaks without copying it. "a\nb\n" prints a and b with no empty line
// after them, while an empty line in the middle is printed as one.
void printEachLine(std::string_view lines)
{
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        console::printLine(lines.substr(0, end));
        if (end == std::string_view::npos) break;
        lines.remove_prefix(end + 1);
    }
}

// A key as it would be written in JSON, so that keys holding quotes, blanks or line breaks read plainly.
QString quotedKey(const std::string& key)
{
    // Bytes that are not valid UTF-8 become the replacement character, where the library's default
    // handler would throw. Letters outside ASCII stay readable instead of turning into escapes.
    return QString::fromStdString(nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A field wanted as id but given as id2 for the key ID in class Address reads: id → id2 (key "ID"
// in Address). The class is left out when it is the root class.
QString renameText(const classgen::FieldRename& rename, const std::string& rootClass)
{
    QString text = QString::fromStdString(rename.wanted) + QString::fromUtf8(" \u2192 ") +
                   QString::fromStdString(rename.given) + QStringLiteral(" (key ") + quotedKey(rename.key);
    if (rename.className != rootClass) text += QStringLiteral(" in ") + QString::fromStdString(rename.className);
    return text + QLatin1Char(')');
}

// The line stays one line however many fields were renamed; the tooltip lists more of them.
constexpr std::size_t kRenamesOnTheLine = 3;
constexpr std::size_t kRenamesInTheTooltip = 40;

}  // namespace

// The two panels start as null because they need the record and the theme, which are read in the
// body. The redraw at the end has to stay last: a small sample is answered inside that call, and
// showResult then uses the panels, the notes and the error indicator set up before it.
DataClassGeneratorTool::DataClassGeneratorTool(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      // A result that arrives while a redraw is pending was made for an older record; that redraw
      // generates again, so only its result is shown and printed.
      generation_(new ClassGeneration(
          [this](const GenerationResult& r) {
              if (!watcher_->redrawPending()) showResult(r);
          },
          this)),
      heading_(new QLabel(QStringLiteral("Data Class Generator"), this)),
      classNameField_(new QLineEdit(this)),
      input_(nullptr),
      renameNote_(new QLabel(this)),
      errorNote_(new QLabel(this)),
      optionsBar_(new GeneratorOptionsBar(this)),
      output_(nullptr)
{
    cells::Container& cells = watcher_->container();
    dark_ = cells.read(themeStateProvider);
    const DataClassGenerator& record = cells.read(dataClassStateProvider);

    classNameField_->setPlaceholderText(QStringLiteral("ClassName"));
    classNameField_->setAccessibleName(QStringLiteral("Class name"));
    // Shows the name the classes will carry, so an empty stored name appears as the default here
    // while the record keeps it empty.
    classNameField_->setText(record.effectiveClassName());
    // textEdited fires for the user's typing but not for setText, so filling the field above does
    // not write to the record. The name is stored exactly as typed.
    connect(classNameField_, &QLineEdit::textEdited, this, [](const QString& text) {
        cells::Container::global().update(dataClassStateProvider,
                                          [&text](const DataClassGenerator& r) { return r.copyWith({}, text); });
    });

    // Panels in columns that ignore their contents' wishes, so each keeps an equal share of the width.
    input_ = new InputCodeField(record.jsonInput(), dark_, this);
    output_ = new OutputCodeField(dark_, this);
    input_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    output_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // A long list of renames must not widen the input column.
    renameNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Names and keys come from the sample and could look like markup; plain text keeps Qt from
    // reading them as rich text.
    renameNote_->setTextFormat(Qt::PlainText);
    renameNote_->setAccessibleName(QStringLiteral("Renamed fields"));
    renameNote_->hide();
    errorNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    errorNote_->setTextFormat(Qt::PlainText);
    errorNote_->setWordWrap(true);  // the decoder's message can be wider than the input panel
    errorNote_->setAccessibleName(QStringLiteral("JSON error"));
    errorNote_->hide();
    // Gives the indicator its shape and colour once; showJsonError later only moves the mark.
    input_->panel()->editor()->indicatorDefine(QsciScintilla::SquiggleIndicator, kJsonErrorIndicator);
    input_->panel()->editor()->setIndicatorForegroundColor(QColor::fromRgba(colors::red), kJsonErrorIndicator);

    // The bar must not widen the output column either.
    optionsBar_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The options live in the bar and not in the record, so no change of the record announces them
    // and the redraw is asked for directly.
    optionsBar_->setChangeHandler([this](const classgen::GeneratorOptions&) { redraw(); });
    connect(optionsBar_->copyButton(), &QPushButton::clicked, this, [this] { copyOutput(); });
    connect(optionsBar_->saveButton(), &QPushButton::clicked, this, [this] { saveWithDialog(); });
    auto* copyShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    // Limits the keys to times when the focus is on this screen or on a widget inside it.
    copyShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyShortcut, &QShortcut::activated, this, [this] { copyOutput(); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(20, 20, 20, 20);
    page->setSpacing(0);
    page->addWidget(heading_);
    page->addWidget(classNameField_);
    page->addSpacing(20);
    auto* panels = new QHBoxLayout;
    panels->setSpacing(20);
    auto* inputColumn = new QVBoxLayout;
    inputColumn->setSpacing(4);
    // The panel takes all the spare height; the notes below it get only what they need and take no
    // room while hidden.
    inputColumn->addWidget(input_, 1);
    inputColumn->addWidget(errorNote_);
    inputColumn->addWidget(renameNote_);
    panels->addLayout(inputColumn, 1);
    auto* outputColumn = new QVBoxLayout;
    outputColumn->setSpacing(0);
    outputColumn->addWidget(optionsBar_);
    outputColumn->addWidget(output_, 1);
    panels->addLayout(outputColumn, 1);
    page->addLayout(panels, 1);

    redraw();
}

bool DataClassGeneratorTool::generating() const { return generation_->busy(); }

// Each palette is copied, changed and set again, because palette() gives read-only access. In the
// name field's style, the focused underline grows from 1 to 2 pixels while the padding above it
// shrinks from 5 to 4, so both states take 6 pixels and the text does not jump.
void DataClassGeneratorTool::applyColors(bool dark)
{
    const TextStyle& style = AppTheme::toolHeadingStyle(dark);
    heading_->setFont(style.font(heading_->font()));
    QPalette headingPalette = heading_->palette();
    headingPalette.setColor(QPalette::WindowText, style.color);
    heading_->setPalette(headingPalette);

    QPalette fieldPalette = classNameField_->palette();
    fieldPalette.setColor(QPalette::Text, QColor::fromRgba(dark ? colors::lightGrey : colors::nearBlack));
    fieldPalette.setColor(QPalette::PlaceholderText, QColor::fromRgba(kHintGrey));
    classNameField_->setPalette(fieldPalette);
    QPalette notePalette = renameNote_->palette();
    notePalette.setColor(QPalette::WindowText, QColor::fromRgba(dark ? colors::lightGrey : colors::nearBlack));
    renameNote_->setPalette(notePalette);
    QPalette errorPalette = errorNote_->palette();
    errorPalette.setColor(QPalette::WindowText, QColor::fromRgba(colors::red));
    errorNote_->setPalette(errorPalette);
    optionsBar_->applyColors(dark);
    // A dense Material field: no fill, a thin grey underline that turns blue while focused.
    classNameField_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; border-bottom: 1px solid %1;"
                       " padding: 6px 0px 5px 0px; }"
                       "QLineEdit:focus { border-bottom: 2px solid %2; padding-bottom: 4px; }")
            .arg(dark ? colors::css(colors::grey) : QStringLiteral("rgba(0, 0, 0, 107)"), colors::css(colors::blue)));
}

// Runs from the constructor, from the watcher and when an option changes. The theme flag is stored
// before the request because showResult, which may run inside it, draws the output with that flag.
// The output panel gets its new colours only through a result, so a theme change asks for a
// generation too, even when the sample is the same.
void DataClassGeneratorTool::redraw()
{
    dark_ = watcher_->watch(themeStateProvider);
    const DataClassGenerator& record = watcher_->watch(dataClassStateProvider);
    // The screen's colours and the input panel are drawn when the screen opens and when the flag changes,
    // never for an edit: restyling the field and the bar at every keystroke costs the window time it needs
    // for typing into a large sample.
    const bool themeChanged = drawnDark_ != dark_;
    if (themeChanged) applyColors(dark_);
    // Up to 256 characters, the result is on the screen before this call returns; above that the
    // old output stays until the worker's result arrives.
    generation_->request(record.jsonInput(), record.effectiveClassName(), optionsBar_->options());
    if (themeChanged) {
        input_->draw(dark_);
        drawnDark_ = dark_;
    }
}

// Prints before it shows: first the lookup lines, then the decoding error, then the generated
// text, which is printed even when empty.
void DataClassGeneratorTool::showResult(const GenerationResult& result)
{
    printEachLine(result.debugLines);
    if (!result.errorMessage.empty()) {
        std::string_view message = result.errorMessage;
        // One line break at the end is dropped, as the message goes out as a line of its own.
        // back() relies on the check for an empty message above.
        if (message.back() == '\n') message.remove_suffix(1);
        console::printErrorLine(message);
    }
    console::printLine(std::string_view(result.text.constData(), static_cast<std::size_t>(result.text.size())));
    // Shared with the result, not copied: a large output costs the window no copy of its own.
    output_->show(result.text, dark_);
    // Kept as UTF-8 for copying and saving, which therefore give what the panel last showed and
    // not what a running generation will bring.
    shownText_ = result.text;
    showRenames(result);
    showJsonError(result);
}

// Takes the old mark away before anything else, so a corrected sample loses it on the early return
// as well.
void DataClassGeneratorTool::showJsonError(const GenerationResult& result)
{
    QsciScintilla* editor = input_->panel()->editor();
    // Counted in bytes, the unit of Scintilla's positions.
    const int length = static_cast<int>(editor->length());
    // The clear and fill messages name no indicator and act on the current one, so it has to be
    // chosen first.
    editor->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kJsonErrorIndicator);
    editor->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, length);
    if (!result.jsonError) {
        errorNote_->hide();
        errorNote_->clear();
        return;
    }
    errorNote_->setText(QString::fromStdString(result.jsonError->text()));
    errorNote_->show();
    // Marks the character where reading stopped (the last one when the text ended too early).
    if (length > 0) {
        // With a length of 5 and an offset of 5, position 4 is marked. An empty editor is skipped
        // above, since length - 1 would be -1.
        const int at = std::min(static_cast<int>(result.jsonError->offset), length - 1);
        editor->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, at, 1);
    }
}

void DataClassGeneratorTool::copyOutput()
{
    // Without output the clipboard keeps what it held.
    if (shownText_.isEmpty()) return;
    QApplication::clipboard()->setText(QString::fromUtf8(shownText_));
}

QString DataClassGeneratorTool::suggestedFileName() const
{
    // Takes the name from the record as it is now, with the default standing in for an unusable
    // one, so the suggestion has a stem even when nothing was typed.
    const std::string name = watcher_->container().read(dataClassStateProvider).effectiveClassName().toStdString();
    return QString::fromStdString(classgen::snakeCase(name)) + QStringLiteral(".dart");
}

// QSaveFile writes to a temporary file and puts it in place of the target only on commit. If
// opening, writing or committing fails, the rest of the chain is skipped and a file already at the
// path keeps its contents. The bytes go out without text translation, so line ends stay as
// generated. A null `error` is allowed.
bool DataClassGeneratorTool::saveOutput(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(shownText_.data(), static_cast<qint64>(shownText_.size())) !=
            static_cast<qint64>(shownText_.size()) ||
        !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

void DataClassGeneratorTool::saveWithDialog()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as .dart"), suggestedFileName(),
                                                      QStringLiteral("Dart files (*.dart)"));
    // An empty path means the dialog was cancelled, which is no error.
    if (path.isEmpty()) return;
    QString error;
    if (!saveOutput(path, &error))
        QMessageBox::warning(this, QStringLiteral("Save as .dart"),
                             QStringLiteral("Could not write %1: %2").arg(path, error));
}

void DataClassGeneratorTool::showRenames(const GenerationResult& result)
{
    const std::vector<classgen::FieldRename>& renames = result.renames;
    // Clears the tooltip along with the text, so nothing of an earlier result remains.
    if (renames.empty()) {
        renameNote_->hide();
        renameNote_->clear();
        renameNote_->setToolTip(QString());
        return;
    }
    // Lets renameText tell fields of the root class, which need no class name, from those of
    // nested ones.
    const std::string root = watcher_->container().read(dataClassStateProvider).effectiveClassName().toStdString();
    QStringList shown;
    QStringList listed;
    // One pass fills both lists: the first 3 entries go to the line and the tooltip, the next 37
    // to the tooltip alone.
    for (std::size_t i = 0; i < renames.size() && i < kRenamesInTheTooltip; ++i) {
        const QString text = renameText(renames[i], root);
        if (i < kRenamesOnTheLine) shown << text;
        listed << text;
    }
    QString line = QStringLiteral("Renamed to keep field names unique: ") + shown.join(QStringLiteral("; "));
    // With 45 renames the line ends in "and 42 more" and the tooltip in "and 5 more"; with exactly
    // 3 neither has such an ending.
    if (renames.size() > kRenamesOnTheLine)
        line += QStringLiteral("; and %1 more").arg(renames.size() - kRenamesOnTheLine);
    if (renames.size() > kRenamesInTheTooltip)
        listed << QStringLiteral("and %1 more").arg(renames.size() - kRenamesInTheTooltip);
    renameNote_->setText(line);
    renameNote_->setToolTip(listed.join(QLatin1Char('\n')));
    renameNote_->show();
}

// The parent owns the new screen and deletes it; with a null parent that falls to the caller.
QWidget* createDataClassGeneratorTool(QWidget* parent) { return new DataClassGeneratorTool(parent); }
