#pragma once

class QWidget;

// The screens and actions each tool folder defines for the shell. They live with the tools, which the program
// loads once its first frame is on screen; the shell reaches them through ToolsApi, never by these names.
QWidget* createApiToolWindow(QWidget* parent);
QWidget* createDataClassGeneratorTool(QWidget* parent);
QWidget* createContainerBuilder(QWidget* parent);
QWidget* createSettingsView(QWidget* parent);

// Stores a new request tab and selects it, whichever tool is on show.
void createApiToolTab();
