# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, needed by
# std::thread and JUCE). Used by scripts/build-windows.sh; the dependencies it builds
# (cmake/WindowsDependencies.cmake) use the same file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRISA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRISA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRISA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BRISA_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${BRISA_MINGW_TRIPLE}-objdump)

# Headers and libraries come from the MinGW sysroot and from the dependencies built into the
# build folder (added to CMAKE_PREFIX_PATH by the caller), never from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${BRISA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes are linked in, so no MinGW DLL has to ship beside the plug-in.
# JUCE's amalgamated module sources exceed COFF's default limit of sections per object file.
set(CMAKE_C_FLAGS_INIT "-Wa,-mbig-obj")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-mbig-obj")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
