# What a cross build links that Debian ships only for the build machine:
#   GoogleTest  built for the target from Debian's own sources (googletest);
#   CLI11       header-only, its headers taken alone so that no header of the
#               build machine's C library leaks into the target's include path;
#   libcsv      built for the target from Debian's source package, fetched by
#               scripts/fetch-libcsv-source.sh.
# Each is offered under the name the native build finds, so the rest of the
# build does not know it is crossing.

set(KALVERA_LIBCSV_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build-deps/libcsv"
    CACHE PATH "Debian's libcsv source, unpacked")

set(CMAKE_FIND_PACKAGE_REDIRECTS_DIR "${CMAKE_BINARY_DIR}/package-redirects")
file(MAKE_DIRECTORY "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}")

if(KALVERA_BUILD_TESTS AND NOT TARGET GTest::gtest_main)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    if(EMSCRIPTEN)
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    endif()
    add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest"
                     EXCLUDE_FROM_ALL SYSTEM)
    file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config.cmake"
         "# GoogleTest is built with the project.\n")
endif()

if(KALVERA_BUILD_BATCH)
    set(cli11_headers "${CMAKE_BINARY_DIR}/cli11-include")
    file(MAKE_DIRECTORY "${cli11_headers}")
    file(CREATE_LINK /usr/include/CLI "${cli11_headers}/CLI" SYMBOLIC)
    add_library(kalvera_cli11 INTERFACE)
    target_include_directories(kalvera_cli11 SYSTEM INTERFACE "${cli11_headers}")
    add_library(CLI11::CLI11 ALIAS kalvera_cli11)
    file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/cli11-config.cmake"
         "# CLI11's headers are set up with the project.\n")

    if(NOT EXISTS "${KALVERA_LIBCSV_SOURCE_DIR}/libcsv.c")
        message(FATAL_ERROR "libcsv's source is not at ${KALVERA_LIBCSV_SOURCE_DIR}; "
                            "scripts/fetch-libcsv-source.sh puts it there")
    endif()
    enable_language(C)
    add_library(kalvera_libcsv STATIC "${KALVERA_LIBCSV_SOURCE_DIR}/libcsv.c")
    target_include_directories(kalvera_libcsv SYSTEM PUBLIC "${KALVERA_LIBCSV_SOURCE_DIR}")
    # The names the native build finds with find_library and find_path.
    set(KALVERA_LIBCSV kalvera_libcsv CACHE STRING "libcsv, built with the project")
    set(KALVERA_TEST_LIBCSV kalvera_libcsv CACHE STRING "libcsv, built with the project")
    set(KALVERA_LIBCSV_INCLUDE "${KALVERA_LIBCSV_SOURCE_DIR}" CACHE PATH "libcsv's csv.h")
endif()

# Wine sets up its prefix on the first run, which takes far longer than the
# time CTest allows for listing a test program's tests; do it now. The script
# prints wine's own words when it cannot.
if(WIN32 AND KALVERA_BUILD_TESTS AND CMAKE_CROSSCOMPILING_EMULATOR
   AND NOT EXISTS "${CMAKE_BINARY_DIR}/wine/system.reg")
    message(STATUS "Creating the wine prefix in ${CMAKE_BINARY_DIR}/wine")
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine.sh" --boot "${CMAKE_BINARY_DIR}"
                    RESULT_VARIABLE wineboot_status)
    if(NOT wineboot_status EQUAL 0)
        message(FATAL_ERROR "wine cannot set up its prefix (status ${wineboot_status}); "
                            "configure with -DKALVERA_BUILD_TESTS=OFF to build without the tests")
    endif()
endif()
