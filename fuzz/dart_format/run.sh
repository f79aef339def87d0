#!/bin/sh
# Builds and runs the formatter fuzzer with clang (needs libclang-rt-14-dev for -fsanitize=fuzzer).
# Usage: fuzz/dart_format/run.sh [seconds]   (default 180); seeds come from the test fixtures.
set -e
here=$(cd "$(dirname "$0")" && pwd)
src="$here/../../platform/dart_format"
out="${TMPDIR:-/tmp}/korvane_fuzz_dart_format"
mkdir -p "$out/corpus"
clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$src" "$here/fuzz_dart_format.cpp" "$src"/*.cpp \
  -o "$out/fuzz_dart_format"
cp "$here"/../../tests/platform/dart_format/fixtures/*.input.dart "$out/corpus/" 2>/dev/null || true
cd "$out"
exec ./fuzz_dart_format -max_total_time="${1:-180}" -timeout=10 -max_len=4096 corpus
