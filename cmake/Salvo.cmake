# Helpers shared by every CMakeLists of the project.

# Warnings in our own code, never in third-party headers. They are errors where the
# presets and CI build (SALVO_WERROR); another compiler's or flag set's new warnings do
# not stop a plain build.
option(SALVO_WERROR "Treat warnings in the project's code as errors" OFF)
add_library(salvo_warnings INTERFACE)
target_compile_options(salvo_warnings INTERFACE -Wall -Wextra -Wshadow $<$<BOOL:${SALVO_WERROR}>:-Werror>)

# The layer check: engine/ includes only engine/, game/ also engine/, content/ also game/
# (cmake/CheckLayers.cmake). Every library waits for it, so an upward include fails the
# build before anything compiles; it reruns when a source of those layers changes.
file(GLOB_RECURSE salvo_layer_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
  ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp
  ${PROJECT_SOURCE_DIR}/content/*.h ${PROJECT_SOURCE_DIR}/content/*.cpp)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/layers.checked
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${PROJECT_BINARY_DIR}/layers.checked
          -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake ${salvo_layer_sources}
  COMMENT "Checking the layers' includes"
  VERBATIM)
add_custom_target(salvo_layers ALL DEPENDS ${PROJECT_BINARY_DIR}/layers.checked)

# salvo_library(NAME <target> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library of one module; includes are written from the repository root
# ("engine/core/Scene.h").
function(salvo_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  add_dependencies(${ARG_NAME} salvo_layers)
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE salvo_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# salvo_test(NAME <target> SOURCES ... DEPS ...)
# One GoogleTest program; its tests are listed to CTest when CTest runs.
function(salvo_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE salvo_warnings ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # gtest_discover_tests passes one variable through ENVIRONMENT (it splits lists);
  # ./test exports the rest (SDL_AUDIODRIVER=dummy).
  # Parameterised tests are listed by their generated names, not their parameters' bytes.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()

# salvo_bench(NAME <target> SOURCES ... DEPS ...)
function(salvo_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE salvo_warnings ${ARG_DEPS} benchmark::benchmark)
endfunction()
include(${PROJECT_SOURCE_DIR}/cmake/SubdirsWithLists.cmake)
