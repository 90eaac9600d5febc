# Reads the export table of the Windows build of the AAX entry-point library with MinGW's
# objdump -p and fails unless it exports exactly the entry points a host binds to.
# cmake -DOBJDUMP=... -DLIBRARY=BrisaACF.dll -P CheckWindowsExports.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${LIBRARY} failed (${result})")
endif()

# The name table lists one export a line ("\t[   0] ACFCanUnloadNow") up to an empty line.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n([^\n]+\n)*" table "${dump}")
string(REGEX MATCHALL "[^\n]+" lines "${table}")
list(REMOVE_AT lines 0)
set(exported)
foreach(line IN LISTS lines)
    string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_@]*)[ \t]*$" name "${line}")
    list(APPEND exported "${CMAKE_MATCH_1}")
endforeach()
list(SORT exported)

set(expected ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent ACFRegisterPlugin ACFShutdown ACFStartup)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports [${exported}], expected exactly [${expected}]")
endif()
message(STATUS "${LIBRARY} exports ${exported}")
