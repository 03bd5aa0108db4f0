# The plug-in: one shared-code target, wrapped by JUCE as VST3 and Standalone.
# The LV2 plug-in is our own wrapper around the same processor (lv2/).
juce_add_plugin(Tinrack5
    PRODUCT_NAME "${TINRACK5_PRODUCT_NAME}"
    COMPANY_NAME "${TINRACK5_COMPANY_NAME}"
    COMPANY_WEBSITE "${TINRACK5_COMPANY_WEBSITE}"
    DESCRIPTION "${TINRACK5_DESCRIPTION}"
    BUNDLE_ID audio.fernbrake.tinrack5
    PLUGIN_MANUFACTURER_CODE Fbrk
    PLUGIN_CODE Chst
    FORMATS VST3 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx Dynamics EQ Distortion
    AAX_CATEGORY AAX_ePlugInCategory_Dynamics)

# The shared code holds only the wrappers' factory (beside JUCE's own wrapper
# utilities, so our flags go on our file): the processor, its editor and JUCE
# come in as libraries, compiled once for the plug-in and the tests.
set(plugin_entry "${CMAKE_SOURCE_DIR}/plugin/PluginEntry.cpp")
target_sources(Tinrack5 PRIVATE "${plugin_entry}")
set_source_files_properties("${plugin_entry}" PROPERTIES COMPILE_OPTIONS "${TINRACK5_OWN_CODE_FLAGS}")

target_compile_definitions(Tinrack5
    PUBLIC
        JucePlugin_AAXPageTableFile="Tinrack5PageTables.xml")

# Privately, so that the wrappers take JUCE's settings from the shared code's
# own definitions (JUCE re-exports those) and none of our libraries' usage.
target_link_libraries(Tinrack5 PRIVATE tinrack5_face tinrack5_juce)

# Every format of the plug-in behind JUCE's one target for all of them.
add_dependencies(Tinrack5_All Tinrack5_LV2)

# `cmake --install <build> --component plugins` puts the bundles where Linux
# hosts look for them, replacing an earlier install of the same bundle.
set(TINRACK5_VST3_INSTALL_DIR "$ENV{HOME}/.vst3" CACHE PATH "Where the VST3 bundle is installed")
set(TINRACK5_LV2_INSTALL_DIR "$ENV{HOME}/.lv2" CACHE PATH "Where the LV2 bundle is installed")

foreach(format VST3 LV2)
    set(bundle "$<GENEX_EVAL:$<TARGET_PROPERTY:Tinrack5_${format},JUCE_PLUGIN_ARTEFACT_FILE>>")
    set(destination "${TINRACK5_${format}_INSTALL_DIR}")
    string(TOLOWER "${format}" extension)
    install(CODE "file(REMOVE_RECURSE \"${destination}/${TINRACK5_PRODUCT_NAME}.${extension}\")" COMPONENT plugins)
    install(DIRECTORY "${bundle}" DESTINATION "${destination}" COMPONENT plugins USE_SOURCE_PERMISSIONS)
endforeach()

# VST3 hosts on Linux look for a maker's presets of a plug-in in
# ~/.vst3/presets/<maker>/<plug-in>/, where they also save the user's own: the
# factory presets are added there, leaving the user's presets alone.
add_dependencies(Tinrack5_VST3 tinrack5_vst3_presets)
set(TINRACK5_VST3_PRESET_INSTALL_DIR "$ENV{HOME}/.vst3/presets" CACHE PATH
    "Where the VST3 factory presets are installed, in <maker>/<plug-in>/ below it")
install(DIRECTORY "${TINRACK5_VST3_PRESET_BUILD_DIR}/" DESTINATION "${TINRACK5_VST3_PRESET_INSTALL_DIR}"
    COMPONENT plugins)
