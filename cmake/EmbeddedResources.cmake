# Embeds files in a static library with JUCE's binary-data tool (juceaide), the
# way juce_add_binary_data does, with two differences: the generated code
# depends on the files' contents, so a changed file is embedded again, and the
# files may themselves be produced by the build (they need not exist when CMake
# configures). With no files the table is empty: no names, and every lookup
# answers null.
#
#   tinrack5_add_binary_data(<target> NAMESPACE <ns> HEADER_NAME <header>
#                            SOURCES <files...> [DEPENDS <targets...>])
function(tinrack5_add_binary_data target)
    cmake_parse_arguments(ARG "" "NAMESPACE;HEADER_NAME" "SOURCES;DEPENDS" ${ARGN})

    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_binarydata")
    file(MAKE_DIRECTORY "${folder}")

    set(outputs "${folder}/${ARG_HEADER_NAME}")
    list(LENGTH ARG_SOURCES count)

    # The tool writes one source per file, and one when there are none.
    set(source_count ${count})

    if(count EQUAL 0)
        set(source_count 1)
    endif()

    foreach(index RANGE 1 ${source_count})
        list(APPEND outputs "${folder}/BinaryData${index}.cpp")
    endforeach()

    list(JOIN ARG_SOURCES "\n" file_list)
    file(CONFIGURE OUTPUT "${folder}/input_file_list" CONTENT "${file_list}\n" @ONLY)

    add_custom_command(OUTPUT ${outputs}
        COMMAND juce::juceaide binarydata "${ARG_NAMESPACE}" "${ARG_HEADER_NAME}" "${folder}"
                "${folder}/input_file_list"
        DEPENDS "${folder}/input_file_list" ${ARG_SOURCES}
        COMMENT "Embedding ${count} resources in ${target}"
        VERBATIM)

    # The tool's sources are mostly data: compiled a few dozen to a file, the
    # compiler starts a few times rather than once per resource.
    add_library(${target} STATIC EXCLUDE_FROM_ALL ${outputs})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 40)
    target_include_directories(${target} INTERFACE "${folder}")

    if(ARG_DEPENDS)
        add_dependencies(${target} ${ARG_DEPENDS})
    endif()
endfunction()
