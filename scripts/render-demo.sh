#!/usr/bin/env bash
# Renders the built-in demo through the plug-in's processor with brisa-render: three contrasting
# factory presets one after another into OUT_DIR/demo.wav, their levels and gain reduction into
# OUT_DIR/demo.png (OUT_DIR defaults to out/). The main job's last step; needs a built
# brisa-render in $BRISA_BUILD_DIR (default build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"
out_dir="${1:-$root/out}"

mkdir -p "$out_dir"
"$build_dir/bin/brisa-render" --demo "$out_dir/demo.wav" --plot "$out_dir/demo.png"
echo "Demo render:    $out_dir/demo.wav, $out_dir/demo.png"
