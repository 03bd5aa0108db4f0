# The plug-in: one shared-code target, wrapped as VST3, LV2 and Standalone.
juce_add_plugin(Tinrack5
    PRODUCT_NAME "${TINRACK5_PRODUCT_NAME}"
    COMPANY_NAME "${TINRACK5_COMPANY_NAME}"
    COMPANY_WEBSITE "${TINRACK5_COMPANY_WEBSITE}"
    DESCRIPTION "${TINRACK5_DESCRIPTION}"
    BUNDLE_ID audio.fernbrake.tinrack5
    PLUGIN_MANUFACTURER_CODE Fbrk
    PLUGIN_CODE Chst
    FORMATS VST3 LV2 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx Dynamics EQ Distortion
    LV2URI "${TINRACK5_LV2_URI}"
    AAX_CATEGORY AAX_ePlugInCategory_Dynamics)

tinrack5_add_own_sources(Tinrack5
    ${TINRACK5_SHELL_SOURCES}
    ${TINRACK5_DK_SOURCES}
    ${TINRACK5_FACE_SOURCES}
    "${CMAKE_SOURCE_DIR}/processing/PluginEntry.cpp")

target_include_directories(Tinrack5 PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")

target_compile_definitions(Tinrack5
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        # Fernbrake's plug-ins are GPL v3, under which JUCE's start-up splash
        # may be left out; it would cover the face's corner and the badge.
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        # Debian's JUCE only honours the LV2 URI when it is also defined here.
        JucePlugin_LV2URI="${TINRACK5_LV2_URI}"
        JucePlugin_AAXPageTableFile="Tinrack5PageTables.xml")

target_link_libraries(Tinrack5
    PRIVATE
        tinrack5_engine
        tinrack5_art
        tinrack5_face_layout
        juce::juce_audio_utils
    PUBLIC
        juce::juce_recommended_config_flags)

# Correct the LV2 description that JUCE 7.0.5 generates (see the fixer for what
# and why); it runs after JUCE's own description step on every link.
add_executable(tinrack5-lv2-fix "${CMAKE_SOURCE_DIR}/tools/lv2/FixLv2Description.cpp")
target_compile_options(tinrack5-lv2-fix PRIVATE ${TINRACK5_WARNING_FLAGS})
add_dependencies(Tinrack5_LV2 tinrack5-lv2-fix)
add_custom_command(TARGET Tinrack5_LV2 POST_BUILD
    COMMAND tinrack5-lv2-fix "$<TARGET_FILE_DIR:Tinrack5_LV2>"
    VERBATIM)

# `cmake --install <build> --component plugins` puts the bundles where Linux
# hosts look for them, replacing an earlier install of the same bundle.
set(TINRACK5_VST3_INSTALL_DIR "$ENV{HOME}/.vst3" CACHE PATH "Where the VST3 bundle is installed")
set(TINRACK5_LV2_INSTALL_DIR "$ENV{HOME}/.lv2" CACHE PATH "Where the LV2 bundle is installed")

foreach(format VST3 LV2)
    set(bundle "$<GENEX_EVAL:$<TARGET_PROPERTY:Tinrack5_${format},JUCE_PLUGIN_ARTEFACT_FILE>>")
    set(destination "${TINRACK5_${format}_INSTALL_DIR}")
    string(TOLOWER "${TINRACK5_PRODUCT_NAME}.${format}" bundle_name)
    install(CODE "file(REMOVE_RECURSE \"${destination}/${bundle_name}\")" COMPONENT plugins)
    install(DIRECTORY "${bundle}" DESTINATION "${destination}" COMPONENT plugins USE_SOURCE_PERMISSIONS)
endforeach()
