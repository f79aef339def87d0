#!/usr/bin/env bash
# Builds the benchmarks and runs every one of them (bench/*/bench_*), printing their figures.
# Some start windows: run under xvfb-run when there is no display. Pass names to run only those.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVANE_BUILD_DIR:-$here/build-bench}"
KORVANE_WITH_ORACLES=1 bash "$here/tools/setup.sh"
for f in "$here"/bench/*/package.json; do
  [[ -f "$f" ]] || continue
  d=$(dirname "$f")
  [[ -d "$d/node_modules" ]] || (cd "$d" && npm install --no-audit --no-fund --loglevel=error)
done
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=ON
cmake --build "$build" -j"$(nproc)"
runner=()
[[ -n "${DISPLAY:-}" ]] || runner=(xvfb-run -a -s "-screen 0 1400x900x24")
for exe in $(find "$build/bench" -mindepth 2 -maxdepth 2 -type f -executable -name 'bench_*' | sort); do
  name=$(basename "$exe")
  if (($#)) && [[ ! " $* " == *" $name "* ]]; then continue; fi
  echo "== $name"
  (cd "$(dirname "$exe")" && "${runner[@]}" "$exe")
done
