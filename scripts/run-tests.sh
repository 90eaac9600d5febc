#!/usr/bin/env bash
# Builds everything (what the main job left out: tests, benchmarks, tools) and runs every test
# through CTest; then the same for the Windows build, cross-built and run under Wine
# (scripts/test-windows.sh); then makes the release artefacts (scripts/package.sh) and runs the
# tests that install them as a user would (CTest label "packaging"). BRISA_WINDOWS=0 leaves
# Windows out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"

"$root/scripts/build.sh"
(cd "$build_dir" && ctest --output-on-failure --timeout 900 -j 2 -LE packaging)

packaging_labels=(-L packaging)
if [ "${BRISA_WINDOWS:-1}" != "0" ]; then
    BRISA_BUILD_DIR="$build_dir" "$root/scripts/test-windows.sh"
else
    packaging_labels+=(-LE windows)
fi

BRISA_BUILD_DIR="$build_dir" "$root/scripts/package.sh"
(cd "$build_dir" && ctest --output-on-failure --timeout 900 -j 2 "${packaging_labels[@]}")
