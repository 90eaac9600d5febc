#!/usr/bin/env bash
# Builds Brisa's Windows installer (packaging/windows/Brisa.nsi) with Debian's NSIS from a staged
# payload (scripts/package.sh stages it from the Windows build, see stage_windows there).
# Usage: make-installer.sh [--version VERSION] [--compressor NSIS-COMPRESSOR] STAGE OUTFILE
#   --version     the version the installer carries and registers (default: STAGE/VERSION);
#                 the tests build an older-numbered installer from the same payload
#   --compressor  e.g. zlib, faster than the default solid LZMA where the size does not matter
# With BRISA_SIGN_CERT and BRISA_SIGN_KEY (PEM files) set, the installer and the uninstaller
# inside it are signed as they are written (packaging/windows/sign.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

version=""
compressor=""
while [ $# -gt 2 ]; do
    case "$1" in
        --version) version="$2"; shift 2 ;;
        --compressor) compressor="$2"; shift 2 ;;
        *) echo "make-installer: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ $# -ne 2 ]; then
    echo "usage: make-installer.sh [--version VERSION] [--compressor NAME] STAGE OUTFILE" >&2
    exit 2
fi
stage="$(realpath "$1")"
outfile="$(realpath -m "$2")"
version="${version:-$(cat "$stage/VERSION")}"

if ! [[ "$version" =~ ^[0-9]+(\.[0-9]+){0,3}$ ]]; then
    echo "make-installer: the version must be numbers and dots (1.3.4), not '$version'" >&2
    exit 2
fi
# Windows' version resources take four numbers.
quad="$version"
while [ "$(tr -cd . <<<"$quad" | wc -c)" -lt 3 ]; do
    quad="$quad.0"
done

defines=(-DVERSION="$version" -DVERSION_QUAD="$quad" -DSTAGE="$stage" -DOUTFILE="$outfile")
[ -d "$stage/aax" ] && defines+=(-DAAX)
[ -n "$compressor" ] && defines+=(-DCOMPRESSOR="$compressor")
if [ -n "${BRISA_SIGN_CERT:-}" ] || [ -n "${BRISA_SIGN_KEY:-}" ]; then
    if [ ! -f "${BRISA_SIGN_CERT:-}" ] || [ ! -f "${BRISA_SIGN_KEY:-}" ]; then
        echo "make-installer: signing needs both BRISA_SIGN_CERT and BRISA_SIGN_KEY as files" >&2
        exit 2
    fi
    # makensis runs the signing from the script's folder.
    BRISA_SIGN_CERT="$(realpath "$BRISA_SIGN_CERT")"
    BRISA_SIGN_KEY="$(realpath "$BRISA_SIGN_KEY")"
    export BRISA_SIGN_CERT BRISA_SIGN_KEY
    defines+=(-DSIGN="$here/sign.sh")
fi

mkdir -p "$(dirname "$outfile")"
# -WX: a warning (a section used before it is defined, say) fails the build.
makensis -WX -V2 -INPUTCHARSET UTF8 "${defines[@]}" "$here/Brisa.nsi"
