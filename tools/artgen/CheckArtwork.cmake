# Runs the artwork generator into a scratch folder and checks that every image it draws is
# byte for byte the committed one, and that both editor previews come out at the editor's
# size. Called by CTest with GENERATOR, COMMITTED and SCRATCH set.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}/images" "${SCRATCH}/previews" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The artwork generator failed (${result})")
endif()

file(GLOB generated RELATIVE "${SCRATCH}/images" "${SCRATCH}/images/*.png")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.png")
list(SORT generated)
list(SORT committed)
if(NOT generated STREQUAL committed)
    message(FATAL_ERROR "Generated images (${generated}) differ from the committed set (${committed})")
endif()

set(differing)
foreach(name IN LISTS generated)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/images/${name}" "${COMMITTED}/${name}"
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing "${name}")
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "Regenerate resources/images: these images changed: ${differing}")
endif()

# A PNG's width and height are the two big-endian words after its signature and IHDR tag.
foreach(preview preview-modern.png preview-vintage.png)
    set(file "${SCRATCH}/previews/${preview}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "The generator wrote no ${preview}")
    endif()
    file(READ "${file}" size_words OFFSET 16 LIMIT 8 HEX)
    if(NOT size_words STREQUAL "00000340000001e0")
        message(FATAL_ERROR "${preview} is not 832 x 480 (IHDR size ${size_words})")
    endif()
endforeach()
message(STATUS "All ${generated} match the committed artwork; the previews are 832 x 480")
