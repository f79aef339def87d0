/*
 * Puts generated code into a read-only panel that fills the widget; text only flows in, so no
 * change handler is set.
 */
#include "src/class_generator/output_code_field.h"
#include "src/widgets/palette.h"

#include "platform/code_panel/code_panel.h"

#include <QVBoxLayout>

OutputCodeField::OutputCodeField(bool dark, QWidget* parent) : QWidget(parent)
{
    code_panel::CodePanelConfig config;
    config.language = code_panel::Language::Dart;
    config.borderColor = QColor::fromRgba(colors::blue);
    config.darkTheme = &highlight::themes::vs2015();
    config.lightTheme = &highlight::themes::a11yLight();
    config.readOnly = true;
    config.accessibleName = QStringLiteral("Generated Dart classes");
    config.dark = dark;
    panel_ = new code_panel::CodePanel(config, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
}

// This overload hides QWidget::show(), so a plain show() without arguments does not compile on
// this type; setVisible(true) still works.
void OutputCodeField::show(const QByteArray& code, bool dark)
{
    panel_->setDarkMode(dark);
    panel_->setUtf8Text(code);
}
