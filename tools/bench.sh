#!/usr/bin/env bash
# Builds the benchmarks and runs them, printing their figures. Pass bench folder names (startup, classgen, ...)
# to run only those. Windows are opened under xvfb-run when there is no display. Every figure line also goes into
# one table, bench-results.tsv in the build folder (bench folder, program, line as printed), shown at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVANE_BUILD_DIR:-$here/build-bench}"
KORVANE_WITH_ORACLES=1 bash "$here/tools/setup.sh"
# Benchmarks only: simdjson, measured beside the generator's own JSON reader.
if ! dpkg-query -W -f='${Status}' libsimdjson-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends libsimdjson-dev
fi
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
table="$build/bench-results.tsv"
printf 'bench\tprogram\tfigures\n' >"$table"
# Shows a program's output as it comes and adds its lines to the table.
record() {
  local bench=$1 program=$2
  while IFS= read -r line; do
    printf '%s\n' "$line"
    if [[ -n "${line// /}" ]]; then printf '%s\t%s\t%s\n' "$bench" "$program" "$line" >>"$table"; fi
  done
}
# Qt's notes about the virtual screen are no figures.
quiet() { grep -v -e 'propagateSizeHints' -e 'XDG_RUNTIME_DIR' || true; }
# A folder's run_*.sh script, when it has one, runs its figures with their reference tools; otherwise every
# executable of the folder whose name says bench.
for dir in "$here"/bench/*/; do
  name=$(basename "$dir")
  [[ -f "$dir/CMakeLists.txt" ]] || continue
  if (($#)) && [[ ! " $* " == *" $name "* ]]; then continue; fi
  echo "== $name"
  scripts=("$dir"run_*.sh)
  if [[ -f "${scripts[0]}" ]]; then
    for s in "${scripts[@]}"; do "${runner[@]}" sh "$s" "$build" 2>&1 | quiet | record "$name" "$(basename "$s")"; done
  else
    for exe in $(find "$build/bench/$name" -maxdepth 1 -type f -executable -name '*bench*' | sort); do
      (cd "$(dirname "$exe")" && "${runner[@]}" "$exe") 2>&1 | quiet | record "$name" "$(basename "$exe")"
    done
  fi
done
echo "== all figures: $table"
column -t -s $'\t' "$table" 2>/dev/null || cat "$table"
