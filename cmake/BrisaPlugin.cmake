# The plug-in target: one shared-code library, wrapped as VST3, LV2 and Standalone
# (and AAX when an SDK is given). Every subsystem folder adds its own sources to it.

set(BRISA_FORMATS VST3 LV2 Standalone)
if(WIN32)
    # The LV2 build runs a helper program built for the target to write its manifest: Linux only.
    list(REMOVE_ITEM BRISA_FORMATS LV2)
endif()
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
    VERSION ${PROJECT_VERSION}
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

target_compile_definitions(Brisa
    PUBLIC
        JucePlugin_LV2URI="${BRISA_LV2_URI}"
        BRISA_VERSION_STRING="${PROJECT_VERSION}"
        BRISA_WEBSITE_URL="${BRISA_WEBSITE_URL}")

# The JUCE modules the plug-in uses, compiled once with the plug-in's configuration. The tools,
# tests and benchmarks build on the plug-in's code (brisa_use_shared_code below) and so share
# this library too.
brisa_add_juce_library(BrisaJuce PLUGIN Brisa MODULES juce::juce_audio_utils juce::juce_dsp)

target_include_directories(Brisa PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(Brisa PUBLIC BrisaJuce)

foreach(subsystem engine parameters presets plugin kit dialogs editor resources)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${subsystem}/CMakeLists.txt")
        add_subdirectory(${subsystem})
    endif()
endforeach()

# Correct the generated LV2 description (see the script for what and why).
if(TARGET Brisa_LV2)
    add_custom_command(TARGET Brisa_LV2 POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -DBUNDLE=$<TARGET_FILE_DIR:Brisa_LV2> -P "${CMAKE_SOURCE_DIR}/cmake/FixLv2Description.cmake"
        VERBATIM)
endif()

# The plug-in's code is compiled with the JUCE headers precompiled; JUCE's own plug-in utilities
# (added to the shared code by juce_add_plugin) compile as JUCE wrote them.
brisa_precompile_juce_headers(Brisa)
get_target_property(BRISA_JUCE_CLIENT_UTILS juce::juce_audio_plugin_client_utils INTERFACE_SOURCES)
set_source_files_properties(${BRISA_JUCE_CLIENT_UTILS} TARGET_DIRECTORY Brisa PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

# Lets a test, tool or benchmark program use the plug-in's shared code (processor, engine,
# presets) and with it the JUCE library, compiled once for all of them. The program's sources
# are compiled with the shared code's options and reuse its precompiled JUCE headers, which only
# agree with code compiled the same way: position-independent as in the library (-fPIC, given
# after the -fPIE an executable gets, so that it wins) and with the same hidden visibility.
function(brisa_use_shared_code target)
    target_link_libraries(${target} PRIVATE Brisa)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Brisa,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Brisa,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_precompile_headers(${target} REUSE_FROM Brisa)
endfunction()

if(NOT BRISA_AAX_SDK_PATH)
    add_subdirectory(plugin/acf)
endif()
