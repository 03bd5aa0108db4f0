# Flags for the code we write: warnings on, and in a checked build (one with
# sanitizers) the sanitizers with line information for their reports. A
# checked build's libraries are optimised a little, for the signal path's
# sake; its test programs, which only call them, are not (tests/ sets
# TINRACK5_OWN_CODE_FLAGS to TINRACK5_TEST_CODE_FLAGS). JUCE is compiled at the
# build type's flags (-O0 without debug information in the checked presets)
# and instrumented to see its memory (address, thread), but not checked for
# undefined behaviour of its own (cmake/JuceLibrary.cmake).
set(TINRACK5_WARNING_FLAGS -Wall -Wextra -Wshadow)

if(TINRACK5_WARNINGS_AS_ERRORS)
    list(APPEND TINRACK5_WARNING_FLAGS -Werror)
endif()

set(TINRACK5_OWN_CODE_FLAGS ${TINRACK5_WARNING_FLAGS})
set(TINRACK5_TEST_CODE_FLAGS ${TINRACK5_WARNING_FLAGS})

if(TINRACK5_SANITIZERS)
    set(sanitizer_flags -fsanitize=${TINRACK5_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all -g1)
    list(APPEND TINRACK5_OWN_CODE_FLAGS ${sanitizer_flags} -O1)
    list(APPEND TINRACK5_TEST_CODE_FLAGS ${sanitizer_flags} -O0)
    add_link_options(-fsanitize=${TINRACK5_SANITIZERS})

    string(REPLACE "," ";" memory_sanitizers "${TINRACK5_SANITIZERS}")
    list(FILTER memory_sanitizers INCLUDE REGEX "^(address|thread)$")
    list(JOIN memory_sanitizers "," TINRACK5_JUCE_SANITIZERS)
endif()

# Adds our own sources to a target of our own code, with our flags on it.
function(tinrack5_add_own_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    target_compile_options(${target} PRIVATE ${TINRACK5_OWN_CODE_FLAGS})
endfunction()

# Our code that includes JUCE spends most of its compile time in JUCE's
# headers. A target of such code is compiled as unity sources of up to eight
# of its files each, which parse the headers once (so the names in a file's
# anonymous namespace must not clash with another file's of the target).
# Included into a unity source, a file's test fixtures in anonymous namespaces
# look to GCC like types of a header, which it warns about; here they are not.
function(tinrack5_compile_as_unity target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
