# Use ccache when it is installed. juce_core expands __TIME__, so without the
# time_macros sloppiness every JUCE translation unit would miss the cache.
find_program(TINRACK5_CCACHE ccache)

if(TINRACK5_CCACHE)
    set(launcher "${CMAKE_COMMAND}" -E env CCACHE_SLOPPINESS=time_macros "${TINRACK5_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
