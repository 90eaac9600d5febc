#!/usr/bin/env bash
# The Wine server that tests/support/with-wine.sh starts for a program ends by itself a while after
# the program: a server left up for good keeps `wineserver -w` (which the install tests wait on)
# from ever returning, and outlives the test run. Runs in a prefix of its own, so that the other
# tests' programs do not keep its server up.
# Usage: wine-server-ends.sh PREFIX
set -euo pipefail
prefix="$1"
support="$(cd "$(dirname "$0")/../support" && pwd)"

"$support/with-wine.sh" "$prefix" --fresh
"$support/with-wine.sh" "$prefix" cmd /c exit 0

# The server keeps itself up for 30 s after its last program; 300 s is far beyond that, so only
# a server that never ends is reported.
if ! WINEPREFIX="$prefix" timeout 300 wineserver -w; then
    WINEPREFIX="$prefix" wineserver -k || true
    echo "the Wine server of $prefix was still up 300 s after its last program ended" >&2
    exit 1
fi
echo "the Wine server ended by itself"
