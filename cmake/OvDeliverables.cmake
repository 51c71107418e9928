# The three deliverables are compiled and linked with the -win32 thread-model runtime in a build
# of their own (<build>/shipped, toolchain-mingw-i686-win32.cmake), so that they load on Windows
# 98, ME and 2000. The main Windows build keeps the -posix runtime, which GoogleTest, Google
# Benchmark and the tests' std::thread need; it refers to the shipped files under the usual
# target names, placed where its own targets would put them.
#
# Where a deliverable is defined:
#   if(OV_IMPORT_DELIVERABLES)
#     ov_import_deliverable(Vorlupe EXECUTABLE Vorlupe.exe)
#   else()
#     add_executable(Vorlupe ...) ...
#     ov_ship_output(Vorlupe)
#   endif()

set(OV_IMPORT_DELIVERABLES OFF)

if(OV_WINDOWS AND NOT OV_SHIPPED_BUILD)
  set(OV_IMPORT_DELIVERABLES ON)
  include(ExternalProject)
  ExternalProject_Add(ov_shipped
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/shipped
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-mingw-i686-win32.cmake
               -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
               -DOV_SHIPPED_BUILD=ON
               -DOV_SHIP_OUTPUT_ROOT=${CMAKE_BINARY_DIR}
    INSTALL_COMMAND ""
    # Its own make decides what is out of date.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/launcher/Vorlupe.exe
                     ${CMAKE_BINARY_DIR}/installer/core/Drovane.exe
                     ${CMAKE_BINARY_DIR}/tasksched/OvTaskSched.dll)
endif()

# A deliverable of the shipped build, as an imported target of the main build.
function(ov_import_deliverable target kind file)
  if(kind STREQUAL DLL)
    add_library(${target} SHARED IMPORTED GLOBAL)
  else()
    add_executable(${target} IMPORTED GLOBAL)
  endif()
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/${file})
  add_dependencies(${target} ov_shipped)
endfunction()

# In the shipped build: the deliverable goes where the main build imports it from.
function(ov_ship_output target)
  if(OV_SHIPPED_BUILD AND OV_SHIP_OUTPUT_ROOT)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                          ${OV_SHIP_OUTPUT_ROOT}/${folder})
  endif()
endfunction()
