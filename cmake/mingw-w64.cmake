# Cross build for 64-bit Windows with mingw-w64 (Debian's g++-mingw-w64-x86-64), for the Windows
# backend and its tests run under Wine:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
# The "-posix" compilers: the "-win32" ones come without std::thread and std::mutex.
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static executables: the compiler's runtime DLLs are not on Wine's search path, and a
# program that misses them does not start at all (without a word under Wine).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Built programs run through Wine: test discovery and CTest start them with it.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
