# Precompiled headers shared across targets. Most units first parse the same standard library, Qt Core,
# GoogleTest and domain headers, a few seconds of each unit's compile: they are parsed once per kind of
# unit instead. A header precompiled with one set of compile options serves only units compiled with
# the same ones, so there is one per kind, each in a target of its own that the others reuse:
#   quorvel_pch_qt                  the standard library and Qt Core, for our Qt libraries and programs
#   quorvel_pch_qt_domain           the same and the games' domain, for those that build on the domain
#   quorvel_pch_qt_domain_entities  the same and the entity classes, for the libraries and programs that
#                                   quorvel_precompile_entities() names
#   quorvel_pch_tests_qt(_domain)   the first two with GoogleTest, for tests that use Qt (-Og)
#   quorvel_pch_tests               the standard library and GoogleTest, for the plain tests
# A target of our own code (it builds with our warnings) takes the kind its links give it: Qt Core and
# the domain only where it compiles against them, so the plain layers never see Qt's declarations nor
# the platform layers the domain's. GCC falls back to the headers themselves, with a warning, for a
# unit whose options differ from its header's.
option(QUORVEL_PRECOMPILE_HEADERS "Precompile the standard, Qt, GoogleTest, domain and entity headers units share" ON)

set(_quorvel_pch_std <algorithm> <chrono> <cstdint> <exception> <filesystem> <functional> <future> <map>
                     <memory> <optional> <random> <set> <string> <string_view> <utility> <variant> <vector>)
set(_quorvel_pch_qt <QDebug> <QFuture> <QMap> <QObject> <QPointer> <QString> <QVariant>)
set(_quorvel_pch_gtest <gtest/gtest.h>)
# The games and their statistics, which nearly every unit above the domain reads.
set(_quorvel_pch_domain game.h user.h x01_game_statistics.h x01_statistics.h cricket_statistics.h
                        atc_statistics.h)
list(TRANSFORM _quorvel_pch_domain PREPEND ${PROJECT_SOURCE_DIR}/domain/)

# quorvel_precompile_entities(<target>...): libraries and programs most of whose units read the entity
# classes (a test target keeps its kind: that header would take longer to make than it saves).
function(quorvel_precompile_entities)
  set_target_properties(${ARGN} PROPERTIES QUORVEL_PCH_ENTITIES ON)
endfunction()

# Whether <target> compiles against <wanted>: linked directly, or through the usage requirements of
# what it links (link-only dependencies give no headers).
function(_quorvel_compiles_against out target wanted)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  set(found FALSE)
  while(pending AND NOT found)
    list(POP_FRONT pending item)
    if(item MATCHES "^\\$<" OR NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item STREQUAL wanted)
      set(found TRUE)
    else()
      get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(APPEND pending ${next})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_quorvel_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _quorvel_targets_below(below ${child})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# quorvel_add_pch_host(<name> [TEST] HEADERS <headers...> [LIBS ...] [INCLUDES ...] [OPTIONS ...]
#                      [DEPENDS <targets...>])
# A target that only precompiles <headers> with the options it is given (TEST: as tests/ builds its
# code), for others to reuse (PRECOMPILE_HEADERS_REUSE_FROM); DEPENDS names what makes the headers.
function(quorvel_add_pch_host name)
  cmake_parse_arguments(ARG "TEST" "" "HEADERS;LIBS;INCLUDES;OPTIONS;DEPENDS" ${ARGN})
  set(anchor ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// The precompiled header's own target compiles nothing else.\n")
  add_library(${name} OBJECT ${anchor})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvel_warnings)
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  if(ARG_TEST)
    list(APPEND ARG_OPTIONS $<$<CONFIG:RelWithDebInfo>:-Og>)
  endif()
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
endfunction()

# quorvel_share_precompiled_headers(): after every target is defined.
function(quorvel_share_precompiled_headers)
  if(NOT QUORVEL_PRECOMPILE_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  _quorvel_targets_below(targets ${PROJECT_SOURCE_DIR})
  set(tests_dir ${PROJECT_SOURCE_DIR}/tests)
  set(qt_headers ${_quorvel_pch_std} ${_quorvel_pch_qt})
  quorvel_add_pch_host(quorvel_pch_qt HEADERS ${qt_headers} LIBS Qt6::Core)
  quorvel_add_pch_host(quorvel_pch_qt_domain HEADERS ${qt_headers} ${_quorvel_pch_domain} LIBS Qt6::Core qv_domain)
  get_property(entities GLOBAL PROPERTY QUORVEL_STORE_ENTITIES_HEADER)
  quorvel_add_pch_host(quorvel_pch_qt_domain_entities HEADERS ${qt_headers} ${_quorvel_pch_domain} ${entities}
                       LIBS Qt6::Core qv_store DEPENDS qv_store_generated)
  if(QUORVEL_BUILD_TESTS)
    set(test_headers ${qt_headers} ${_quorvel_pch_gtest})
    quorvel_add_pch_host(quorvel_pch_tests_qt TEST HEADERS ${test_headers} LIBS Qt6::Core GTest::gtest)
    quorvel_add_pch_host(quorvel_pch_tests_qt_domain TEST HEADERS ${test_headers} ${_quorvel_pch_domain}
                         LIBS Qt6::Core GTest::gtest qv_domain)
    # For the plain test programs, position-independent as executables are (Qt asks for -fPIC).
    quorvel_add_pch_host(quorvel_pch_tests TEST HEADERS ${_quorvel_pch_std} ${_quorvel_pch_gtest}
                         LIBS GTest::gtest OPTIONS -fPIE)
  endif()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    # Our own code only: it builds with our warnings, whose -Wpedantic the headers' macros follow.
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT "quorvel_warnings" IN_LIST links)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(NOT sources)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    cmake_path(IS_PREFIX tests_dir "${dir}" NORMALIZE in_tests)
    _quorvel_compiles_against(qt ${target} Qt6::Core)
    _quorvel_compiles_against(gtest ${target} GTest::gtest)
    set(host "")
    if(in_tests AND qt AND gtest)
      set(host quorvel_pch_tests_qt)
    elseif(in_tests AND gtest AND type STREQUAL "EXECUTABLE")
      set(host quorvel_pch_tests)
    elseif(NOT in_tests AND qt)
      set(host quorvel_pch_qt)
    endif()
    if(host MATCHES "_qt$")
      _quorvel_compiles_against(domain ${target} qv_domain)
      get_target_property(with_entities ${target} QUORVEL_PCH_ENTITIES)
      if(domain AND with_entities AND NOT in_tests)
        string(APPEND host _domain_entities)
      elseif(domain)
        string(APPEND host _domain)
      endif()
    endif()
    if(host)
      set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${host})
    endif()
  endforeach()
endfunction()
