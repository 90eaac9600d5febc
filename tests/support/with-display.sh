#!/usr/bin/env bash
# Runs a command with an X display: the caller's own when one is set, otherwise a private Xvfb
# server that lives only as long as the command. -displayfd makes the server pick a free display
# number itself, so test processes started in parallel never race for the same one.
# Usage: with-display.sh [--prime-atoms PROGRAM] COMMAND...
# PROGRAM (the built brisa-x-atoms) prepares a fresh server for JUCE's windows.
set -uo pipefail

primer=""
if [ "${1:-}" = "--prime-atoms" ]; then
    primer="$2"
    shift 2
fi

if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi

display_file="$(mktemp)"
# -noreset: a server resets (and forgets its atoms) when its last client leaves, the primer included.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT

for _ in $(seq 1 200); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done

display="$(head -n 1 "$display_file")"
if [ -z "$display" ]; then
    echo "with-display: Xvfb did not start" >&2
    exit 1
fi

if [ -n "$primer" ] && ! DISPLAY=":$display" "$primer"; then
    echo "with-display: could not prepare the X server" >&2
    exit 1
fi

DISPLAY=":$display" "$@"
