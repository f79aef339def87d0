#!/bin/sh
# Every API Playground figure, each in a process of its own so peak memory is its own.
# Usage: bench/api_playground/run_api_playground_bench.sh <build-dir>
set -e
bin="${1:-build}/bench/api_playground/api_playground_bench"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
quiet='^Instance manager\|^index of tool\|^Request Body\|^Url from'
echo "== 10 MB response"; "$bin" response 10000000 | grep -v "$quiet"
echo "== 100 MB response"; "$bin" response 100000000 5 | grep -v "$quiet"
echo "== answer with 1,000 headers"; "$bin" headers 1000 | grep -v "$quiet"
echo "== typing in a URL with 50 params"; "$bin" urltype 50 | grep -v "$quiet"
echo "== open with 100 tabs"; "$bin" open 100 | grep -v "$quiet"
echo "== typing into a body with 100 tabs"; "$bin" type 100 | grep -v "$quiet"
echo "== find and JSON path filter on 100 MB"; "$(dirname "$bin")/response_tools_bench" 100
echo "== closing a tab that shows 100 MB"; "$bin" close 100000000 | grep -v "$quiet"
