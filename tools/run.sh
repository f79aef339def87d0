#!/usr/bin/env bash
# Installs what is missing, builds Korvane and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVANE_BUILD_DIR:-$here/build}"
bash "$here/tools/setup.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DKORVANE_BUILD_TESTS=OFF
cmake --build "$build" --target korvane -j"$(nproc)"
exec "$build/src/korvane"
