#!/usr/bin/env bash
# Builds the product (the plug-ins and brisa-render, no tests), installs the VST3 and LV2 bundles
# into the user's plug-in folders, then renders the built-in demo through the plug-in with
# brisa-render into out/demo.wav and out/demo.png (scripts/render-demo.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"

BRISA_BUILD_TARGETS=BrisaProduct "$root/scripts/build.sh"

artefacts="$build_dir/Brisa_artefacts/${BRISA_BUILD_TYPE:-Release}"
vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
mkdir -p "$vst3_dir" "$lv2_dir"
rm -rf "$vst3_dir/Brisa.vst3" "$lv2_dir/Brisa.lv2"
cp -r "$artefacts/VST3/Brisa.vst3" "$vst3_dir/"
cp -r "$artefacts/LV2/Brisa.lv2" "$lv2_dir/"

echo "Installed VST3: $vst3_dir/Brisa.vst3"
echo "Installed LV2:  $lv2_dir/Brisa.lv2"
echo "Standalone:     $artefacts/Standalone/Brisa"

BRISA_BUILD_DIR="$build_dir" "$root/scripts/render-demo.sh" "$root/out"
