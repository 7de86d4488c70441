# Shared precompiled headers: the standard library, the JSON library and, for test
# programs, GoogleTest and GoogleMock are parsed once per build instead of once per
# unity batch. Two donor targets build the headers; every library and test program
# reuses one of them (qm_use_pch). The donors take no include folders or
# definitions of their own, so the headers are valid for every target of the tree.

option(QM_PCH "Use the shared precompiled headers" ON)

# A standard header that most batches parse belongs here: <condition_variable> (with
# the <stop_token> and <semaphore> it pulls in) and <thread> come with platform/core's
# queues and run loop, <fstream> and <filesystem> with the files sources read and
# write; each cost every batch without it a few tenths of a second. Left out:
# <iostream>, whose static initialiser every batch would then run, and headers that
# a few batches use (<regex>, <random>).
set(QM_PCH_COMMON
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint>
  <cstring> <deque> <filesystem> <fstream> <functional> <future> <list> <map>
  <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread>
  <typeindex> <unordered_map> <unordered_set> <utility> <variant> <vector>
  <nlohmann/json.hpp>)

set(QM_PCH_DIR ${CMAKE_BINARY_DIR}/pch)
file(MAKE_DIRECTORY ${QM_PCH_DIR})
file(WRITE ${QM_PCH_DIR}/donor.cpp "// Builds the shared precompiled header.\n")

function(qm_pch_donor name)
  add_library(${name} STATIC ${QM_PCH_DIR}/donor.cpp)
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

if(QM_PCH)
  qm_pch_donor(qm_pch_lib ${QM_PCH_COMMON})
  if(QM_FAST_LIBRARIES)
    qm_pch_donor(qm_pch_fast ${QM_PCH_COMMON})
    target_compile_options(qm_pch_fast PRIVATE ${QM_FAST_COMPILE_OPTIONS})
  endif()
  if(QM_BUILD_TEST_SUPPORT)
    find_package(GTest REQUIRED)
    qm_pch_donor(qm_pch_test ${QM_PCH_COMMON} <gtest/gtest.h> <gmock/gmock.h>)
    target_compile_options(qm_pch_test PRIVATE ${QM_TEST_COMPILE_OPTIONS})
    target_link_libraries(qm_pch_test PRIVATE GTest::gtest GTest::gmock)
  endif()
endif()

# qm_use_pch(<target> lib|fast|test)
function(qm_use_pch target kind)
  if(QM_PCH)
    target_precompile_headers(${target} REUSE_FROM qm_pch_${kind})
  endif()
endfunction()

# qm_test_target(<target>): a test program or test-support library: the test
# precompiled header and the test code's compile options (QM_TEST_COMPILE_OPTIONS,
# set by the sanitizer build), which must match the header's.
function(qm_test_target target)
  target_compile_options(${target} PRIVATE ${QM_TEST_COMPILE_OPTIONS})
  qm_use_pch(${target} test)
  # Test code in batches twice as large: its headers and fixtures are compiled once
  # for more files (docs/ARCHITECTURE.md, Build budget).
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${QM_TEST_UNITY_BATCH})
endfunction()

# qm_library_pch(<target>): a library's shared header, and the compile options of the
# libraries the sanitizer build optimises (QM_FAST_LIBRARIES), which their header shares.
function(qm_library_pch target)
  if(target IN_LIST QM_FAST_LIBRARIES)
    target_compile_options(${target} PRIVATE ${QM_FAST_COMPILE_OPTIONS})
    qm_use_pch(${target} fast)
  else()
    qm_use_pch(${target} lib)
  endif()
endfunction()
