# Registers a GoogleTest program as one CTest test of its name: a program's
# start (JUCE, the sanitizers' runtime) costs more than most of its test
# cases, so each program starts once. `<program> --gtest_filter=...` runs
# single cases.
function(tinrack5_add_gtest target)
    cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
