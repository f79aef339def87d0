#!/bin/sh
# Regenerates options/*.dart from options/NAME.json and the generator flags in options/NAME.flags with the
# reference Dart formatter.
# Usage: tests/classgen/regenerate_option_fixtures.sh <build dir>   (the build must contain classgen_unformatted)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
oracle="$here/../oracle/node_modules"
tool=$(find "$1" -type f -name classgen_unformatted | head -n 1)
[ -x "$tool" ] || { echo "classgen_unformatted not found under $1" >&2; exit 1; }
[ -d "$oracle/dart-style" ] || { echo "missing $oracle/dart-style (npm ci in tests/oracle)" >&2; exit 1; }
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
for flags in "$here"/options/*.flags; do
  base=${flags%.flags}
  # The flags are words without blanks or shell characters; splitting them is intended.
  # shellcheck disable=SC2046
  "$tool" "$base.json" $(cat "$flags") > "$tmp"
  NODE_PATH="$oracle" node "$here/format_with_oracle.js" "$tmp" "$base"
done
echo "option fixtures written to $here/options"
