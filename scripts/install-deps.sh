#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the tools and the release packaging
# (scripts/package.sh) need, when missing. Extra
# package names given as arguments are installed too (scripts/build-windows.sh names its own).
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source juce-tools lv2-dev sordi
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxtst-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxext-dev libxcomposite-dev libgl-dev libflac-dev libvorbis-dev libogg-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth e2fsprogs x11-utils imagemagick
    nsis osslsigncode openssl zip unzip dpkg-dev lintian file xdotool
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node's npm fetches the fonts; some machines carry a Node.js build that bundles npm.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
