/*
 * Creates the container builder screen, owned by the given parent.
 */
#include "src/tool/container_builder/container_builder.h"
#include "src/tool/tool_screens.h"

QWidget* createContainerBuilder(QWidget* parent) { return new ContainerBuilder(parent); }
