#include "src/container_studio/screens/container_code_field.h"
#include "src/widgets/palette.h"

#include "platform/cells/watcher.h"
#include "platform/code_panel/code_panel.h"
#include "src/app/common_providers.h"
#include "src/container_studio/container_studio_provider.h"

#include <QVBoxLayout>

#include <cmath>

namespace {

// Rounds up to a whole number and prints it as Dart prints a double: "58.0", "-0.0" for negative zero.
QString formatNumber(double value)
{
    const double up = std::ceil(value);
    if (std::isnan(up)) return QStringLiteral("NaN");
    if (std::isinf(up)) return up > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = QString::number(std::fabs(up), 'f', 0) + QStringLiteral(".0");
    if (std::signbit(up)) text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace

QString ContainerCodeField::generataCode(const ContainerStudioState& state)
{
    QString code;
    code.reserve(420);
    code += QStringLiteral("        Container(\n          height: ");
    code += formatNumber(state.height);
    code += QStringLiteral(",\n          width: ");
    code += formatNumber(state.width);
    code += QStringLiteral(
        ",\n          decoration: BoxDecoration(\n            color: Colors.blue,\n"
        "            borderRadius: BorderRadius.circular(");
    code += formatNumber(state.borderRadius);
    code += QStringLiteral(
        "),\n            boxShadow: [\n              BoxShadow(\n                color: Colors.grey,\n"
        "                offset: Offset(");
    code += formatNumber(state.offsetX);
    code += QStringLiteral(", ");
    code += formatNumber(state.offsetY);
    code += QStringLiteral("),\n                blurRadius: ");
    code += formatNumber(state.blurRadius);
    code += QStringLiteral(",\n                spreadRadius: ");
    code += formatNumber(state.spreadRadius);
    code += QStringLiteral(",\n              )\n            ]\n          ),\n        ),\n      ");
    return code;
}

ContainerCodeField::ContainerCodeField(QWidget* parent)
    : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); })), panel_(nullptr)
{
    code_panel::CodePanelConfig config;
    config.language = code_panel::Language::Dart;
    config.darkTheme = &highlight::themes::vs2015();
    config.lightTheme = &highlight::themes::a11yLight();
    config.readOnly = true;
    config.frame = code_panel::Frame::BlackTint;
    config.accessibleName = QStringLiteral("Container code");
    config.dark = watcher_->container().read(themeStateProvider);
    panel_ = new code_panel::CodePanel(config, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    redraw();
}

void ContainerCodeField::redraw()
{
    panel_->setDarkMode(watcher_->watch(themeStateProvider));
    panel_->setText(generataCode(watcher_->watch(containerStateProvider)));
}
