#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in
# build-fuzz/ and runs each one for a while, starting from its committed seed corpus.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true

. "$root/scripts/ccache-env.sh"
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DBRISA_BUILD_FUZZERS=ON -DBRISA_BUILD_BENCH=OFF

declare -A corpora=(
    [brisa_state_fuzzer]="$root/tests/fuzz/corpus/state"
    [brisa_preset_fuzzer]="$root/tests/fuzz/corpus/preset"
)
# Further seed folders: the session blocks released versions wrote.
declare -A more_seeds=(
    [brisa_state_fuzzer]="$root/tests/plugin/sessions"
)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for t in "${!corpora[@]}"; do
        [ -d "${corpora[$t]}" ] && targets+=("$t")
    done
fi

cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"

# The targets build processors, which install presets below HOME, and keep scratch files in the
# temporary folder: each run gets a fresh folder for both, removed afterwards.
home=""
trap '[ -n "$home" ] && rm -rf "$home"' EXIT

status=0
for t in "${targets[@]}"; do
    work="$build_dir/fuzz-work/$t"
    mkdir -p "$work/corpus"
    home="$(mktemp -d)"
    echo "== $t: ${seconds}s"
    # New inputs go to the scratch corpus; the committed seeds are only read.
    HOME="$home" TMPDIR="$home" "$build_dir/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$work/" "$work/corpus" "${corpora[$t]}" ${more_seeds[$t]:+"${more_seeds[$t]}"} || status=1
    rm -rf "$home"
    home=""
done
exit $status
