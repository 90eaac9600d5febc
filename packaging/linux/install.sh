#!/bin/sh
# Installs Brisa from this folder, or removes it again.
#
#   ./install.sh                 for you alone: the plug-ins into ~/.vst3 and ~/.lv2, the
#                                application into ~/.local/lib/brisa with the commands brisa and
#                                brisa-render in ~/.local/bin, and a menu entry
#   sudo ./install.sh --system   for every user: /usr/local/lib/vst3, /usr/local/lib/lv2,
#                                /usr/local/lib/brisa, /usr/local/bin and /usr/local/share
#   ./install.sh --uninstall     removes what the same kind of install put there (with --system
#                                for a system install); your presets in ~/.config/orloDSP/Brisa stay
#
# DESTDIR, when set, is put in front of every folder (for packagers and tests).
set -eu

here="$(cd "$(dirname "$0")" && pwd)"
system=false
uninstall=false
for argument in "$@"; do
    case "$argument" in
        --system) system=true ;;
        --uninstall) uninstall=true ;;
        -h|--help) sed -n '2,14s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "install.sh: unknown option $argument (see --help)" >&2; exit 2 ;;
    esac
done

destdir="${DESTDIR:-}"
if $system; then
    vst3="$destdir/usr/local/lib/vst3"
    lv2="$destdir/usr/local/lib/lv2"
    app="$destdir/usr/local/lib/brisa"
    bin="$destdir/usr/local/bin"
    share="$destdir/usr/local/share"
    installed_app="/usr/local/lib/brisa"
else
    : "${HOME:?install.sh: HOME is not set}"
    vst3="$destdir$HOME/.vst3"
    lv2="$destdir$HOME/.lv2"
    app="$destdir$HOME/.local/lib/brisa"
    bin="$destdir$HOME/.local/bin"
    share="$destdir${XDG_DATA_HOME:-$HOME/.local/share}"
    installed_app="$HOME/.local/lib/brisa"
fi
desktop="$share/applications/brisa.desktop"
icon="$share/icons/hicolor/128x128/apps/brisa.png"

# Removes a link only when it leads to this install's program, never a user's own file.
remove_link() {
    if [ -L "$1" ] && [ "$(readlink "$1")" = "$2" ]; then
        rm -f "$1"
    fi
}

remove() {
    rm -rf "$vst3/Brisa.vst3" "$lv2/Brisa.lv2" "$app"
    remove_link "$bin/brisa" "$installed_app/Brisa"
    remove_link "$bin/brisa-render" "$installed_app/brisa-render"
    rm -f "$desktop" "$icon"
}

if $uninstall; then
    remove
    echo "Removed Brisa:"
    echo "  $vst3/Brisa.vst3"
    echo "  $lv2/Brisa.lv2"
    echo "  $app, with brisa and brisa-render in $bin"
    echo "  the menu entry $desktop"
    echo "Your presets stay in ~/.config/orloDSP/Brisa/Presets."
    exit 0
fi

for folder in "$vst3" "$lv2" "$app" "$bin" "$(dirname "$desktop")" "$(dirname "$icon")"; do
    if ! mkdir -p "$folder" 2>/dev/null || [ ! -w "$folder" ]; then
        echo "install.sh: cannot write to $folder" >&2
        $system && echo "A system install needs root: sudo ./install.sh --system" >&2
        exit 1
    fi
done

# A fresh copy, so that nothing of an earlier version stays inside the bundles.
remove
mkdir -p "$app"
cp -R "$here/Brisa.vst3" "$vst3/"
cp -R "$here/Brisa.lv2" "$lv2/"
for item in "$here/app/"*; do
    case "$(basename "$item")" in
        brisa.desktop|brisa.png) ;;
        *) cp -R "$item" "$app/" ;;
    esac
done
# The links and the menu entry name the program where it runs (without DESTDIR): started by its
# full path, it finds the manual kept beside it.
ln -s "$installed_app/Brisa" "$bin/brisa"
ln -s "$installed_app/brisa-render" "$bin/brisa-render"
sed "s|^Exec=.*|Exec=$installed_app/Brisa|" "$here/app/brisa.desktop" >"$desktop"
cp "$here/app/brisa.png" "$icon"

echo "Installed Brisa:"
echo "  VST3 plug-in       $vst3/Brisa.vst3"
echo "  LV2 plug-in        $lv2/Brisa.lv2"
echo "  Standalone         $bin/brisa (in $app, with the manual in $app/manual)"
echo "  brisa-render       $bin/brisa-render"
echo "  menu entry         $desktop"
echo "Let your host scan its plug-ins again to find Brisa by orloDSP."
case ":${PATH:-}:" in
    *":$bin:"*) ;;
    *) if [ -z "$destdir" ]; then echo "Note: $bin is not in your PATH; start the programs from there or add it."; fi ;;
esac
if $system; then
    echo "Uninstall with: sudo $here/install.sh --system --uninstall"
else
    echo "Uninstall with: $here/install.sh --uninstall"
fi
