#!/usr/bin/env bash
# Writes a PNG of every screen in both themes into the given folder (default: screenshots/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVANE_BUILD_DIR:-$here/build}"
out=$(realpath -m "${1:-$here/screenshots}")
bash "$here/tools/setup.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target korvane_screenshots -j"$(nproc)"
xvfb-run -a -s "-screen 0 1400x900x24" "$build/tools/korvane_screenshots" "$out"
