#!/usr/bin/env bash
# Builds everything (what the main job left out: tests, benchmarks, tools) and runs every test
# through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"

"$root/scripts/build.sh"
cd "$build_dir"
ctest --output-on-failure --timeout 900 -j 2
