# Builds the image libraries JUCE needs on Windows as static MinGW libraries, once, into a
# folder of the Windows build (never into system folders). Run as a script:
#
#   cmake -DDEPS_DIR=<folder> -DTOOLCHAIN=<toolchain file> -P cmake/WindowsDependencies.cmake
#
# Debian's JUCE leaves out its bundled copies of zlib, libpng and libjpeg. zlib comes from
# Debian's libz-mingw-w64-dev; libpng and libjpeg-turbo have no MinGW packages, so they are
# built from Debian's own source packages, fetched with `apt-get source` through a private
# sources list and package cache: the system's apt set-up is not touched.
cmake_minimum_required(VERSION 3.22)

foreach(required DEPS_DIR TOOLCHAIN)
    if(NOT ${required})
        message(FATAL_ERROR "WindowsDependencies.cmake needs -D${required}=...")
    endif()
endforeach()

set(prefix "${DEPS_DIR}/prefix")
set(source_packages libpng1.6 libjpeg-turbo)
# A change of what is built or how bumps the stamp's name, so older builds are redone.
set(stamp "${prefix}/.built-v1")

if(EXISTS "${stamp}")
    return()
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "failed (${result}): ${command}")
    endif()
endfunction()

# --- The private apt set-up: the system's archives, as source archives ----------------------
set(apt_dir "${DEPS_DIR}/apt")
file(REMOVE_RECURSE "${apt_dir}")
file(MAKE_DIRECTORY "${apt_dir}/sources.list.d" "${apt_dir}/lists/partial" "${apt_dir}/cache/archives/partial")

set(one_line_sources "")
file(GLOB list_files /etc/apt/sources.list /etc/apt/sources.list.d/*.list)
foreach(list_file IN LISTS list_files)
    file(STRINGS "${list_file}" lines REGEX "^[ \t]*deb[ \t]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*deb[ \t]" "deb-src " line "${line}")
        string(APPEND one_line_sources "${line}\n")
    endforeach()
endforeach()
file(WRITE "${apt_dir}/sources.list" "${one_line_sources}")

file(GLOB deb822_files /etc/apt/sources.list.d/*.sources)
foreach(deb822_file IN LISTS deb822_files)
    file(READ "${deb822_file}" text)
    string(REGEX REPLACE "(^|\n)Types:[^\n]*" "\\1Types: deb-src" text "${text}")
    get_filename_component(name "${deb822_file}" NAME)
    file(WRITE "${apt_dir}/sources.list.d/${name}" "${text}")
endforeach()

set(apt_options
    -o "Dir::Etc::SourceList=${apt_dir}/sources.list"
    -o "Dir::Etc::SourceParts=${apt_dir}/sources.list.d"
    -o "Dir::State::Lists=${apt_dir}/lists"
    -o "Dir::Cache=${apt_dir}/cache"
    -o "APT::Sandbox::User=root")

message(STATUS "Fetching the source lists of the system's archives")
run(apt-get -qq ${apt_options} update)

# A mirror may lack the newest source of a package (a security archive that serves binaries
# only); the versions the lists know are then tried in turn.
set(source_dir "${DEPS_DIR}/sources")
file(REMOVE_RECURSE "${source_dir}")
file(MAKE_DIRECTORY "${source_dir}")
foreach(package IN LISTS source_packages)
    execute_process(COMMAND apt-cache ${apt_options} showsrc --only-source ${package}
                    OUTPUT_VARIABLE description RESULT_VARIABLE result)
    string(REGEX MATCHALL "\nVersion: [^\n]+" versions "\n${description}")
    list(TRANSFORM versions REPLACE "\nVersion: " "")
    set(fetched FALSE)
    foreach(request ${package} ${versions})
        if(NOT request STREQUAL package)
            set(request "${package}=${request}")
        endif()
        message(STATUS "apt-get source ${request}")
        execute_process(COMMAND apt-get -qq ${apt_options} source ${request}
                        WORKING_DIRECTORY "${source_dir}" RESULT_VARIABLE result)
        if(result EQUAL 0)
            set(fetched TRUE)
            break()
        endif()
    endforeach()
    if(NOT fetched)
        message(FATAL_ERROR "could not fetch the Debian source of ${package}")
    endif()
endforeach()

file(GLOB png_source LIST_DIRECTORIES true "${source_dir}/libpng1.6-*")
file(GLOB jpeg_source LIST_DIRECTORIES true "${source_dir}/libjpeg-turbo-*")
foreach(dir png_source jpeg_source)
    list(FILTER ${dir} EXCLUDE REGEX "\\.(tar\\..*|dsc)$")
    list(LENGTH ${dir} count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one unpacked source folder for ${dir}, found: ${${dir}}")
    endif()
endforeach()

# --- Static builds --------------------------------------------------------------------------
set(zlib_library "/usr/x86_64-w64-mingw32/lib/libz.a")
if(NOT EXISTS "${zlib_library}")
    message(FATAL_ERROR "${zlib_library} is missing: install libz-mingw-w64-dev")
endif()

function(build_static name source)
    set(build "${DEPS_DIR}/build/${name}")
    file(REMOVE_RECURSE "${build}")
    message(STATUS "Building ${name} for Windows")
    run(${CMAKE_COMMAND} -S "${source}" -B "${build}" -G Ninja
        "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
        -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_INSTALL_PREFIX=${prefix}"
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON
        ${ARGN})
    run(${CMAKE_COMMAND} --build "${build}")
    run(${CMAKE_COMMAND} --install "${build}")
endfunction()

build_static(libpng "${png_source}"
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    "-DZLIB_LIBRARY=${zlib_library}" "-DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include")

# No SIMD: it needs NASM, and the plug-in decodes no JPEG on any path that is timed.
build_static(libjpeg-turbo "${jpeg_source}"
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    "-DCMAKE_INSTALL_LIBDIR=${prefix}/lib")

# JUCE includes jpeglib.h with JPEG_INTERNALS defined, inside a namespace of its own: it needs
# jpegint.h beside the public headers. jconfig.h defines `boolean` only when Windows' rpcndr.h
# has not (JUCE has read it by then), which leaves the namespace without the `boolean` JUCE's
# loader names: the typedef is made unconditional (the same unsigned char, so the library's
# structures keep their layout).
file(COPY "${jpeg_source}/jpegint.h" DESTINATION "${prefix}/include")
file(READ "${prefix}/include/jconfig.h" jconfig)
string(REGEX REPLACE "\n#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif[^\n]*" "\n\\1" jconfig_boolean "${jconfig}")
if(jconfig_boolean STREQUAL jconfig)
    message(FATAL_ERROR "jconfig.h has no guarded boolean typedef to open up; check ${prefix}/include/jconfig.h")
endif()
file(WRITE "${prefix}/include/jconfig.h" "${jconfig_boolean}")

file(WRITE "${stamp}" "${source_packages}\n")
message(STATUS "Windows dependencies built into ${prefix}")
