# Test helpers shared by every folder.
#
# ov_add_gtest(NAME n SOURCES ... [LIBS ...] [PREFIX flavour] [WORKING_DIRECTORY d] [TIMEOUT s])
#   Host build: a GoogleTest executable run natively.
#   Windows build: the same, run under Wine in a prefix made once per test run by a CTest
#   fixture, with the harness's Xvfb display. PREFIX picks another reported Windows version:
#   default (64-bit prefix, Windows 7), vista, winxp, win2k, winme, win98 (the last four are
#   WINEARCH=win32 prefixes).
#
# ov_add_fuzzer(NAME n SOURCES ... [LIBS ...] [CORPUS dir])
#   Host build with clang only: a libFuzzer target (ASan+UBSan), run briefly as a test.

# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order, so a new
# area needs no edit of its parent.
macro(ov_add_subfolders)
  file(GLOB _ov_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _ov_children)
  foreach(_ov_child ${_ov_children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_ov_child}/CMakeLists.txt)
      add_subdirectory(${_ov_child})
    endif()
  endforeach()
endmacro()

set(OV_SCRIPTS_DIR ${CMAKE_SOURCE_DIR}/scripts)
set(OV_WINE_STATE_DIR ${CMAKE_BINARY_DIR}/wine)

function(ov_wine_fixture flavour out_name)
  set(fixture wine_${flavour})
  get_property(done GLOBAL PROPERTY OV_FIXTURE_${flavour})
  if(NOT done)
    set_property(GLOBAL PROPERTY OV_FIXTURE_${flavour} TRUE)
    add_test(NAME ${fixture}_setup
             COMMAND ${OV_SCRIPTS_DIR}/wine-prefix.sh setup ${OV_WINE_STATE_DIR} ${flavour})
    add_test(NAME ${fixture}_cleanup
             COMMAND ${OV_SCRIPTS_DIR}/wine-prefix.sh cleanup ${OV_WINE_STATE_DIR} ${flavour})
    set_tests_properties(${fixture}_setup PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 300
                         FIXTURES_REQUIRED wine_display RESOURCE_LOCK wine_boot)
    set_tests_properties(${fixture}_cleanup PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 60)
    get_property(display_done GLOBAL PROPERTY OV_FIXTURE_DISPLAY)
    if(NOT display_done)
      set_property(GLOBAL PROPERTY OV_FIXTURE_DISPLAY TRUE)
      add_test(NAME wine_display_setup
               COMMAND ${OV_SCRIPTS_DIR}/wine-prefix.sh display-start ${OV_WINE_STATE_DIR})
      add_test(NAME wine_display_cleanup
               COMMAND ${OV_SCRIPTS_DIR}/wine-prefix.sh display-stop ${OV_WINE_STATE_DIR})
      set_tests_properties(wine_display_setup PROPERTIES FIXTURES_SETUP wine_display TIMEOUT 60)
      set_tests_properties(wine_display_cleanup PROPERTIES FIXTURES_CLEANUP wine_display)
    endif()
  endif()
  set(${out_name} ${fixture} PARENT_SCOPE)
endfunction()

# Registers an already built Windows program (or a script) as a test that runs in a Wine prefix.
function(ov_add_wine_test_command name flavour)
  ov_wine_fixture(${flavour} fixture)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED "${fixture};wine_display"
    ENVIRONMENT "OV_WINE_STATE_DIR=${OV_WINE_STATE_DIR};OV_WINE_FLAVOUR=${flavour}")
endfunction()

function(ov_add_gtest)
  cmake_parse_arguments(T "" "NAME;PREFIX;WORKING_DIRECTORY;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gtest gtest_main)
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  if(OV_WINDOWS)
    if(NOT T_PREFIX)
      set(T_PREFIX default)
    endif()
    ov_add_wine_test_command(${T_NAME} ${T_PREFIX} ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES WORKING_DIRECTORY ${T_WORKING_DIRECTORY}
                         TIMEOUT ${T_TIMEOUT})
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES WORKING_DIRECTORY ${T_WORKING_DIRECTORY}
                         TIMEOUT ${T_TIMEOUT})
  endif()
endfunction()

# The in-memory INI reader that the fuzz targets read their input through; they compile their
# sources themselves (with the fuzzer's instrumentation), so they list them instead of linking.
set(OV_FUZZ_PROFILE_SOURCES
    ${CMAKE_SOURCE_DIR}/common/ascii_text.cpp
    ${CMAKE_SOURCE_DIR}/common/memory_private_profile.cpp
    ${CMAKE_SOURCE_DIR}/common/path_text.cpp
    ${CMAKE_SOURCE_DIR}/common/private_profile.cpp
    ${CMAKE_SOURCE_DIR}/common/profile_lines.cpp)

function(ov_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(OV_WINDOWS OR NOT OV_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_include_directories(${F_NAME} PRIVATE ${F_INCLUDES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_compile_options(${F_NAME} PRIVATE -g -O1 -fsanitize=fuzzer,address,undefined
                         -fno-sanitize-recover=undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  set(args -runs=${OV_FUZZ_RUNS} -seed=1)
  if(F_CORPUS)
    list(APPEND args ${F_CORPUS})
  endif()
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${args})
  set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

# ov_add_benchmark(NAME n SOURCES ... [LIBS ...])
#   Windows build only, when Google Benchmark is there: a benchmark program, run by hand or by
#   a script under Wine (never as a test).
function(ov_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT OV_WINDOWS OR NOT OV_HAVE_BENCHMARK)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
