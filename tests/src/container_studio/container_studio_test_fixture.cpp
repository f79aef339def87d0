/*
 * Resets the shell's cells through the base fixture, then the two cells of the Container Studio.
 */
#include "tests/src/container_studio/container_studio_test_fixture.h"

#include "src/container_studio/container_studio_provider.h"

void ContainerStudioTestFixture::resetCells(cells::Container& container)
{
    AppTestFixture::resetCells(container);
    resetCell(container, containerStateProvider);
    resetCell(container, containerCodeFormattedProvider);
}
