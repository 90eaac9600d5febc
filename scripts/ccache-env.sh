# Sourced by the build scripts: ccache settings shared by every build folder of the tree at $root.
# Paths are hashed relative to the tree, so a fresh clone elsewhere reuses the cache, and sources
# compiled with precompiled headers are cached only with pch_defines,time_macros.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
