# Helpers that turn one folder into one static library with its test program.
#
#   qm_library(<name>
#     [DEPS <targets...>]        libraries this one's headers need (public)
#     [PRIVATE_DEPS <targets...>] libraries only its sources need
#     [PKG <pkg-config modules...>] system libraries found through pkg-config (private)
#     [TEST_DEPS <targets...>]    extra libraries for the test program
#     [NOT_CLIENT])               not linked into the client (the local service)
#
# Sources are every .cpp below the folder, except in subfolders that have a
# CMakeLists.txt of their own (a folder of headers only becomes an
# INTERFACE library). Libraries never name each other in a cycle, directly or
# through others (the test `layers` holds it). Tests are every .cpp below the mirrored
# folder in tests/ (tests/platform/core for platform/core); they link GoogleTest,
# tests/support when it exists, and the library itself.

find_package(PkgConfig REQUIRED)

set(QM_CLIENT_LIBRARIES "" CACHE INTERNAL "")

function(qm_pkg_target module)
  string(MAKE_C_IDENTIFIER "${module}" id)
  if(NOT TARGET pkg::${id})
    pkg_check_modules(PKG_${id} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(pkg::${id} ALIAS PkgConfig::PKG_${id})
  endif()
  set(QM_PKG_TARGET pkg::${id} PARENT_SCOPE)
endfunction()

function(qm_library name)
  cmake_parse_arguments(ARG "NOT_CLIENT" "" "DEPS;PRIVATE_DEPS;PKG;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A subfolder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested IN LISTS nested_lists)
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    qm_use_pch(${name} lib)
    foreach(module IN LISTS ARG_PKG)
      qm_pkg_target(${module})
      target_link_libraries(${name} PRIVATE ${QM_PKG_TARGET})
    endforeach()
  else()
    # Headers only (a folder that so far holds records).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(NOT ARG_NOT_CLIENT)
    set(QM_CLIENT_LIBRARIES ${QM_CLIENT_LIBRARIES} ${name} CACHE INTERNAL "")
  endif()

  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(test_dir ${CMAKE_SOURCE_DIR}/tests/${rel})
  if(QM_BUILD_TESTS AND IS_DIRECTORY ${test_dir})
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
    # The tests of a nested library (a subfolder with a CMakeLists.txt of its
    # own) belong to that library's test program.
    foreach(nested IN LISTS nested_lists)
      get_filename_component(nested_dir ${nested} DIRECTORY)
      file(RELATIVE_PATH nested_rel ${CMAKE_SOURCE_DIR} ${nested_dir})
      list(FILTER test_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${nested_rel}/")
    endforeach()
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      if(TARGET test_support)
        target_link_libraries(${name}_tests PRIVATE test_support)
      endif()
      set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
      qm_use_pch(${name}_tests test)
      add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1
               WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QM_RESOURCES=${CMAKE_SOURCE_DIR}/resources;QM_SOURCE_DIR=${CMAKE_SOURCE_DIR};QM_HOME=${CMAKE_BINARY_DIR}/test-home/${name}"
        TIMEOUT 900)
    endif()
  endif()
endfunction()

# Adds every direct subfolder of <layer> that has a CMakeLists.txt, in name order.
function(qm_add_layer layer)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${layer}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
