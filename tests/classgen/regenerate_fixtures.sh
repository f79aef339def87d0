#!/bin/sh
# Regenerates corpus/*.dart (or *.rejected) from corpus/*.json with the reference Dart formatter.
# Usage: tests/classgen/regenerate_fixtures.sh <build dir>   (the build must contain classgen_unformatted)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
oracle="$here/../oracle/node_modules"
tool=$(find "$1" -type f -name classgen_unformatted | head -n 1)
[ -x "$tool" ] || { echo "classgen_unformatted not found under $1" >&2; exit 1; }
[ -d "$oracle/dart-style" ] || { echo "missing $oracle/dart-style (npm ci in tests/oracle)" >&2; exit 1; }
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
for json in "$here"/corpus/*.json; do
  base=${json%.json}
  "$tool" "$json" > "$tmp"
  NODE_PATH="$oracle" node "$here/format_with_oracle.js" "$tmp" "$base"
done
echo "fixtures written to $here/corpus"
