# Helpers that turn one folder into one library with its test program.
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
# INTERFACE library). A library is static, or shared when QM_SHARED is on (the
# sanitizer build: each test program then links the stack instead of copying it).
# Libraries never name each other in a cycle, directly or through others (the test
# `layers` holds it, and CMake refuses a cycle of shared libraries). Tests are every .cpp below the mirrored
# folder in tests/ (tests/platform/core for platform/core); they link GoogleTest,
# tests/support when it exists, and the library itself.

find_package(PkgConfig REQUIRED)

set(QM_CLIENT_LIBRARIES "" CACHE INTERNAL "")
# Every library of the tree, the local service's among them (the include check reads them all).
set(QM_ALL_LIBRARIES "" CACHE INTERNAL "")

# qm_library_type(<variable>): SHARED or STATIC, the type of every library of the tree.
function(qm_library_type variable)
  if(QM_SHARED)
    set(${variable} SHARED PARENT_SCOPE)
  else()
    set(${variable} STATIC PARENT_SCOPE)
  endif()
endfunction()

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
    qm_library_type(type)
    add_library(${name} ${type} ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    # What the library declares it needs, which the layers test reads.
    set_property(TARGET ${name} PROPERTY QM_DECLARED_DEPS ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    qm_library_pch(${name})
    foreach(source IN LISTS QM_FAST_SOURCES)
      if("${CMAKE_SOURCE_DIR}/${source}" IN_LIST sources)
        set_source_files_properties(${CMAKE_SOURCE_DIR}/${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                                    SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS "${QM_FAST_COMPILE_OPTIONS}")
      endif()
    endforeach()
    set(private_links ${ARG_PRIVATE_DEPS})
    foreach(module IN LISTS ARG_PKG)
      qm_pkg_target(${module})
      target_link_libraries(${name} PRIVATE ${QM_PKG_TARGET})
      list(APPEND private_links ${QM_PKG_TARGET})
    endforeach()
  else()
    # Headers only (a folder that so far holds records).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set_property(TARGET ${name} PROPERTY QM_DECLARED_DEPS ${ARG_DEPS})
  endif()
  set(QM_ALL_LIBRARIES ${QM_ALL_LIBRARIES} ${name} CACHE INTERNAL "")
  if(NOT ARG_NOT_CLIENT)
    set(QM_CLIENT_LIBRARIES ${QM_CLIENT_LIBRARIES} ${name} CACHE INTERNAL "")
  endif()

  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(test_dir ${CMAKE_SOURCE_DIR}/tests/${rel})
  # The test program that runs the library's tests (QM_TESTS, a target) and its CTest name
  # (QM_TEST), for what the library's folder adds to them; both empty when it has none.
  set(QM_TESTS "" PARENT_SCOPE)
  set(QM_TEST "" PARENT_SCOPE)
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
      qm_test_program(program ${rel})
      set(QM_TESTS ${program}_tests PARENT_SCOPE)
      set(QM_TEST ${program} PARENT_SCOPE)
      # A test source two libraries' tests share (a fixture) is compiled once.
      if(TARGET ${program}_tests)
        get_target_property(known ${program}_tests SOURCES)
        list(REMOVE_ITEM test_sources ${known})
        target_sources(${program}_tests PRIVATE ${test_sources})
      else()
        add_executable(${program}_tests ${test_sources})
        if(TARGET test_support)
          target_link_libraries(${program}_tests PRIVATE test_support)
        endif()
        set_target_properties(${program}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        qm_test_target(${program}_tests)
        # Its CTest tests are made in the top folder once every folder is read, where
        # qm_test_properties sets what each member library's folder asks of them.
        # (The call's arguments are written out now: a deferred call reads its variables late.)
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL qm_add_test
          [[${program}]] [[${program}_tests]] [[QM_RESOURCES=${CMAKE_SOURCE_DIR}/resources;QM_SOURCE_DIR=${CMAKE_SOURCE_DIR}]])")
      endif()
      # The tests reach into the library's internals, so they link what its
      # sources link (a static library passes that on by itself, a shared one not).
      target_link_libraries(${program}_tests PRIVATE ${name} ${private_links} ${ARG_TEST_DEPS}
                            GTest::gtest GTest::gmock GTest::gtest_main)
      # The libraries whose tests the program runs (the layers test reads what they declare).
      set_property(TARGET ${program}_tests APPEND PROPERTY QM_TESTED_LIBRARIES ${name})
      # Its CTest name, which the subsystem's README names (layers_docs).
      set_property(TARGET ${name} PROPERTY QM_TEST_NAME ${program})
    endif()
  endif()
endfunction()

# qm_test_program(<out> <folder>): the test program a library's tests belong to, one per
# subsystem of app/ and per folder of platform/ (app/notes/data and app/notes/screens:
# app_notes; platform/kits/chat: platform_kits), and one for service/. Each program's
# fixtures and headers are compiled once in larger batches and linked once, and the
# test stage starts one process for it (docs/ARCHITECTURE.md, Build budget).
function(qm_test_program out folder)
  string(REPLACE "/" ";" parts ${folder})
  list(GET parts 0 top)
  list(LENGTH parts count)
  if(top STREQUAL "service" OR count LESS 2)
    set(${out} ${top} PARENT_SCOPE)
  else()
    list(GET parts 1 second)
    set(${out} ${top}_${second} PARENT_SCOPE)
  endif()
endfunction()

# Test programs that run as several CTest tests, each a GoogleTest shard of the
# program (name=count): a long program then takes no more than its share of the
# test stage's time on two jobs. Shards are named <name>_<i>of<count>.
set(QM_TEST_SHARDS
  app_account=4 app_chat=4 app_contacts=2 app_course=2 app_epub=2 app_group=3 app_mail=3 app_messages=2 app_notes=3
  app_bookstore=2 app_pagebook=4 app_shell=4 app_widgets=3 e2e=5 e2e_chains=4 platform_kits=4 platform_ui=2)
# The wall seconds each test (a shard, for a sharded program) took in a sanitizer run
# on two busy cores, eight at a time: its CTest COST. A cold clone has no cost data of
# earlier runs, and CTest starts tests by COST, then in the order declared; so the long
# ones start first and the stage ends on short ones, not on a 25 s program that began
# last. The road programs lead: they wait on clients, servers and real time far more
# than they compute, beside the others. Programs not listed (under 15 s) cost 0.
set(QM_TEST_SECONDS
  e2e=110 e2e_chains=125 app_notes=22 app_mail=20 app_chat=24 app_group=28 app_bookstore=20 platform_kits=22
  app_course=30 app_webapp=30 e2e_window=27 app_contacts=27 app_account=24 app_userinfo=25 app_widgets=23
  app_epub=18 app_focus=20 app_notices=25 app_pagebook=22 app_shell=24 app_resource=28 app_messages=18
  platform_ui=22 platform_net=17 platform_media=25 app_subscriptions=20 app_me=20)

# Tests reach only servers on 127.0.0.1 whose certificates come from the fixtures'
# own authorities, which the clients are given as trust anchors. The system's
# bundle of authorities is not loaded: the chat library reads it again for every
# connection it makes (144 certificates, a quarter of the chat tests' CPU in the
# sanitizer build). OpenSSL leaves its default store empty when the file is missing.
set(QM_TEST_TRUST "SSL_CERT_FILE=${CMAKE_BINARY_DIR}/test-home/no-system-authorities.pem")

# qm_entry_value(<out> <name> <default> <entries...>): N of the entry "<name>=N", else <default>.
function(qm_entry_value out name default)
  set(value ${default})
  foreach(entry IN LISTS ARGN)
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(value ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# qm_add_test(<name> <program> <environment>): the CTest test(s) of one test
# program, each with a home folder of its own (QM_HOME).
function(qm_add_test name program environment)
  set(environment "${environment};${QM_TEST_TRUST}")
  qm_entry_value(count ${name} 1 ${QM_TEST_SHARDS})
  qm_entry_value(cost ${name} 0 ${QM_TEST_SECONDS})
  if(count EQUAL 1)
    add_test(NAME ${name} COMMAND ${program} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${environment};QM_HOME=${CMAKE_BINARY_DIR}/test-home/${name}" TIMEOUT 900 COST ${cost})
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test ${name}_${number}of${count})
    add_test(NAME ${test} COMMAND ${program} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "${environment};QM_HOME=${CMAKE_BINARY_DIR}/test-home/${test};GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 900 COST ${cost})
  endforeach()
endfunction()

# qm_test_properties(<test> <property> <value>...): CTest properties for every test of a
# library test program (QM_TEST, each shard of it), set once the tests are made.
function(qm_test_properties test)
  set(arguments "")
  foreach(argument IN LISTS ARGN)
    string(APPEND arguments " [[${argument}]]")
  endforeach()
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL qm_set_test_properties [[${test}]]${arguments})")
endfunction()
function(qm_set_test_properties test)
  qm_entry_value(count ${test} 1 ${QM_TEST_SHARDS})
  if(count EQUAL 1)
    set_tests_properties(${test} PROPERTIES ${ARGN})
    return()
  endif()
  foreach(number RANGE 1 ${count})
    set_tests_properties(${test}_${number}of${count} PROPERTIES ${ARGN})
  endforeach()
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
