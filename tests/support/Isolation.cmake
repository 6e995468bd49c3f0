# Tests that open sockets run through isolated.sh: each in a network namespace of its own where
# one can be made, else on the machine's loopback (isolated.sh decides at run time and says so).
#
#   lanarcade_isolated_gtests(TARGET [gtest_discover_tests arguments...])
#       every discovered case of TARGET runs through isolated.sh
#   ${LANARCADE_ON_GAME_PORTS} COMMAND...
#       the start of a test command that listens on the games' fixed ports
#   lanarcade_game_port_tests(TEST...)
#       without namespaces, those tests take one ctest lock and run one at a time
#
# Whether namespaces can be made is asked once here, at configure time, for the ctest lock. Where
# a run later finds otherwise, isolated.sh still keeps game-port tests apart by a machine-wide
# lock, so a stale answer only costs time.
include_guard(GLOBAL)

set(LANARCADE_ISOLATED ${CMAKE_CURRENT_LIST_DIR}/isolated.sh)
set(LANARCADE_ON_GAME_PORTS ${LANARCADE_ISOLATED} --game-ports --)

execute_process(COMMAND ${LANARCADE_ISOLATED} --probe
                OUTPUT_VARIABLE isolation_mode OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_VARIABLE isolation_error
                RESULT_VARIABLE isolation_status)
if(isolation_status EQUAL 0)
  set(LANARCADE_TESTS_ISOLATED TRUE)
  message(STATUS "Network tests: ${isolation_mode}")
else()
  set(LANARCADE_TESTS_ISOLATED FALSE)
  if(isolation_mode STREQUAL "")
    set(isolation_mode "isolated.sh --probe failed (${isolation_status}) ${isolation_error}")
  endif()
  message(STATUS "Network tests: ${isolation_mode}; "
                 "tests on the games' fixed ports run one at a time")
endif()

function(lanarcade_isolated_gtests target)
  # gtest_discover_tests runs the target's launcher both to list the cases and to run each.
  # CMake 3.29 added TEST_LAUNCHER for this and uses the emulator only when cross-compiling.
  if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.29)
    set_property(TARGET ${target} PROPERTY TEST_LAUNCHER ${LANARCADE_ISOLATED})
  else()
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${LANARCADE_ISOLATED})
  endif()
  gtest_discover_tests(${target} ${ARGN})
endfunction()

function(lanarcade_game_port_tests)
  if(NOT LANARCADE_TESTS_ISOLATED)
    set_tests_properties(${ARGN} PROPERTIES RESOURCE_LOCK lanarcade_game_ports)
  endif()
endfunction()
