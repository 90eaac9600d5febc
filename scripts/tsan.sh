#!/usr/bin/env bash
# Builds the test suites with ThreadSanitizer in build-tsan/ and runs the tests that drive one
# processor from several threads at once (audio, automation, session save/restore, slots), the
# GUI ones with the editor open on the message thread, through the display wrapper.
# Usage: scripts/tsan.sh [gtest filter, default the concurrency tests and the editor's
# automation from another thread]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_TSAN_BUILD_DIR:-$root/build-tsan}"
filter="${1:-*Concurrency*:*FromAnotherThread*}"

"$root/scripts/sanitizer-build.sh" "$build_dir" RelWithDebInfo BRISA_THREAD_SANITIZER BrisaTests BrisaGuiTests

# halt_on_error makes any reported race fail the run.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$build_dir/tests/BrisaTests" --gtest_filter="$filter"
"$root/tests/support/with-display.sh" --prime-atoms "$build_dir/bin/brisa-x-atoms" \
    "$build_dir/tests/editor/BrisaGuiTests" --gtest_filter="$filter"
