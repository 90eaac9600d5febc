# What a 64-bit Windows build needs beyond the common build; included by BrisaJuce.cmake, whose
# JUCE libraries use it.
#
# The cross-build (scripts/build-windows.sh: MinGW-w64, cmake/MinGW64Toolchain.cmake) uses
# Debian's JUCE, which is built without its bundled zlib, libpng and libjpeg (and FLAC and Ogg
# Vorbis): zlib comes from the MinGW sysroot, the image libraries from the static builds of
# cmake/WindowsDependencies.cmake, named by BRISA_WINDOWS_DEPS_PREFIX. A native build with
# JUCE's own release (Visual Studio) leaves that empty: that JUCE compiles its bundled copies.
# FLAC and Ogg Vorbis are left out on Windows, so brisa-render reads and writes WAV and AIFF.

set(BRISA_WINDOWS_DEPS_PREFIX "" CACHE PATH "Static MinGW builds of libpng and libjpeg (cmake/WindowsDependencies.cmake), for Debian's JUCE")

add_library(brisa_windows_image_libraries INTERFACE)
if(BRISA_WINDOWS_DEPS_PREFIX)
    if(NOT EXISTS "${BRISA_WINDOWS_DEPS_PREFIX}/include/png.h" OR NOT EXISTS "${BRISA_WINDOWS_DEPS_PREFIX}/include/jpeglib.h")
        message(FATAL_ERROR "BRISA_WINDOWS_DEPS_PREFIX must name the folder cmake/WindowsDependencies.cmake built (scripts/build-windows.sh does both)")
    endif()

    # Static archives only: the plug-in and the programs are single files with no DLL beside them.
    find_library(BRISA_WINDOWS_ZLIB NAMES libz.a REQUIRED)
    target_include_directories(brisa_windows_image_libraries SYSTEM INTERFACE "${BRISA_WINDOWS_DEPS_PREFIX}/include")
    target_link_libraries(brisa_windows_image_libraries INTERFACE
        "${BRISA_WINDOWS_DEPS_PREFIX}/lib/libpng16.a"
        "${BRISA_WINDOWS_DEPS_PREFIX}/lib/libjpeg.a"
        "${BRISA_WINDOWS_ZLIB}")
endif()

# JUCE announces with a #warning (itself an extension to the standard) that with MinGW it draws
# text through GDI, DirectWrite being left out: known and looked at (see the README's Windows
# section), so the one module source that says it is compiled without those two diagnostics.
function(brisa_windows_quiet_juce_graphics target)
    if(MINGW)
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp" TARGET_DIRECTORY ${target}
                                    PROPERTIES COMPILE_OPTIONS "-Wno-cpp;-Wno-pedantic")
    endif()
endfunction()
