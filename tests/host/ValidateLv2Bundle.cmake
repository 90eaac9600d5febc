# Run with: cmake -DBUNDLE=<folder of Brisa.lv2> -P ValidateLv2Bundle.cmake
#
# Validates the built LV2 description (every .ttl file of the bundle) against the LV2 schemas
# with lv2_validate (packages lv2-dev and sordi). Fails on any error or warning it reports.

cmake_minimum_required(VERSION 3.22)

find_program(LV2_VALIDATE lv2_validate)
find_program(SORD_VALIDATE sord_validate)
if(NOT LV2_VALIDATE OR NOT SORD_VALIDATE)
    message(FATAL_ERROR "lv2_validate needs the packages lv2-dev and sordi (scripts/install-deps.sh installs them)")
endif()

file(GLOB descriptions "${BUNDLE}/*.ttl")
if(NOT descriptions)
    message(FATAL_ERROR "no LV2 description (.ttl) in ${BUNDLE}")
endif()

execute_process(
    COMMAND "${LV2_VALIDATE}" ${descriptions}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
message("${output}")

if(NOT result EQUAL 0 OR output MATCHES "(^|\n)(error|warning):" OR NOT output MATCHES "Found 0 errors")
    message(FATAL_ERROR "lv2_validate reports problems in ${BUNDLE} (exit status ${result})")
endif()
