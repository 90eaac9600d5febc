#!/usr/bin/env bash
# Configures a sanitizer build in its own folder and builds the given targets; used by the
# sanitizer scripts. BRISA_BUILD_JOBS limits the parallel jobs (default: every core).
# Usage: scripts/sanitizer-build.sh BUILD_DIR BUILD_TYPE SANITIZER_OPTION TARGET...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$1"
build_type="$2"
option="$3"
shift 3

. "$root/scripts/ccache-env.sh"
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -D"$option"=ON -DBRISA_BUILD_BENCH=OFF
cmake --build "$build_dir" --parallel "${BRISA_BUILD_JOBS:-$(nproc)}" --target "$@"
