# WebAssembly with Debian's emscripten; programs run under node.
#
# C++ exceptions are on: the calculation reports its faults by throwing.
# This emscripten loads the .wasm beside a program with fetch() when the
# runtime has one, which node's fetch cannot do with a file path, so node
# runs without it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1")

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# emscripten's JavaScript tools find Debian's node modules (acorn) only there.
set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
