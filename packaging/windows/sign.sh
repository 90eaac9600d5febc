#!/usr/bin/env bash
# Signs a Windows program in place (Authenticode, SHA-256) with osslsigncode, for the installer's
# build (makensis's !finalize and !uninstfinalize run it). The certificate and its key are PEM
# files named by BRISA_SIGN_CERT and BRISA_SIGN_KEY; BRISA_SIGN_PASSWORD unlocks the key when it
# has a password, and BRISA_SIGN_TIMESTAMP_URL names an RFC 3161 time-stamp server when given.
set -euo pipefail
file="$1"

args=(sign -h sha256 -n "Brisa" -i "https://orlodsp.com" -certs "$BRISA_SIGN_CERT" -key "$BRISA_SIGN_KEY")
[ -n "${BRISA_SIGN_PASSWORD:-}" ] && args+=(-pass "$BRISA_SIGN_PASSWORD")
[ -n "${BRISA_SIGN_TIMESTAMP_URL:-}" ] && args+=(-ts "$BRISA_SIGN_TIMESTAMP_URL")

rm -f "$file.signed"
osslsigncode "${args[@]}" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"
