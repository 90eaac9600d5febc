#!/usr/bin/env bash
# Runs a command with a private Xvfb server that lives only as long as the command, on a display
# number drawn from a random range (one that is taken is skipped), so test processes started in
# parallel never share a server. A DISPLAY already set is never used: on a developer's desktop
# the tests would open windows on the real screen, race its focus and type synthetic keys into
# whatever window has it.
# Usage: with-display.sh [--prime-atoms PROGRAM] COMMAND...
# PROGRAM (the built brisa-x-atoms) prepares a fresh server for JUCE's windows.
set -uo pipefail

primer=""
if [ "${1:-}" = "--prime-atoms" ]; then
    primer="$2"
    shift 2
fi

unset DISPLAY XAUTHORITY

display_file="$(mktemp)"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }; rm -f "$display_file"' EXIT

# Starts a server on display $1 and waits until it is ready; fails when that display is taken
# (the server claims its lock file atomically, so parallel runs never share one).
# -noreset: a server resets (and forgets its atoms) when its last client leaves, the primer included.
# The screen holds the editor at 200 % (1664 x 960) with a window's title bar, so it can be captured.
start_server() {
    : >"$display_file"
    Xvfb ":$1" -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        [ -s "$display_file" ] && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    return 1
}

# JUCE falls back to display :0 when DISPLAY is unset, so a program run without this wrapper
# would connect to our server if it sat there and break when it goes: keep well away from :0.
display=""
first=$(( 100 + RANDOM % 800 ))
for n in $(seq "$first" $(( first + 40 ))); do
    if start_server "$n"; then
        display="$n"
        break
    fi
done

if [ -z "$display" ]; then
    echo "with-display: Xvfb did not start" >&2
    exit 1
fi

if [ -n "$primer" ] && ! DISPLAY=":$display" "$primer"; then
    echo "with-display: could not prepare the X server" >&2
    exit 1
fi

DISPLAY=":$display" "$@"
