#!/usr/bin/env bash
# Cross-builds the Windows build (scripts/build-windows.sh) and runs its tests under Wine
# through CTest: the suites that need no display, the AAX entry-point DLL, the Windows host with
# the built VST3 and its editor, the Standalone's window, and the exchange of renders, sessions
# and presets with the Linux build (build/, made first by scripts/build.sh; left out without it).
# The run gets a fresh Wine prefix and one private X display for all its windows.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_WINDOWS_BUILD_DIR:-$root/build-windows}"

"$root/scripts/build-windows.sh" -DBRISA_LINUX_BUILD_DIR="${BRISA_BUILD_DIR:-$root/build}"

cd "$build_dir"
prefix="$build_dir/wine-prefix"
"$root/tests/support/with-wine.sh" "$prefix" --fresh
# Wine draws its windows (and JUCE's message window) on an X display: one private display
# serves the whole run. The Wine server started for the run is ended with it.
trap 'WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true' EXIT
"$root/tests/support/with-display.sh" ctest --output-on-failure --timeout 900 -j 2
