# lanarcade_lan_test: a ctest test that runs one command per test host (each host a network
# namespace on a private bridge; see lanhosts.sh for the variables each command gets).
#
#   include(${PROJECT_SOURCE_DIR}/tests/lan/LanTest.cmake)
#   lanarcade_lan_test(NAME tictac.two_hosts HOSTS 2 TIMEOUT 60
#                      [DELAYS 2:3 ...] [SERVICES 1 ...] [LABELS more ...] [PRINT FILE]
#                      [LOSS PERCENT]
#                      COMMANDS "$<TARGET_FILE:lanarcade> --headless ..." "...")
#
# Each command is one bash command line (give one for every host, or one for all). The test is named
# lan.NAME, carries the label "lan", is reported as skipped where namespaces cannot be made,
# and runs alone so that timing-sensitive devices get the CPU. Logs: lan-logs/NAME/hostK.log in
# the build folder of the calling directory. PRINT names a file that the hosts write into that
# folder; it is printed after the run, whether the run passed or not (a test's figures). LOSS
# makes every host drop that share of the UDP datagrams it receives from the bridge.
include_guard(GLOBAL)

function(lanarcade_lan_test)
    cmake_parse_arguments(PARSE_ARGV 0 LAN "" "NAME;HOSTS;TIMEOUT;PRINT;LOSS" "COMMANDS;DELAYS;SERVICES;LABELS")
    if(NOT LAN_NAME OR NOT LAN_HOSTS OR NOT LAN_COMMANDS)
        message(FATAL_ERROR "lanarcade_lan_test needs NAME, HOSTS and COMMANDS")
    endif()
    if(LAN_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "lanarcade_lan_test(${LAN_NAME}): unknown arguments ${LAN_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT LAN_TIMEOUT)
        set(LAN_TIMEOUT 60)
    endif()

    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/lan-logs/${LAN_NAME})
    set(options --hosts ${LAN_HOSTS} --timeout ${LAN_TIMEOUT} --out ${out_dir})
    foreach(delay IN LISTS LAN_DELAYS)
        list(APPEND options --delay ${delay})
    endforeach()
    foreach(service IN LISTS LAN_SERVICES)
        list(APPEND options --service ${service})
    endforeach()
    if(DEFINED LAN_LOSS)
        list(APPEND options --loss ${LAN_LOSS})
    endif()

    set(lanhosts ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/lanhosts.sh)
    if(LAN_PRINT)
        # A file left by an earlier run must not be printed as this one's.
        set(file "\"${out_dir}/${LAN_PRINT}\"")
        string(CONCAT print "rm -f ${file} && \"$0\" \"$@\"\n"
                            "status=$?\ncat ${file} 2>/dev/null\nexit $status")
        add_test(NAME lan.${LAN_NAME}
                 COMMAND bash -c "${print}" ${lanhosts} ${options} -- ${LAN_COMMANDS})
    else()
        add_test(NAME lan.${LAN_NAME} COMMAND ${lanhosts} ${options} -- ${LAN_COMMANDS})
    endif()
    # ctest's own limit sits above the script's, so the script can still clean up and report.
    set(labels lan ${LAN_LABELS})
    math(EXPR ctest_timeout "${LAN_TIMEOUT} + 30")
    set_tests_properties(lan.${LAN_NAME} PROPERTIES
        LABELS "${labels}"
        SKIP_RETURN_CODE 77
        TIMEOUT ${ctest_timeout}
        RUN_SERIAL TRUE)
endfunction()
