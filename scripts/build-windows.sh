#!/usr/bin/env bash
# Cross-builds Brisa for 64-bit Windows with Debian's MinGW-w64 into build-windows/: the VST3
# (Brisa_artefacts/Release/VST3/Brisa.vst3), the Standalone (Standalone/Brisa.exe),
# brisa-render.exe, the AAX entry-point DLL and the Windows test programs, which CTest runs
# under Wine (cd build-windows && ctest). Extra arguments go to the configure step.
#
# The image libraries JUCE needs are built once into build-windows/deps from Debian's source
# packages (cmake/WindowsDependencies.cmake); nothing is installed outside the build folder but
# the Debian packages below.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_WINDOWS_BUILD_DIR:-$root/build-windows}"
toolchain="$root/cmake/MinGW64Toolchain.cmake"

. "$root/scripts/ccache-env.sh"

"$root/scripts/install-deps.sh" \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    mingw-w64-tools libz-mingw-w64-dev wine wine64 dpkg-dev

cmake -DDEPS_DIR="$build_dir/deps" -DTOOLCHAIN="$toolchain" -P "$root/cmake/WindowsDependencies.cmake"

# Debian's JUCE package lives in the build machine's multiarch folder, which a cross build's
# package search leaves out; juceaide, the Linux program it imports, runs at build time as is.
juce_dir="/usr/lib/$(gcc -print-multiarch)/cmake/JUCE-7.0.5"

cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE="${BRISA_BUILD_TYPE:-Release}" \
    -DJUCE_DIR="$juce_dir" \
    -DBRISA_WINDOWS_DEPS_PREFIX="$build_dir/deps/prefix" \
    -DBRISA_BUILD_BENCH=OFF \
    "$@"
cmake --build "$build_dir" --parallel "$(nproc)" ${BRISA_WINDOWS_TARGETS:+--target $BRISA_WINDOWS_TARGETS}
