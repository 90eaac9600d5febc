#!/usr/bin/env bash
# Configures and builds into build/: everything (plug-ins, tools, tests, benchmarks), or only the
# targets named in BRISA_BUILD_TARGETS (e.g. BRISA_BUILD_TARGETS=BrisaProduct, the main job's).
# Extra arguments go to the configure step, e.g. -DBRISA_AAX_SDK_PATH=/path/to/sdk.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"

. "$root/scripts/ccache-env.sh"

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BRISA_BUILD_TYPE:-Release}" "$@"
targets=()
for target in ${BRISA_BUILD_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
