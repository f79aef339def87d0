/*
 * Hands the new screen to its caller as a plain QWidget.
 */
#include "src/app/tools/tool_factories.h"
#include "src/container_studio/screens/container_builder.h"

QWidget* createContainerBuilder(QWidget* parent) { return new ContainerBuilder(parent); }
