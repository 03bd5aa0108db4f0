# The programs the build runs while it builds: the LV2 bundle's description
# writer, the VST3 preset writer and the renderer, whose --help is its manual
# page. A build for this machine runs its own and exports them in
# <build>/Tinrack5HostTools.cmake. A cross build runs those of a build for this
# machine, named by TINRACK5_HOST_TOOLS (tools/cross-build-arm64.sh makes one
# with the host-tools preset): they are the same source, so they write the
# same files.
set(TINRACK5_BUILD_TOOLS tinrack5-lv2-describe tinrack5-presets tinrack5-render)
set(TINRACK5_HOST_TOOLS "" CACHE FILEPATH
    "In a cross build: Tinrack5HostTools.cmake of a build for this machine, whose programs the build runs")

if(CMAKE_CROSSCOMPILING AND TINRACK5_PLUGIN)
    if(NOT EXISTS "${TINRACK5_HOST_TOOLS}")
        message(FATAL_ERROR "A cross build of the plug-in runs the programs of a build for this machine: "
            "set TINRACK5_HOST_TOOLS to that build's Tinrack5HostTools.cmake "
            "(cmake --preset host-tools makes build/host-tools/Tinrack5HostTools.cmake)")
    endif()
    include("${TINRACK5_HOST_TOOLS}")
endif()

# Sets <variable> to the program to run for the build tool <tool>: the target
# itself, or in a cross build the same program of the build for this machine.
function(tinrack5_build_tool variable tool)
    if(CMAKE_CROSSCOMPILING)
        set(${variable} tinrack5_host::${tool} PARENT_SCOPE)
    else()
        set(${variable} ${tool} PARENT_SCOPE)
    endif()
endfunction()

# Called once every build tool is defined: the target tinrack5_build_tools
# builds them all, and a build for this machine exports them.
function(tinrack5_finish_build_tools)
    add_custom_target(tinrack5_build_tools)
    add_dependencies(tinrack5_build_tools ${TINRACK5_BUILD_TOOLS})

    if(NOT CMAKE_CROSSCOMPILING)
        export(TARGETS ${TINRACK5_BUILD_TOOLS} NAMESPACE tinrack5_host::
            FILE "${CMAKE_BINARY_DIR}/Tinrack5HostTools.cmake")
    endif()
endfunction()
