# The Windows test programs: GoogleTest built from Debian's googletest sources with the MinGW
# compilers, and Wine as the runner of every test program (CTest starts them through
# tests/support/with-wine.sh).

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "GoogleTest uses Windows' own threads" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

# A prefix of the build's own (scripts/test-windows.sh makes it anew before each run): the
# tests run in a Windows profile of their own and never see the user's.
set(BRISA_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tests/support/with-wine.sh" "${BRISA_WINE_PREFIX}")

# A Windows test program as CTest tests: its tests split into shards by GoogleTest's own
# sharding, each shard one Wine process. Starting Wine and a processor costs seconds, so one
# process per test would make the run many times longer; a failing test is still named in its
# shard's output. The programs create processors, which share the one roaming application-data
# folder of the prefix, so the shards take the lock that keeps them from running at the same
# time. TEST_FILTER leaves tests out (a GoogleTest filter, e.g. "-Exchange.*").
function(brisa_add_windows_test_shards target)
    cmake_parse_arguments(arg "" "SHARDS;TEST_FILTER" "" ${ARGN})
    if(NOT arg_SHARDS)
        set(arg_SHARDS 1)
    endif()
    set(filter)
    if(arg_TEST_FILTER)
        set(filter "--gtest_filter=${arg_TEST_FILTER}")
    endif()
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(name "${target}.shard-${shard}-of-${arg_SHARDS}")
        add_test(NAME ${name} COMMAND ${target} ${filter})
        set_tests_properties(${name} PROPERTIES
            TIMEOUT 900
            RESOURCE_LOCK windows_profile
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endfunction()
