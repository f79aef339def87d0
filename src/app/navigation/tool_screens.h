#pragma once

class QWidget;

// The five screens of the tool view, each made afresh when its entry is selected. Each tool folder
// defines its own factory.
QWidget* createApiToolWindow(QWidget* parent);
QWidget* createDataClassGeneratorTool(QWidget* parent);
QWidget* createContainerBuilder(QWidget* parent);
QWidget* createSettingsView(QWidget* parent);
QWidget* createAboutView(QWidget* parent);

// The navigator's plus icon: stores a new request tab and selects it, whichever tool is on show.
void createApiToolTab();
