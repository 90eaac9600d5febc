# Run with: cmake -DBUNDLE=<folder of Brisa.lv2> -P FixLv2Description.cmake
#
# Corrects the LV2 description this JUCE version writes (manifest.ttl, dsp.ttl, ui.ttl), so that
# hosts read the right values and the bundle validates against the LV2 schemas (lv2_validate):
#
# - Scale points: choice parameters get normalised values (0, 0.142857, ... 1) while the
#   parameter itself runs over the choice indices (0 to 7). A host then labels its menu entries
#   with the wrong values, so picking "SMASH" would select "2:1". Every scale point list is
#   renumbered 0, 1, 2, ... in order, which is what the plug-in reads for choice and switch
#   parameters alike.
# - Parameters: JUCE writes the port-only properties pg:group and lv2:portProperty on them
#   (lv2:Parameter is no lv2:Port). They are removed, and with them the parameter groups no port
#   belongs to. What hosts read of a parameter stays: label, range, default, minimum, maximum
#   and the scale points.
# - The plug-in: a doap:maintainer and a doap:release belong to a doap:Project, so the plug-in is
#   declared one; it is declared a compressor too, which hosts sort their plug-in lists by. An
#   empty foaf:mbox (no address, <> would name the description file itself) is dropped.
# - The UI: ui:noUserResize is a feature, not extension data, and opts:interface is extension
#   data, not a feature; each is dropped from the list it does not belong to.
# - Presets: the key a preset stores its program under is defined as a property with a label.
#
# Every step leaves an already corrected description as it is, and a description JUCE one day
# writes correctly passes through unchanged.

cmake_minimum_required(VERSION 3.22)

if(NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "FixLv2Description: BUNDLE (${BUNDLE}) is not a folder")
endif()

# Splits the text in <text_var> before the first <marker>: what comes before it goes to
# <head_var>, the marker and the rest stay in <text_var> (left empty when there is no marker).
function(brisa_split_before text_var marker head_var)
    string(FIND "${${text_var}}" "${marker}" at)
    if(at EQUAL -1)
        set(${head_var} "${${text_var}}" PARENT_SCOPE)
        set(${text_var} "" PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${${text_var}}" 0 ${at} head)
    string(SUBSTRING "${${text_var}}" ${at} -1 rest)
    set(${head_var} "${head}" PARENT_SCOPE)
    set(${text_var} "${rest}" PARENT_SCOPE)
endfunction()

# Renumbers the rdf:value of every scale point list 0, 1, 2, ...
function(brisa_renumber_scale_points text_var)
    set(result "")
    set(rest "${${text_var}}")

    while(TRUE)
        brisa_split_before(rest "lv2:scalePoint [" head)
        string(APPEND result "${head}")
        if(rest STREQUAL "")
            break()
        endif()

        # The list ends with "] ." at the end of the parameter's description.
        brisa_split_before(rest "] ." list)
        if(rest STREQUAL "")
            message(FATAL_ERROR "FixLv2Description: unterminated scale point list in ${BUNDLE}/dsp.ttl")
        endif()

        # Each value becomes a placeholder, then the placeholders are numbered in order.
        string(REGEX REPLACE "rdf:value [^ ;]+ ;" "rdf:value # ;" list "${list}")
        set(index 0)
        string(FIND "${list}" "rdf:value # ;" at)
        while(at GREATER -1)
            math(EXPR after "${at} + 11")
            string(SUBSTRING "${list}" 0 ${at} before)
            string(SUBSTRING "${list}" ${after} -1 after)
            set(list "${before}rdf:value ${index}${after}")
            math(EXPR index "${index} + 1")
            string(FIND "${list}" "rdf:value # ;" at)
        endwhile()
        string(APPEND result "${list}")
    endwhile()

    set(${text_var} "${result}" PARENT_SCOPE)
endfunction()

# Removes the pg:Group descriptions (subject at the start of a line, "a pg:Group", statements
# up to the one ending in " .") that nothing refers to any more.
function(brisa_drop_unused_groups text_var)
    set(text "${${text_var}}")
    # Matched without the statement's ";", which would split the list of matches.
    string(REGEX MATCHALL "\nplug:[A-Za-z0-9_]+\n\ta pg:Group " declarations "${text}")
    foreach(declaration IN LISTS declarations)
        string(STRIP "${declaration}" declaration)
        string(REGEX REPLACE "\n.*" "" group "${declaration}")
        string(FIND "${text}" "pg:group ${group} ;" used)
        if(used EQUAL -1)
            string(REGEX REPLACE "\n${group}\n\ta pg:Group ;\n(\t[^\n]* ;\n)*\t[^\n]* \\.\n" "" text "${text}")
        endif()
    endforeach()

    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Removes one object from a multi-line object list ("\tpredicate\n\t\ta ,\n\t\tb ;").
function(brisa_drop_list_object text_var predicate object)
    set(text "${${text_var}}")
    string(FIND "${text}" "\t${predicate}\n" start)
    if(start EQUAL -1)
        return()
    endif()
    string(SUBSTRING "${text}" 0 ${start} head)
    string(SUBSTRING "${text}" ${start} -1 list)
    string(REGEX MATCH "^[^;.]*[;.]" list "${list}")
    string(LENGTH "${head}${list}" listEnd)
    string(SUBSTRING "${text}" ${listEnd} -1 tail)

    string(REPLACE "\t\t${object} ,\n" "" list "${list}")
    string(REPLACE " ,\n\t\t${object} ;" " ;" list "${list}")
    string(REPLACE " ,\n\t\t${object} ." " ." list "${list}")
    set(${text_var} "${head}${list}${tail}" PARENT_SCOPE)
endfunction()

# dsp.ttl: the plug-in and its parameters.
file(READ "${BUNDLE}/dsp.ttl" dsp)
brisa_renumber_scale_points(dsp)
# Statements on a description's own subject are indented by one tab; those on its ports (in
# brackets) by two, and those keep their groups and port properties.
string(REGEX REPLACE "\n\tpg:group plug:[A-Za-z0-9_]+ ;" "" dsp "${dsp}")
string(REGEX REPLACE "\n\tlv2:portProperty [^;\n]*;" "" dsp "${dsp}")
brisa_drop_unused_groups(dsp)
string(REPLACE "\n\ta lv2:Plugin ;\n" "\n\ta lv2:Plugin , lv2:CompressorPlugin , doap:Project ;\n" dsp "${dsp}")
string(REPLACE "\t\tfoaf:mbox <> ;\n" "" dsp "${dsp}")
file(WRITE "${BUNDLE}/dsp.ttl" "${dsp}")

# ui.ttl: the editor.
if(EXISTS "${BUNDLE}/ui.ttl")
    file(READ "${BUNDLE}/ui.ttl" ui)
    brisa_drop_list_object(ui "lv2:extensionData" "ui:noUserResize")
    brisa_drop_list_object(ui "lv2:optionalFeature" "opts:interface")
    file(WRITE "${BUNDLE}/ui.ttl" "${ui}")
endif()

# manifest.ttl: the presets' program key.
file(READ "${BUNDLE}/manifest.ttl" manifest)
string(REGEX MATCH "state:state \\[ <([^>]+)> " presetState "${manifest}")
set(programKey "${CMAKE_MATCH_1}")
if(presetState AND NOT manifest MATCHES "rdf-syntax-ns#Property>")
    string(APPEND manifest
        "\n"
        "<${programKey}>\n"
        "\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;\n"
        "\trdfs:label \"program\" ;\n"
        "\trdfs:comment \"The index of the plug-in's program that a preset selects.\" ;\n"
        "\trdfs:range xsd:int .\n")
    file(WRITE "${BUNDLE}/manifest.ttl" "${manifest}")
endif()
