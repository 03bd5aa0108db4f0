# JUCE compiled once as a static library for everything that is not the plug-in
# itself: the unit tests, the host-level tests and the command-line tools. It
# includes plug-in hosting so that the tests can load the built bundles.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINRACK5_SYSTEM_CODECS REQUIRED IMPORTED_TARGET zlib libpng libjpeg flac)

add_library(tinrack5_juce STATIC)

target_link_libraries(tinrack5_juce
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_formats
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::TINRACK5_SYSTEM_CODECS)

target_compile_definitions(tinrack5_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_PLUGINHOST_VST3=$<BOOL:${TINRACK5_PLUGIN}>
        JUCE_PLUGINHOST_LV2=$<BOOL:${TINRACK5_PLUGIN}>
    INTERFACE
        $<TARGET_PROPERTY:tinrack5_juce,COMPILE_DEFINITIONS>)

target_include_directories(tinrack5_juce
    INTERFACE
        $<TARGET_PROPERTY:tinrack5_juce,INCLUDE_DIRECTORIES>)

# The processor and parameters, built against that JUCE for tests and tools.
add_library(tinrack5_shell STATIC)
tinrack5_add_own_sources(tinrack5_shell ${TINRACK5_SHELL_SOURCES})
target_include_directories(tinrack5_shell PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(tinrack5_shell PUBLIC tinrack5_juce tinrack5_engine)
