/*
 * Joins an editable JSON panel to the shared record. Edits travel one way, from the panel's change
 * handler through the global container into dataClassStateProvider; nothing here writes the
 * record's text back into the panel. After construction, draw() touches only the colours.
 */
#include "src/class_generator/input_code_field.h"
#include "src/widgets/palette.h"

#include "platform/cells/container.h"
#include "platform/code_panel/code_panel.h"
#include "src/app/console.h"
#include "src/class_generator/data_class_providers.h"

#include <QVBoxLayout>

InputCodeField::InputCodeField(const QString& text, bool dark, QWidget* parent) : QWidget(parent)
{
    code_panel::CodePanelConfig config;
    config.language = code_panel::Language::Json;
    config.borderColor = QColor::fromRgba(colors::blue);
    config.darkTheme = &highlight::themes::vs2015();
    config.lightTheme = &highlight::themes::a11yLight();
    config.readOnly = false;
    config.accessibleName = QStringLiteral("JSON input");
    config.dark = dark;
    panel_ = new code_panel::CodePanel(config, this);
    // The text goes in before the handler is set, so loading it does not write the record.
    panel_->setText(text);
    panel_->setChangeHandler([](const QString& whole) {
        cells::Container::global().update(dataClassStateProvider,
                                          [&whole](const DataClassGenerator& r) { return r.copyWith(whole); });
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
}

void InputCodeField::draw(bool dark)
{
    panel_->setDarkMode(dark);
    console::printLine(dark ? "isDark : true" : "isDark : false");
}
