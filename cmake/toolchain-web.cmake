# WebAssembly for the browser page, with Debian's emscripten.
#
# The calculation reports its faults by throwing. Here exceptions are the
# module's own (-fwasm-exceptions, in every current browser) rather than
# emulated through JavaScript, which would route every call that may throw
# through a JavaScript trampoline and make a calculation several times slower.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

#
# Bulk memory makes memcpy and memset single instructions (memory.copy,
# memory.fill) instead of loops, which the report's strings spend about a
# twentieth of a calculation in; non-trapping conversions spare each float to
# integer conversion its range checks. Every browser that runs the module's
# exceptions has both.
set(KALVERA_WEB_FEATURES "-fwasm-exceptions -mbulk-memory -mnontrapping-fptoint")
set(CMAKE_CXX_FLAGS_INIT "${KALVERA_WEB_FEATURES}")
set(CMAKE_C_FLAGS_INIT "${KALVERA_WEB_FEATURES}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${KALVERA_WEB_FEATURES} -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1")

# The unit tests and the replay table are built with the same flags as the
# page's module and run under node (tests/CMakeLists.txt links them for it),
# so that the core the page ships is the core that is tested. This emscripten
# loads the .wasm beside a program with fetch() when the runtime has one,
# which node's fetch cannot do with a file path, so node runs without it.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# emscripten's JavaScript tools find Debian's node modules (acorn) only there.
set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
