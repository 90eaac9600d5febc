# The plug-in target: one shared-code library, wrapped as VST3, LV2 and Standalone
# (and AAX when an SDK is given). Every subsystem folder adds its own sources to it.

set(BRISA_FORMATS VST3 LV2 Standalone)
if(BRISA_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${BRISA_AAX_SDK_PATH}")
    list(APPEND BRISA_FORMATS AAX)
endif()

# The maker's home page: the plug-in's company website and the editor's WEBSITE button.
set(BRISA_WEBSITE_URL "https://orlodsp.com")

juce_add_plugin(Brisa
    PRODUCT_NAME "Brisa"
    COMPANY_NAME "orloDSP"
    COMPANY_WEBSITE "${BRISA_WEBSITE_URL}"
    BUNDLE_ID "com.orloDSP.Brisa"
    PLUGIN_MANUFACTURER_CODE ODSP
    PLUGIN_CODE BRS2
    VERSION 1.3.4
    FORMATS ${BRISA_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE
    AAX_IDENTIFIER com.orloDSP.Brisa
    AAX_CATEGORY ePlugInCategory_Dynamics ePlugInCategory_Harmonic
    VST3_CATEGORIES Fx Dynamics)

# Debian's JUCE ignores the LV2URI argument; the compile definition below wins over its default.
set(BRISA_LV2_URI "urn:com.orloDSP.Brisa")

juce_generate_juce_header(Brisa)

target_compile_definitions(Brisa
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        JUCE_INCLUDE_FLAC_CODE=0
        JUCE_INCLUDE_OGGVORBIS_CODE=0
        JucePlugin_LV2URI="${BRISA_LV2_URI}"
        BRISA_VERSION_STRING="${PROJECT_VERSION}"
        BRISA_WEBSITE_URL="${BRISA_WEBSITE_URL}")

find_package(PkgConfig REQUIRED)
pkg_check_modules(BRISA_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)

# GCC 12 reports a false dangling-pointer warning inside JUCE's ListenerList.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(Brisa PUBLIC -Wno-dangling-pointer)
endif()

target_include_directories(Brisa PUBLIC "${CMAKE_SOURCE_DIR}")

target_link_libraries(Brisa
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        PkgConfig::BRISA_CODECS
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

foreach(subsystem plugin engine presets dialogs editor resources)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${subsystem}/CMakeLists.txt")
        add_subdirectory(${subsystem})
    endif()
endforeach()

# Correct the scale points of the generated LV2 description (see the script for why).
add_custom_command(TARGET Brisa_LV2 POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -DTTL=$<TARGET_FILE_DIR:Brisa_LV2>/dsp.ttl -P "${CMAKE_SOURCE_DIR}/cmake/FixLv2ScalePoints.cmake"
    VERBATIM)

# Lets a test, tool or benchmark program use the plug-in's shared code (processor, engine,
# presets) without compiling the JUCE modules a second time.
function(brisa_use_shared_code target)
    target_link_libraries(${target} PRIVATE Brisa)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Brisa,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Brisa,COMPILE_DEFINITIONS>)
endfunction()

if(NOT BRISA_AAX_SDK_PATH)
    add_subdirectory(plugin/acf)
endif()
