#pragma once

#include "tests/src/app/app_test_fixture.h"

// The shell's fresh start plus the studio's box at its first values, before every test of the Container Studio.
class ContainerStudioTestFixture : public AppTestFixture {
    Q_OBJECT

protected:
    void resetCells(cells::Container& container) override;
};
