#!/usr/bin/env bash
# Runs the Windows installer as a user does (no /S) under Wine on the X display named by DISPLAY,
# takes a picture of its welcome page, of the licence page after Next and of the components page
# after I Agree, then cancels it as a user would (Cancel, then Yes) and waits for it to end.
# Usage: installer-pictures.sh PREFIX INSTALLER OUT-FOLDER
# Writes OUT-FOLDER/installer-welcome.png, installer-licence.png and installer-components.png.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$1"
installer="$2"
out="$3"
mkdir -p "$out"

"$here/../support/with-wine.sh" "$prefix" "$installer" >/dev/null 2>&1 &
installer_pid=$!
trap 'kill "$installer_pid" 2>/dev/null || true' EXIT

# The installer's window, and later its question, by their title.
find_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true
}

wait_for_window() {
    local window=""
    for _ in $(seq 1 300); do
        window="$(find_window "$1")"
        [ -n "$window" ] && { echo "$window"; return 0; }
        kill -0 "$installer_pid" 2>/dev/null || { echo "the installer ended before showing '$1'" >&2; return 1; }
        sleep 0.2
    done
    echo "no window '$1' appeared" >&2
    return 1
}

# A picture of the window once it shows a page other than the one in $2 (none for the first)
# and has stopped changing: pages are painted in a few steps.
picture() {
    local file="$1" before="${2:-}" last=""
    for _ in $(seq 1 150); do
        sleep 0.3
        import -window "$window" "$file.new.png"
        if [ -n "$before" ] && compare -metric AE "$file.new.png" "$before" null: 2>/dev/null; then
            continue
        fi
        if [ -n "$last" ] && compare -metric AE "$file.new.png" "$last" null: 2>/dev/null; then
            mv "$file.new.png" "$file"
            rm -f "$last"
            return 0
        fi
        last="$file.last.png"
        mv "$file.new.png" "$last"
    done
    echo "the installer's page did not settle for $file" >&2
    return 1
}

press() {
    xdotool windowfocus --sync "$1"
    xdotool key "$2"
}

window="$(wait_for_window '^Brisa .* Setup')"
picture "$out/installer-welcome.png"
press "$window" Return
picture "$out/installer-licence.png" "$out/installer-welcome.png"
press "$window" Return
picture "$out/installer-components.png" "$out/installer-licence.png"

# Cancel asks whether to quit; Yes is its default button.
press "$window" Escape
sleep 1
question=""
for candidate in $(xdotool search --onlyvisible --name '^Brisa .* Setup' 2>/dev/null); do
    [ "$candidate" != "$window" ] && question="$candidate"
done
[ -n "$question" ] || { echo "Cancel asked nothing" >&2; exit 1; }
press "$question" Return

for _ in $(seq 1 300); do
    kill -0 "$installer_pid" 2>/dev/null || { wait "$installer_pid" || true; trap - EXIT; exit 0; }
    sleep 0.2
done
echo "the installer did not end after Cancel" >&2
exit 1
