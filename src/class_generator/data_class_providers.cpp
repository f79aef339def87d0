/*
 * Starts the generator's record from a small JSON sample and a class name.
 */
#include "src/class_generator/data_class_providers.h"

const cells::ValueProvider<DataClassGenerator> dataClassStateProvider{[] {
    return DataClassGenerator(QStringLiteral("{\n \"id\":0,\n \"name\":\"korvane\"\n }"), QString(),
                              QStringLiteral("KorvaneClass"));
}};
