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
      # The tests reach into the library's internals, so they link what its
      # sources link (a static library passes that on by itself, a shared one not).
      target_link_libraries(${name}_tests PRIVATE ${name} ${private_links} ${ARG_TEST_DEPS}
                            GTest::gtest GTest::gmock GTest::gtest_main)
      if(TARGET test_support)
        target_link_libraries(${name}_tests PRIVATE test_support)
      endif()
      set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
      qm_test_target(${name}_tests)
      qm_add_test(${name} ${name}_tests
        "QM_RESOURCES=${CMAKE_SOURCE_DIR}/resources;QM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()
endfunction()

# Test programs that run as several CTest tests, each a GoogleTest shard of the
# program (name=count): a long program then takes no more than its share of the
# test stage's time on two jobs. Shards are named <name>_<i>of<count>.
set(QM_TEST_SHARDS
  app_account_screens=4 app_chat_screens=2 app_contacts_screens=2 app_messages_screens=2 app_group_screens=2 app_pagebook_entry=3 app_shell=3 app_shell_root=2
  app_widgets=3 e2e=5 e2e_chains=4 platform_kits_chat=2)
# The wall seconds each test (a shard, for a sharded program) took in a sanitizer run
# on two busy cores, eight at a time: its CTest COST. A cold clone has no cost data of
# earlier runs, and CTest starts tests by COST, then in the order declared; so the long
# ones start first and the stage ends on short ones, not on a 25 s program that began
# last. The road programs lead: they wait on clients, servers and real time far more
# than they compute, beside the others. Programs not listed (under 15 s) cost 0.
set(QM_TEST_SECONDS
  e2e=110 e2e_chains=125 app_mail_screens=45 app_mail_data=15 app_notes_screens=60 app_chat_screens=45 app_group_screens=35 app_bookstore_screens=35
  platform_kits_mail=32 app_course_homes=31 platform_ui_webengine=29 e2e_window=27 app_webapp_screens=27
  app_contacts_screens=24 app_account_screens=22 app_userinfo_screens=24 app_widgets=22 app_epub_screens=23 app_focus_data=16
  app_notices_screens=22 app_pagebook_entry=20 platform_kits_chat=21 app_shell=19 app_resource_screens=21
  app_shell_root=16 app_messages_screens=15 platform_net=17 app_course_older=16 platform_media_player=16
  app_subscriptions_screens=16 app_me_screens=15)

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
