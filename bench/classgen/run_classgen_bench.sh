#!/bin/sh
# Generate speed beside quicktype-core, on the same files, in one run.
# Usage: bench/classgen/run_classgen_bench.sh <build dir configured with -DKORVANE_BUILD_BENCH=ON>
# Needs `npm ci` (or `npm install`) in bench/oracle for the quicktype-core column.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bench=$(find "$1" -type f -name classgen_bench | head -n 1)
[ -x "$bench" ] || { echo "classgen_bench not found under $1" >&2; exit 1; }
samples=$(mktemp -d)
trap 'rm -rf "$samples"' EXIT
"$bench" write "$samples"
echo "== Korvane DartCodeGenerator::generate (decode, analyse, write, format)"
"$bench" time "$samples"
echo "== Korvane, first generate of a fresh process (cold), five processes each"
for sample in records_1MB records_10MB; do
  for i in 1 2 3 4 5; do "$bench" cold "$samples/$sample.json"; done
done
reader=$(find "$1" -type f -name json_reader_bench | head -n 1)
if [ -x "$reader" ]; then
  echo "== The generator's JSON reader beside simdjson"
  "$reader" "$samples"
fi
echo "== quicktype-core, Dart, in-process"
NODE_PATH="$here/../oracle/node_modules" node "$here/quicktype_bench.js" "$samples"
screen=$(find "$1" -type f -name classgen_screen_bench | head -n 1)
if [ -x "$screen" ]; then
  echo "== Typing into the generator screen"
  "$screen" 2>/dev/null
fi
# Whole processes: `korvane classes` beside the quicktype CLI, `korvane format` beside dart-style in node.
# quicktype's CLI comes from bench/oracle (npm package quicktype); QUICKTYPE_CLI points elsewhere.
korvane=$(find "$1" -type f -name korvane -perm -u+x | head -n 1)
if [ -x "$korvane" ]; then
  echo "== Whole processes"
  # 80 objects of distinct shapes give about 100 KB of classes.
  node -e 'const o = {}; for (let i = 0; i < 80; i++) o["shape_" + i] = {["a_" + i]: 1, ["b_" + i]: "x",
    c: {["d_" + i]: true}, items: [{sku: "X", qty: 2}]}; console.log(JSON.stringify(o))' > "$samples/shapes_80.json"
  QT_QPA_PLATFORM=offscreen "$korvane" classes "$samples/shapes_80.json" --name KorvaneClass > "$samples/classes_100KB.dart"
  cli=${QUICKTYPE_CLI:-$here/../oracle/node_modules/quicktype/dist/index.js}
  [ -f "$cli" ] || cli=-
  node "$here/command_line_bench.js" "$korvane" "$samples/classes_100KB.dart" "$cli" \
    "$samples/records_1MB.json" "$samples/records_10MB.json"
fi
