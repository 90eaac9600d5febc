#!/usr/bin/env bash
# Starts the built Standalone app under the display wrapper (always a private Xvfb), waits for its window to be mapped and painted, and writes a picture of that window.
# The app runs with a throw-away home folder, so its settings never touch the user's.
# Usage: scripts/screenshot-standalone.sh [picture, default out/standalone.png] [RUNNER...]
# BRISA_STANDALONE overrides the app (default build/Brisa_artefacts/Release/Standalone/Brisa).
# A RUNNER starts the app, e.g. the Windows build's Brisa.exe under Wine:
#   BRISA_STANDALONE=build-windows/Brisa_artefacts/Release/Standalone/Brisa.exe \
#   scripts/screenshot-standalone.sh out/windows-standalone.png tests/support/with-wine.sh build-windows/wine-prefix
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"
app="${BRISA_STANDALONE:-$build_dir/Brisa_artefacts/Release/Standalone/Brisa}"
picture="$(realpath -m "${1:-$root/out/standalone.png}")"
runner=("${@:2}")

"$root/scripts/install-deps.sh"
for built in "$app" "$build_dir/bin/brisa-x-atoms"; do
    if [ ! -f "$built" ]; then
        echo "screenshot: $built is missing; build first (scripts/build.sh)" >&2
        exit 1
    fi
done
mkdir -p "$(dirname "$picture")"

# Runs inside the display: $1 the picture, then the runner's words and the app.
inside_display='
set -euo pipefail
picture="$1"
shift
home="$(mktemp -d)"
HOME="$home" "$@" >/dev/null 2>&1 &
app_pid=$!
trap "kill $app_pid 2>/dev/null; wait $app_pid 2>/dev/null || true; rm -rf \"$home\"" EXIT

window=""
for _ in $(seq 1 200); do
    kill -0 "$app_pid" 2>/dev/null || { echo "screenshot: the app quit before showing its window" >&2; exit 1; }
    window="$(xwininfo -root -tree | awk "/\"Brisa\": \(/ { print \$1; exit }")"
    [ -n "$window" ] && xwininfo -id "$window" | grep -q "Map State: IsViewable" && break
    window=""
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: no Brisa window appeared" >&2; exit 1; }

# Let the first frames (and any opening animation) be painted.
sleep 2
import -window "$window" "$picture"
'

"$root/tests/support/with-display.sh" --prime-atoms "$build_dir/bin/brisa-x-atoms" \
    bash -c "$inside_display" screenshot "$picture" "${runner[@]}" "$app"
echo "screenshot: $picture"
