# JUCE, from Debian's packages (juce-modules-source, juce-tools), and the libraries it is built
# with. Every program of the project uses JUCE through a library made by brisa_add_juce_library,
# so each set of JUCE modules is compiled once per configuration, never once per program.
#
# Debian's JUCE differs from the upstream release in a few ways handled here and in
# BrisaPlugin.cmake:
# - its package configuration accepts only the version it ships, given in find_package;
# - the FLAC and Ogg Vorbis sources JUCE normally compiles in are left out, so the codecs come
#   from the system's libraries (JUCE_INCLUDE_*_CODE=0 and the pkg-config packages below), as
#   do zlib, libpng and libjpeg (its juce_core forces that itself);
# - juce_add_plugin ignores its LV2URI argument (see BrisaPlugin.cmake).

find_package(JUCE 7.0.5 CONFIG REQUIRED)

# The JUCE options every program of the project is built with.
set(BRISA_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_INCLUDE_OGGVORBIS_CODE=0)

# The libraries JUCE is built with: the system's on Linux; on Windows those of
# cmake/BrisaWindows.cmake, where FLAC and Ogg Vorbis are left out.
if(WIN32)
    include("${CMAKE_CURRENT_LIST_DIR}/BrisaWindows.cmake")
    list(APPEND BRISA_JUCE_DEFINITIONS JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    set(BRISA_JUCE_SYSTEM_LIBRARIES brisa_windows_image_libraries)
    set(BRISA_JUCE_CODEC_LIBRARIES)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(BRISA_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)
    list(APPEND BRISA_JUCE_DEFINITIONS JUCE_USE_FLAC=1 JUCE_USE_OGGVORBIS=1)
    set(BRISA_JUCE_SYSTEM_LIBRARIES juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    set(BRISA_JUCE_CODEC_LIBRARIES PkgConfig::BRISA_CODECS)
endif()

# brisa_add_juce_library(<name> MODULES <juce::module>... [PLUGIN <juce_add_plugin target>]
#                        [DEFINITIONS <definition>...])
#
# Compiles the given JUCE modules (and those they depend on) into the static library <name>.
# A target that links it sees the modules' headers with the definitions the modules were
# compiled with, so all of its code agrees with the compiled JUCE on every option. PLUGIN adds
# a plug-in's own definitions (its identity and formats, which JUCE's audio processors and
# plug-in client read), for the library the plug-in and the programs built on its code share.
# DEFINITIONS adds options of this configuration only, e.g. plug-in hosting.
function(brisa_add_juce_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PLUGIN" "MODULES;DEFINITIONS")

    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE
            ${arg_MODULES}
            ${BRISA_JUCE_SYSTEM_LIBRARIES}
        PUBLIC
            ${BRISA_JUCE_CODEC_LIBRARIES}
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)
    target_compile_definitions(${name} PUBLIC ${BRISA_JUCE_DEFINITIONS} ${arg_DEFINITIONS})

    if(arg_PLUGIN)
        # Read now, not through a generator expression: the plug-in links this library, so its
        # compile definitions include this library's.
        get_target_property(plugin_definitions ${arg_PLUGIN} COMPILE_DEFINITIONS)
        target_compile_definitions(${name} PRIVATE ${plugin_definitions})
    endif()

    # GCC 12 reports a false dangling-pointer warning inside JUCE's ListenerList, in every file
    # that includes it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PUBLIC -Wno-dangling-pointer)
    endif()
    if(WIN32)
        brisa_windows_quiet_juce_graphics(${name})
    endif()

    # The modules' headers and definitions, for the library's users. A plug-in's format wrappers
    # define which format they build themselves, so those definitions stay private, as JUCE
    # does for a plug-in's shared code.
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE
        $<FILTER:$<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>,EXCLUDE,JucePlugin_Build_|JUCE_SHARED_CODE>)

    # As in JUCE's own plug-in targets: position-independent for the plug-in binaries, and JUCE's
    # symbols kept inside each binary so that two plug-ins in one host never mix them up.
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# brisa_precompile_juce_headers(<target> [<header>...])
#
# Precompiles the JUCE headers the project's sources include (and any extra headers given), for
# the sources of <target>. Parsing them is most of the work of compiling one of those sources;
# precompiled, it is done once per library or program instead of once per source. Targets with
# the same compile options reuse one target's headers: target_precompile_headers(... REUSE_FROM).
function(brisa_precompile_juce_headers target)
    target_precompile_headers(${target} PRIVATE
        <juce_audio_processors/juce_audio_processors.h>
        <juce_audio_formats/juce_audio_formats.h>
        <juce_dsp/juce_dsp.h>
        ${ARGN})
endfunction()
