# WebAssembly for the browser page, with Debian's emscripten.
#
# The calculation reports its faults by throwing. Here exceptions are the
# module's own (-fwasm-exceptions, in every current browser) rather than
# emulated through JavaScript, which would route every call that may throw
# through a JavaScript trampoline and make a calculation several times slower.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1")

# emscripten's JavaScript tools find Debian's node modules (acorn) only there.
set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
