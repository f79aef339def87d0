#!/bin/sh
# Builds the generator's libFuzzer target with clang (ASan + libFuzzer) and runs it.
# Usage: fuzz/classgen/run_fuzz.sh [seconds=300] [build dir=/tmp/korvane-classgen-fuzz]
# Needs clang++-14 with its fuzzer runtime (Debian: apt-get install clang-14 libclang-rt-14-dev).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-300}
out=${2:-/tmp/korvane-classgen-fuzz}
mkdir -p "$out/corpus"
cp "$root"/tests/classgen/corpus/*.json "$out/corpus/" 2>/dev/null || true
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -I"$root/tests/classgen" -I"$root/platform/dart_format" \
  "$here/classgen_fuzz.cpp" "$root"/classgen/*.cpp "$root/tests/classgen/literal_summary.cpp" \
  "$root"/platform/dart_format/*.cpp \
  -o "$out/classgen_fuzz"
cd "$out"
./classgen_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
  -dict="$here/json.dict" corpus
