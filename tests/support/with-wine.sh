#!/usr/bin/env bash
# Runs a Windows program of the Windows build under Wine, in the Wine prefix given (a folder of
# the build, made on first use), so it runs with a Windows profile of its own: its roaming
# application-data folder, where the presets live, is never the user's, nor is ~/.wine used.
# Usage: with-wine.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#        with-wine.sh PREFIX --fresh    (ends the prefix's Wine server, makes the prefix anew)
#
# Wine maps the Linux root to drive Z: and starts programs in the caller's folder (on Z:), so
# absolute Linux paths built into the tests resolve to the same files.
set -euo pipefail

prefix="$1"
shift

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer dialogs: nothing here needs .NET or an HTML engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The test programs check that they run in this prefix before they touch a profile folder.
export BRISA_WINE_TEST_PREFIX="$prefix"

fresh=false
if [ "${1:-}" = "--fresh" ]; then
    fresh=true
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
fi

if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    # Test processes start in parallel: one of them makes the prefix, the others wait for it.
    (
        flock 9
        if [ ! -f "$prefix/system.reg" ]; then
            wineboot --init >/dev/null 2>&1
            wineserver --wait
        fi
    ) 9>"$prefix.lock"
fi

if $fresh; then
    exit 0
fi

# The server stays for a while after the last program ends, so the next test need not start it.
# The seconds must be attached to -p: a separate argument leaves the server up for good, and
# `wineserver -w` would then never return.
wineserver -p30 >/dev/null 2>&1 || true

# Wine starts helpers (services, the desktop's explorer) from the first program that needs them,
# and they inherit its output and outlive it: a caller reading that output through a pipe
# (CTest) would wait for them. The program writes into a file instead, shown when it ends.
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
wine "$@" </dev/null >"$output" 2>&1 &
program=$!
trap 'kill "$program" 2>/dev/null' INT TERM
status=0
wait "$program" || status=$?
# A signal ends the wait above before the program has ended.
while kill -0 "$program" 2>/dev/null; do
    wait "$program" || status=$?
done
cat "$output"
exit "$status"
