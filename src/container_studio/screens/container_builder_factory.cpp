#include "src/container_studio/screens/container_builder.h"
#include "src/app/navigation/tool_screens.h"

QWidget* createContainerBuilder(QWidget* parent) { return new ContainerBuilder(parent); }
