# Helpers shared by the folders' CMakeLists.txt.

# selnara_add_gtest(<name> SOURCES <files...> LIBS <targets...> [QT])
# A GoogleTest executable registered with CTest. QT marks a test that needs
# Qt; it is skipped in a build without Qt and runs on the offscreen platform.
function(selnara_add_gtest name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT AND NOT SELNARA_WITH_QT)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SELNARA_TEST_DATA_DIR="${SELNARA_TEST_DATA_DIR}"
    SELNARA_SOURCE_ROOT="${SELNARA_SOURCE_ROOT}"
    SELNARA_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# selnara_add_qtest(<name> SOURCES <files...> LIBS <targets...>)
# A Qt Test executable (one QObject test class), run offscreen.
function(selnara_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SELNARA_WITH_QT)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  target_compile_definitions(${name} PRIVATE
    SELNARA_TEST_DATA_DIR="${SELNARA_TEST_DATA_DIR}"
    SELNARA_SOURCE_ROOT="${SELNARA_SOURCE_ROOT}"
    SELNARA_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Libraries the benchmark program links; every folder adds its Qt-free targets.
function(selnara_register_bench_lib target)
  set_property(GLOBAL APPEND PROPERTY SELNARA_BENCH_LIBS ${target})
endfunction()
