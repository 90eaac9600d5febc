# Run with: cmake -DTTL=<bundle>/dsp.ttl -P FixLv2ScalePoints.cmake
#
# The LV2 description written by this JUCE version gives the scale points of choice
# parameters normalised values (0, 0.142857, ... 1) while the port itself runs over the
# choice indices (0 to 7). A host then labels its menu entries with the wrong values, so
# picking "SMASH" would select "2:1". Every scale point list is renumbered 0, 1, 2, ... in
# order, which is what the plug-in reads for choice and switch parameters alike.

cmake_minimum_required(VERSION 3.22)

file(READ "${TTL}" text)
set(result "")
set(rest "${text}")

while(TRUE)
    string(FIND "${rest}" "lv2:scalePoint [" start)
    if(start EQUAL -1)
        string(APPEND result "${rest}")
        break()
    endif()

    string(SUBSTRING "${rest}" 0 ${start} head)
    string(APPEND result "${head}")
    string(SUBSTRING "${rest}" ${start} -1 rest)

    # The list ends with "] ." at the end of the parameter's description.
    string(FIND "${rest}" "] ." stop)
    if(stop EQUAL -1)
        message(FATAL_ERROR "unterminated scale point list in ${TTL}")
    endif()
    math(EXPR stop "${stop} + 3")
    string(SUBSTRING "${rest}" 0 ${stop} list)
    string(SUBSTRING "${rest}" ${stop} -1 rest)

    set(index 0)
    set(renumbered "")
    while(TRUE)
        string(FIND "${list}" "rdf:value " at)
        if(at EQUAL -1)
            string(APPEND renumbered "${list}")
            break()
        endif()
        math(EXPR valueStart "${at} + 10")
        string(SUBSTRING "${list}" 0 ${valueStart} before)
        string(SUBSTRING "${list}" ${valueStart} -1 list)
        string(FIND "${list}" " ;" valueEnd)
        string(SUBSTRING "${list}" ${valueEnd} -1 list)
        string(APPEND renumbered "${before}${index}")
        math(EXPR index "${index} + 1")
    endwhile()

    string(APPEND result "${renumbered}")
endwhile()

file(WRITE "${TTL}" "${result}")
