# Precompiled headers: the Qt, standard-library and test-framework headers
# that nearly every file includes are parsed once per build instead of once
# per file, which was most of the compile time of the project. Two headers
# are built, one for the libraries and tools, one for the test suites, and
# every C++ target reuses one of them.
#
# Only with Clang: its precompiled header loads lazily and roughly halves a
# heavy file's compile. GCC's are hundreds of megabytes and measured only a
# fifth faster, so with GCC nothing changes.
#
# Only third-party headers go in: a change to one of the project's own
# headers must not rebuild everything.
option(ZUVO_PCH "Precompile the common third-party headers (Clang only)" ON)

set(ZUVO_PCH_COMMON_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <functional> <map>
  <memory> <mutex> <optional> <set> <string> <string_view> <thread>
  <unordered_map> <utility> <vector>
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork>
  <nlohmann/json.hpp>)

# Call once, after every target is declared.
function(zuvo_use_precompiled_headers)
  if(NOT ZUVO_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(_empty ${CMAKE_BINARY_DIR}/zuvo_pch_empty.cpp)
  file(WRITE ${_empty} "")

  add_library(zuvo_pch_code STATIC ${_empty})
  target_link_libraries(zuvo_pch_code PRIVATE Qt6::Widgets Qt6::Network nlohmann_json::nlohmann_json)
  target_precompile_headers(zuvo_pch_code PRIVATE ${ZUVO_PCH_COMMON_HEADERS})
  set(_donors zuvo_pch_code)

  if(TARGET zuvo_testmain)
    add_library(zuvo_pch_tests STATIC ${_empty})
    # Qt Test's headers without its target: the target defines each
    # suite's own folders, which a shared header cannot carry.
    target_link_libraries(zuvo_pch_tests PRIVATE Qt6::Widgets Qt6::Network nlohmann_json::nlohmann_json
                          GTest::gtest)
    target_include_directories(zuvo_pch_tests SYSTEM PRIVATE
                               $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(zuvo_pch_tests PRIVATE ${ZUVO_PCH_COMMON_HEADERS} <QtTest/QtTest>
                              <gtest/gtest.h>)
    # Compiled as the suites are (see zuvo_apply_sanitizers).
    set_target_properties(zuvo_pch_tests PROPERTIES ZUVO_TEST_CODE ON)
    list(APPEND _donors zuvo_pch_tests)
  endif()
  # The header's bytes must not depend on when it was built, or no file
  # compiled with it would ever come from the compiler cache again.
  foreach(_donor IN LISTS _donors)
    target_compile_options(${_donor} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    # Qt's version tag would make every file of a program that does not link
    # Qt (a shapes suite, the back end) refer to a symbol of Qt.
    target_compile_definitions(${_donor} PRIVATE QT_NO_VERSION_TAGGING)
    set_target_properties(${_donor} PROPERTIES AUTOMOC OFF)
  endforeach()

  zuvo_targets_below(${PROJECT_SOURCE_DIR} _targets)
  foreach(_target IN LISTS _targets)
    if(_target IN_LIST _donors)
      continue()
    endif()
    get_target_property(_type ${_target} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    # A target with C sources would need a C header too; there is one.
    get_target_property(_sources ${_target} SOURCES)
    list(FILTER _sources INCLUDE REGEX "\\.c$")
    if(_sources)
      continue()
    endif()
    # The header is position-independent code as the libraries are; a
    # program compiled as position-independent executable cannot load it.
    # Every program linking Qt is compiled -fPIC already (Qt asks for it).
    if(_type STREQUAL "EXECUTABLE")
      target_compile_options(${_target} PRIVATE -fPIC)
    endif()
    get_target_property(_dir ${_target} SOURCE_DIR)
    if(TARGET zuvo_pch_tests AND _dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
      target_precompile_headers(${_target} REUSE_FROM zuvo_pch_tests)
    else()
      target_precompile_headers(${_target} REUSE_FROM zuvo_pch_code)
    endif()
  endforeach()
endfunction()
