# Helpers shared by every area's CMakeLists.txt.

# zem_library(<target> [DIR <dir>] [EXCLUDE <subdir>...] [DEPS <target>...] [QT])
# One static library of every .cpp below DIR (default: the current folder), minus the
# EXCLUDE subfolders, which are areas of their own. Includes resolve from the repository root.
function(zem_library target)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${ARG_DIR}/${excluded}/")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC nlohmann_json::nlohmann_json ${ARG_DEPS})
endfunction()

# zem_tests_need(<target>...)
# zem_tests builds what the tests run and nothing more (the suites, and the programs the walks
# drive), as the sanitizer pass of scripts/test.sh does.
function(zem_tests_need)
  if(NOT TARGET zem_tests)
    add_custom_target(zem_tests)
    add_dependencies(zem_tests zem_resources)
  endif()
  add_dependencies(zem_tests ${ARGN})
endfunction()

# zem_precompiled_tests()
# The headers nearly every test file includes (GoogleTest, the JSON type, the standard
# containers), parsed once per build instead of once per file, by a target that does nothing else.
# Every test program reuses it, which holds because all of them are compiled with the same flags
# (-fPIC too, which Qt asks of the programs that use it); -Winvalid-pch and -Werror fail the build
# where one is not. The code keeps to plain includes: at its optimization level GCC 12 reports
# false out-of-bounds copies in std::string when the standard headers come precompiled.
function(zem_precompiled_tests)
  if(TARGET zem_precompiled_tests)
    return()
  endif()
  add_library(zem_precompiled_tests OBJECT "${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp")
  target_link_libraries(zem_precompiled_tests PRIVATE nlohmann_json::nlohmann_json GTest::gtest)
  target_compile_options(zem_precompiled_tests PRIVATE -O0 -fPIC)
  target_precompile_headers(zem_precompiled_tests PRIVATE
    <gtest/gtest.h> <nlohmann/json.hpp> <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>)
endfunction()

# zem_test(<name> [DIR <dir>] LIBS <target>...)
# One GoogleTest binary of the .cpp files in DIR (not its subfolders, which are suites of their own) (default: the current folder), run by CTest.
# Tests run from a scratch folder and find the built resource folder through zem_build_paths.
function(zem_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  add_executable(${name} ${sources})
  zem_tests_need(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zem_build_paths GTest::gtest GTest::gmock GTest::gtest_main)
  # A test file is mostly JSON literals and assertion macros, which GCC takes far longer to
  # optimize than to compile, for code that runs once; the code under test keeps the build's level.
  target_compile_options(${name} PRIVATE -O0 -fPIC)
  zem_precompiled_tests()
  target_precompile_headers(${name} REUSE_FROM zem_precompiled_tests)
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# zem_generated_resources(<target>...)
# Targets that write files of their own into the resource folder (a font taken from a system
# package); the resource target, and so every program that reads resources, builds them too.
function(zem_generated_resources)
  set_property(GLOBAL APPEND PROPERTY ZEM_GENERATED_RESOURCES ${ARGN})
endfunction()

# Copies apps/, assets/ and i18n/ data (not code) into the resource folder on every build, with
# the generated resources.
function(zem_copy_resources)
  set(stamp "${CMAKE_BINARY_DIR}/resources.stamp")
  file(GLOB_RECURSE data CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/apps/*.json"
    "${PROJECT_SOURCE_DIR}/assets/*"
    "${PROJECT_SOURCE_DIR}/i18n/*.json")
  # The lists of asked catalog keys serve the catalog check, not the app.
  list(FILTER data EXCLUDE REGEX "\\.keys\\.json$")
  set(commands)
  foreach(file ${data})
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${file}")
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${ZEM_RESOURCE_DIR}/${relative}")
  endforeach()
  add_custom_command(OUTPUT "${stamp}" ${commands}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZEM_RESOURCE_DIR}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${data}
    COMMENT "Copying resources")
  add_custom_target(zem_resources ALL DEPENDS "${stamp}")
  get_property(generated GLOBAL PROPERTY ZEM_GENERATED_RESOURCES)
  if(generated)
    add_dependencies(zem_resources ${generated})
  endif()
endfunction()
