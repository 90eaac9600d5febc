#!/usr/bin/env bash
# Builds the GUI tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, a
# Debug build so that JUCE's leak detector is compiled in, and runs them through the display
# wrapper. A sanitizer report stops the run at once; leaked objects (JUCE's leak detector or
# LeakSanitizer at exit) or a dangling deletion fail it afterwards. JUCE's failed assertions
# are listed at the end for a person to judge: the component tests work on components that
# are not on screen, which some of JUCE's checks expect to be.
# Usage: scripts/asan.sh [gtest filter, default every test]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_ASAN_BUILD_DIR:-$root/build-asan}"
filter="${1:-*}"

"$root/scripts/sanitizer-build.sh" "$build_dir" Debug BRISA_ADDRESS_SANITIZER BrisaGuiTests

tests="$build_dir/tests/editor/BrisaGuiTests"
# The detector's report text is in the program only when JUCE's leak checks are compiled in.
if ! grep -q "Leaked objects detected" "$tests"; then
    echo "asan: JUCE's leak detector is not active in $tests" >&2
    exit 1
fi

log="$build_dir/BrisaGuiTests.log"
status=0
ASAN_OPTIONS="halt_on_error=1 detect_leaks=1 strict_string_checks=1 detect_stack_use_after_return=1 ${ASAN_OPTIONS:-}" \
UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}" \
    "$root/tests/support/with-display.sh" --prime-atoms "$build_dir/bin/brisa-x-atoms" \
    "$tests" --gtest_filter="$filter" 2>&1 | tee "$log" || status=$?

if grep -E "Leaked objects detected|Dangling pointer deletion" "$log"; then
    echo "asan: JUCE's leak detector reported the faults above" >&2
    status=1
fi
if grep -q "JUCE Assertion failure" "$log"; then
    echo "asan: JUCE assertions that failed (count, place):"
    grep -o "JUCE Assertion failure in .*" "$log" | sort | uniq -c
fi
exit $status
