# Warnings for the code we write. JUCE's module sources are compiled into some
# of the same targets, so the flags go on our source files, not on the targets.
set(TINRACK5_WARNING_FLAGS -Wall -Wextra)

if(TINRACK5_WARNINGS_AS_ERRORS)
    list(APPEND TINRACK5_WARNING_FLAGS -Werror)
endif()

# Adds our own sources to a target, with our warning flags on them.
function(tinrack5_add_own_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${TINRACK5_WARNING_FLAGS}")
endfunction()
