#!/usr/bin/env bash
# Makes the release artefacts a user downloads, into dist/, from the Linux build (build/, made by
# scripts/build.sh) and the Windows build (build-windows/, scripts/build-windows.sh), named with
# the build's version (the CMake project's):
#   Brisa-VERSION-windows-x64-setup.exe   the Windows installer (packaging/windows/Brisa.nsi)
#   Brisa-VERSION-windows-x64.zip         the same files, for installing by hand (INSTALL.txt)
#   Brisa-VERSION-linux-x86_64.tar.gz     the Linux plug-ins and programs with install.sh
#   brisa_VERSION_amd64.deb               the Debian package (dpkg-shlibdeps, dpkg-gencontrol, dpkg-deb)
#   SHA256SUMS                            over the four
# The payloads are staged in build/packaging/ (the tests build further installers from the
# Windows one). BRISA_WINDOWS=0 leaves the Windows artefacts out. With BRISA_SIGN_CERT and
# BRISA_SIGN_KEY set, the installer and its uninstaller are signed (packaging/windows/sign.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BRISA_BUILD_DIR:-$root/build}"
windows_dir="${BRISA_WINDOWS_BUILD_DIR:-$root/build-windows}"
dist="${BRISA_DIST_DIR:-$root/dist}"
work="$build_dir/packaging"
config="${BRISA_BUILD_TYPE:-Release}"
with_windows=true
[ "${BRISA_WINDOWS:-1}" = "0" ] && with_windows=false

"$root/scripts/install-deps.sh"

fail() {
    echo "package: $*" >&2
    exit 1
}

# The version the build was configured with: the CMake project's, as its cache records it.
project_version() {
    local cache="$1/CMakeCache.txt"
    [ -f "$cache" ] || fail "no build in $1 (build it first)"
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cache"
}

version="$(project_version "$build_dir")"
[ -n "$version" ] || fail "no project version in $build_dir/CMakeCache.txt"
if $with_windows && [ "$(project_version "$windows_dir")" != "$version" ]; then
    fail "the Windows build ($windows_dir) is not of version $version: build both from the same sources"
fi

# Fixed file times (the last commit's) and ordering, so that the same build packs the same bytes.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}"

linux_artefacts="$build_dir/Brisa_artefacts/$config"
windows_artefacts="$windows_dir/Brisa_artefacts/$config"
required=("$linux_artefacts/VST3/Brisa.vst3" "$linux_artefacts/LV2/Brisa.lv2"
          "$linux_artefacts/Standalone/Brisa" "$build_dir/bin/brisa-render")
if $with_windows; then
    required+=("$windows_artefacts/VST3/Brisa.vst3" "$windows_artefacts/Standalone/Brisa.exe"
               "$windows_dir/bin/brisa-render.exe")
fi
for path in "${required[@]}"; do
    [ -e "$path" ] || fail "$path is missing: build first (scripts/build.sh, scripts/build-windows.sh)"
done

rm -rf "$work"
mkdir -p "$work" "$dist"
rm -f "$dist"/Brisa-*-windows-x64-setup.exe "$dist"/Brisa-*-windows-x64.zip \
      "$dist"/Brisa-*-linux-x86_64.tar.gz "$dist"/brisa_*_amd64.deb "$dist/SHA256SUMS"

# --- Shared pieces ------------------------------------------------------------------------------
icon_source="$root/resources/images/Brisa_KNOB_GREEN.png"
# An icon at a size, without the time stamps ImageMagick would write into it.
make_icon() {
    convert "$icon_source" -resize "$1x$1" -strip -define png:exclude-chunks=date,time "$2"
}

# Windows text files: CRLF line ends, for every editor there.
crlf() {
    sed 's/\r*$/\r/' "$1" >"$2"
}

# Release binaries without their symbol tables, as a distribution ships them.
strip_elf() {
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$@"
}

# Every file and folder of a tree: owner-writable, world-readable, programs executable.
normalise_tree() {
    find "$1" -type d -exec chmod 0755 {} +
    find "$1" -type f -exec chmod 0644 {} +
}

set_times() {
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# --- Linux: the tarball ------------------------------------------------------------------------
stage_linux_tarball() {
    local top="$work/linux/Brisa-$version-linux-x86_64"
    mkdir -p "$top/app"
    cp -R "$linux_artefacts/VST3/Brisa.vst3" "$linux_artefacts/LV2/Brisa.lv2" "$top/"
    cp -R "$linux_artefacts/Standalone/." "$top/app/"
    cp "$build_dir/bin/brisa-render" "$top/app/"
    cp "$root/packaging/linux/install.sh" "$root/packaging/linux/README.txt" "$root/packaging/LICENCE.txt" "$top/"
    cp "$root/packaging/linux/brisa.desktop" "$top/app/"
    make_icon 128 "$top/app/brisa.png"
    normalise_tree "$top"
    chmod 0755 "$top/install.sh" "$top/app/Brisa" "$top/app/brisa-render"
    strip_elf "$top/app/Brisa" "$top/app/brisa-render" \
              "$top/Brisa.vst3/Contents/x86_64-linux/Brisa.so" "$top/Brisa.lv2/libBrisa.so"
    set_times "$top"

    tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
        -C "$work/linux" -cf - "Brisa-$version-linux-x86_64" | gzip -9n >"$dist/Brisa-$version-linux-x86_64.tar.gz"
}

# --- Linux: the Debian package -----------------------------------------------------------------
stage_debian_package() {
    local deb="$work/deb" pkg="$work/deb/debian/brisa"
    local doc="$pkg/usr/share/doc/brisa"
    mkdir -p "$deb/debian" "$pkg/usr/lib/vst3" "$pkg/usr/lib/lv2" "$pkg/usr/lib/brisa" "$pkg/usr/bin" \
             "$doc" "$pkg/usr/share/applications" "$pkg/usr/share/man/man1"

    cp -R "$linux_artefacts/VST3/Brisa.vst3" "$pkg/usr/lib/vst3/"
    cp -R "$linux_artefacts/LV2/Brisa.lv2" "$pkg/usr/lib/lv2/"
    cp "$linux_artefacts/Standalone/Brisa" "$pkg/usr/lib/brisa/"
    cp "$build_dir/bin/brisa-render" "$pkg/usr/bin/"
    cp -R "$root/resources/manual" "$doc/"
    # The Standalone opens the manual kept beside it (resolving the link /usr/bin/brisa).
    ln -s ../../share/doc/brisa/manual "$pkg/usr/lib/brisa/manual"
    ln -s ../lib/brisa/Brisa "$pkg/usr/bin/brisa"
    cp "$root/packaging/linux/brisa.desktop" "$pkg/usr/share/applications/"
    for size in 48 128; do
        mkdir -p "$pkg/usr/share/icons/hicolor/${size}x$size/apps"
        make_icon "$size" "$pkg/usr/share/icons/hicolor/${size}x$size/apps/brisa.png"
    done
    for page in brisa.1 brisa-render.1; do
        gzip -9n <"$root/packaging/debian/$page" >"$pkg/usr/share/man/man1/$page.gz"
    done
    cat "$root/packaging/debian/copyright" "$root/resources/fonts/Montserrat-OFL.txt" \
        <(echo) "$root/resources/fonts/Jost-OFL.txt" >"$doc/copyright"

    # The package's changelog, dated by the last commit.
    {
        echo "brisa ($version) unstable; urgency=medium"
        echo
        echo "  * Brisa $version."
        echo
        echo " -- orloDSP <info@orlodsp.com>  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
    } >"$deb/debian/changelog"
    cp "$root/packaging/debian/control" "$deb/debian/control"
    gzip -9n <"$deb/debian/changelog" >"$doc/changelog.gz"

    normalise_tree "$pkg"
    chmod 0755 "$pkg/usr/lib/brisa/Brisa" "$pkg/usr/bin/brisa-render"
    strip_elf "$pkg/usr/lib/brisa/Brisa" "$pkg/usr/bin/brisa-render" \
              "$pkg/usr/lib/vst3/Brisa.vst3/Contents/x86_64-linux/Brisa.so" "$pkg/usr/lib/lv2/Brisa.lv2/libBrisa.so"

    # Dependencies from the libraries the binaries link, the control file from the template.
    (
        cd "$deb"
        local binaries=(usr/lib/brisa/Brisa usr/bin/brisa-render
                        usr/lib/vst3/Brisa.vst3/Contents/x86_64-linux/Brisa.so usr/lib/lv2/Brisa.lv2/libBrisa.so)
        mkdir -p debian/brisa/DEBIAN
        dpkg-shlibdeps -Tdebian/substvars "${binaries[@]/#/debian/brisa/}"
        dpkg-gencontrol -pbrisa -Pdebian/brisa -Tdebian/substvars -fdebian/files
        (cd debian/brisa && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
        chmod 0644 debian/brisa/DEBIAN/control debian/brisa/DEBIAN/md5sums
    )
    set_times "$pkg"
    dpkg-deb --root-owner-group -Zxz --build "$pkg" "$dist/brisa_${version}_amd64.deb" >/dev/null
}

# --- Windows: the installer and the zip --------------------------------------------------------
# NSIS lines that copy a folder of the stage to TARGET (an NSIS path) and that remove exactly
# those files and folders again: NAME.install.nsh and NAME.uninstall.nsh in the stage.
# Usage: nsis_lists NAME FOLDER TARGET
nsis_lists() {
    local name="$1" folder="$work/windows/$2" target="$3"
    local install="$work/windows/$name.install.nsh" uninstall="$work/windows/$name.uninstall.nsh"
    : >"$install"
    : >"$uninstall"
    local dir file rel
    while IFS= read -r -d '' dir; do
        rel="${dir#"$folder"}"
        echo "SetOutPath \"$target${rel//\//\\}\"" >>"$install"
        while IFS= read -r -d '' file; do
            echo "File \"$file\"" >>"$install"
        done < <(find "$dir" -mindepth 1 -maxdepth 1 -type f -print0 | LC_ALL=C sort -z)
    done < <(find "$folder" -type d -print0 | LC_ALL=C sort -z)

    while IFS= read -r -d '' file; do
        rel="${file#"$folder"}"
        echo "Delete \"$target${rel//\//\\}\"" >>"$uninstall"
    done < <(find "$folder" -type f -print0 | LC_ALL=C sort -z)
    # Deepest folders first: each goes once it is empty.
    while IFS= read -r -d '' dir; do
        rel="${dir#"$folder"}"
        echo "RMDir \"$target${rel//\//\\}\"" >>"$uninstall"
    done < <(find "$folder" -type d -print0 | LC_ALL=C sort -rz)
}

stage_windows() {
    local stage="$work/windows"
    mkdir -p "$stage/vst3" "$stage/app"
    echo "$version" >"$stage/VERSION"
    cp -R "$windows_artefacts/VST3/Brisa.vst3" "$stage/vst3/"
    cp -R "$windows_artefacts/Standalone/." "$stage/app/"
    cp "$windows_dir/bin/brisa-render.exe" "$stage/app/"
    if [ -d "$windows_artefacts/AAX/Brisa.aaxplugin" ]; then
        mkdir -p "$stage/aax"
        cp -R "$windows_artefacts/AAX/Brisa.aaxplugin" "$stage/aax/"
    fi
    find "$stage" \( -name '*.exe' -o -name '*.vst3' -o -name '*.aaxplugin' \) -type f \
        -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    crlf "$root/packaging/LICENCE.txt" "$stage/LICENCE.txt"
    cp "$stage/LICENCE.txt" "$stage/app/"
    convert "$icon_source" -define icon:auto-resize=256,64,48,32,16 "$stage/Brisa.ico"
    # The picture beside the welcome and finish pages: the editor's logo and maker's name from
    # its background artwork, and the knob, on the panel's colour.
    local background="$root/resources/images/Brisa_BG.png"
    convert -size 164x314 'xc:rgb(18,19,21)' \
        \( "$background" +gravity -crop 200x70+60+28 +repage -resize 140x \) -gravity north -geometry +0+36 -composite \
        \( "$icon_source" -resize 124x124 \) -gravity center -geometry +0+12 -composite \
        \( "$background" +gravity -crop 110x40+1510+905 +repage -resize 90x \) -gravity south -geometry +0+14 -composite \
        -type truecolor BMP3:"$stage/wizard.bmp"
    normalise_tree "$stage"
    set_times "$stage"

    nsis_lists vst3 vst3/Brisa.vst3 '${VST3_FOLDER}'
    nsis_lists app app '$INSTDIR'
    [ -d "$stage/aax" ] && nsis_lists aax aax/Brisa.aaxplugin '${AAX_FOLDER}'
    return 0
}

windows_zip() {
    local stage="$work/windows" top="$work/zip/Brisa-$version-windows-x64"
    mkdir -p "$top/VST3" "$top/Brisa"
    cp -R "$stage/vst3/Brisa.vst3" "$top/VST3/"
    cp -R "$stage/app/." "$top/Brisa/"
    [ -d "$stage/aax" ] && mkdir -p "$top/AAX" && cp -R "$stage/aax/Brisa.aaxplugin" "$top/AAX/"
    crlf "$root/packaging/windows/INSTALL.txt" "$top/INSTALL.txt"
    set_times "$top"
    (cd "$work/zip" && find "Brisa-$version-windows-x64" -print | LC_ALL=C sort \
        | zip -q -X -9 "$dist/Brisa-$version-windows-x64.zip" -@)
}

stage_linux_tarball
stage_debian_package
if $with_windows; then
    stage_windows
    "$root/packaging/windows/make-installer.sh" "$work/windows" "$dist/Brisa-$version-windows-x64-setup.exe"
    windows_zip
else
    echo "package: BRISA_WINDOWS=0, the Windows artefacts are left out"
fi

(cd "$dist" && sha256sum -- Brisa-"$version"-* brisa_"$version"_amd64.deb >SHA256SUMS)
echo "package: version $version, in $dist:"
(cd "$dist" && ls -l --time-style=+ -- Brisa-"$version"-* brisa_"$version"_amd64.deb SHA256SUMS | awk '{ print "  " $NF " (" $5 " bytes)" }')
