# 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which has
# the whole C++ thread library); programs run under wine.
#
# Programs are linked statically, so they need no DLL from the compiler and
# run anywhere a plain Windows program runs. Wine keeps its state in a
# prefix inside the build folder, created when the build is configured.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Every wine process of the build gets its environment from one script.
get_filename_component(kalvera_wine_runner "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${kalvera_wine_runner} ${CMAKE_BINARY_DIR} /usr/bin/wine)
