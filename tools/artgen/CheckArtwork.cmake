# Runs the artwork generator into a scratch folder and checks that every image it draws is
# byte for byte the committed one. Called by CTest with GENERATOR, COMMITTED and SCRATCH set.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The artwork generator failed (${result})")
endif()

file(GLOB generated RELATIVE "${SCRATCH}" "${SCRATCH}/*.png")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.png")
list(SORT generated)
list(SORT committed)
if(NOT generated STREQUAL committed)
    message(FATAL_ERROR "Generated images (${generated}) differ from the committed set (${committed})")
endif()

set(differing)
foreach(name IN LISTS generated)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${COMMITTED}/${name}"
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing "${name}")
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "Regenerate resources/images: these images changed: ${differing}")
endif()
message(STATUS "All ${generated} match the committed artwork")
