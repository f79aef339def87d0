#include "src/tool/tool_screens.h"
#include "src/widget/placeholder_screen.h"

// Stands in until this tool is built.
QWidget* createDataClassGeneratorTool(QWidget* parent) { return new PlaceholderScreen(parent); }
