#!/usr/bin/env bash
# Starts the built Standalone app under the display wrapper (always a private Xvfb), waits for its window to be mapped and painted, and writes a picture of that window.
# The app runs with a throw-away home folder, so its settings never touch the user's.
# Usage: scripts/screenshot-standalone.sh [picture, default out/standalone.png]
# BRISA_STANDALONE overrides the app (default build/Brisa_artefacts/Release/Standalone/Brisa).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"
app="${BRISA_STANDALONE:-$build_dir/Brisa_artefacts/Release/Standalone/Brisa}"
picture="$(realpath -m "${1:-$root/out/standalone.png}")"

"$root/scripts/install-deps.sh"
for built in "$app" "$build_dir/bin/brisa-x-atoms"; do
    if [ ! -x "$built" ]; then
        echo "screenshot: $built is missing; build first (scripts/build.sh)" >&2
        exit 1
    fi
done
mkdir -p "$(dirname "$picture")"

# Runs inside the display: $1 the app, $2 the picture.
inside_display='
set -euo pipefail
home="$(mktemp -d)"
HOME="$home" "$1" >/dev/null 2>&1 &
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
import -window "$window" "$2"
'

"$root/tests/support/with-display.sh" --prime-atoms "$build_dir/bin/brisa-x-atoms" \
    bash -c "$inside_display" screenshot "$app" "$picture"
echo "screenshot: $picture"
