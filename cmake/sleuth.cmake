# Shared helpers: every module is a static library with the project root on its
# include path, so includes read "engine/core/game_object.h" everywhere.
add_library(sleuth_warnings INTERFACE)
target_compile_options(sleuth_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(SLEUTH_WERROR)
  target_compile_options(sleuth_warnings INTERFACE -Werror)
endif()

function(sleuth_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE sleuth_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# A GoogleTest executable whose cases are registered with ctest one by one. The test
# environment (dummy SDL drivers, the source folder) is set by the tests' own main
# (tests/support/test_main.cpp): CMake 3.25 passes only the first of several ENVIRONMENT
# entries through gtest_discover_tests.
# SERIAL: its cases run with nothing else beside them (a case that checks a run repeats
# exactly needs the machine to itself: under heavy load the loader's threads finish in
# another order of frames).
function(sleuth_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sleuth_warnings GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE SLEUTH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             SLEUTH_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # In the arm64 cross build the engine and persistence tests carry the label the arm64
  # check runs under qemu (scripts/arm64.sh). The crash tests are left out: they start an
  # arm64 writer process of their own, which only a kernel with qemu registered for arm64
  # programs (binfmt_misc) could run.
  set(_sleuth_test_props)
  if(CMAKE_CROSSCOMPILING AND name MATCHES "^(engine_|game_persistence)" AND NOT name MATCHES "crash")
    list(APPEND _sleuth_test_props LABELS arm64)
  endif()
  if(ARG_SERIAL)
    list(APPEND _sleuth_test_props RUN_SERIAL TRUE)
  endif()
  if(_sleuth_test_props)
    list(PREPEND _sleuth_test_props PROPERTIES)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 ${_sleuth_test_props})
endfunction()
