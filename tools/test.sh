#!/usr/bin/env bash
# Installs what is missing (packages and the pinned npm test oracles), builds everything and runs every
# test with CTest, headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVANE_BUILD_DIR:-$here/build-tests}"
KORVANE_WITH_ORACLES=1 bash "$here/tools/setup.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_TESTS=ON -DKORVANE_WERROR=ON
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
