# JUCE, compiled once per build in the product's settings. The plug-in, the
# unit tests and the dk tools link the same objects; the programs that read
# and write FLAC (the renderer) or host plug-ins (tinrack5-info, the host-level
# tests) link variants that recompile only the module each feature changes.
#
#   tinrack5_juce_headers  JUCE's headers in the product's settings, for our
#                          libraries to compile against (no JUCE code)
#   tinrack5_juce          JUCE for the plug-in and the unit tests
#   tinrack5_juce_files    the same with FLAC
#   tinrack5_juce_tools    the same with FLAC and VST3 and LV2 hosting
#
# A program links exactly one of the last three.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINRACK5_FLAC REQUIRED IMPORTED_TARGET flac)

# The modules a processor with an editor needs, and those the plug-in's
# wrappers add (the Standalone's audio devices and settings window).
set(juce_processor_modules juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics)
set(juce_wrapper_modules juce_audio_devices juce_audio_formats juce_audio_utils)

# Include paths and module flags of every module the plug-in uses, without the
# modules' sources, and the system image libraries JUCE's graphics uses.
add_library(tinrack5_juce_headers INTERFACE)

foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET tinrack5_juce_headers APPEND PROPERTY INTERFACE_${property}
        "$<TARGET_PROPERTY:juce_audio_utils,INTERFACE_${property}>")
endforeach()

target_link_libraries(tinrack5_juce_headers INTERFACE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

target_compile_definitions(tinrack5_juce_headers
    INTERFACE
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        # Fernbrake's plug-ins are GPL v3, under which JUCE's start-up splash
        # may be left out; it would cover the face's corner and the badge.
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        # Where JUCE's assertions are live (Debug), each one reaches the
        # logger, so that a test run can fail on it.
        $<$<CONFIG:Debug>:JUCE_LOG_ASSERTIONS=1>)

# Compiles JUCE modules' sources once. JUCE's own code reads two things of the
# plug-in's: its name (for screen readers and the JACK client) and whether a
# Standalone is built; they are set as in the plug-in's shared code.
function(tinrack5_add_juce_objects target)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${target} OBJECT EXCLUDE_FROM_ALL)

    foreach(module IN LISTS ARG_MODULES)
        get_target_property(module_sources ${module} INTERFACE_JUCE_MODULE_SOURCES)
        target_sources(${target} PRIVATE ${module_sources})
    endforeach()

    target_compile_definitions(${target} PRIVATE
        JucePlugin_Name="${TINRACK5_PRODUCT_NAME}"
        JucePlugin_Build_Standalone=1
        ${ARG_DEFINITIONS})
    target_link_libraries(${target} PRIVATE tinrack5_juce_headers)

    if(TINRACK5_JUCE_SANITIZERS)
        target_compile_options(${target} PRIVATE -fsanitize=${TINRACK5_JUCE_SANITIZERS} -fno-omit-frame-pointer)
    endif()
endfunction()

# The system libraries of the given modules, for the programs that link them.
function(tinrack5_link_juce_system_libraries target)
    foreach(module IN LISTS ARGN)
        target_link_libraries(${target} INTERFACE "$<LINK_ONLY:${module}>")
    endforeach()
endfunction()

tinrack5_add_juce_objects(tinrack5_juce_processor_objects MODULES ${juce_processor_modules})
tinrack5_add_juce_objects(tinrack5_juce_processors_objects MODULES juce_audio_processors)

set(plugin_juce_objects $<TARGET_OBJECTS:tinrack5_juce_processor_objects>
    $<TARGET_OBJECTS:tinrack5_juce_processors_objects>)
set(plugin_juce_modules ${juce_processor_modules} juce_audio_processors)

if(TINRACK5_PLUGIN)
    tinrack5_add_juce_objects(tinrack5_juce_wrapper_objects MODULES ${juce_wrapper_modules}
        DEFINITIONS JUCE_USE_FLAC=0)
    list(APPEND plugin_juce_objects $<TARGET_OBJECTS:tinrack5_juce_wrapper_objects>)
    list(APPEND plugin_juce_modules ${juce_wrapper_modules})
endif()

add_library(tinrack5_juce STATIC EXCLUDE_FROM_ALL ${plugin_juce_objects})
target_link_libraries(tinrack5_juce PUBLIC tinrack5_juce_headers)
target_compile_definitions(tinrack5_juce INTERFACE JUCE_USE_FLAC=0)
tinrack5_link_juce_system_libraries(tinrack5_juce ${plugin_juce_modules})

if(TINRACK5_PLUGIN)
    set(flac_definitions JUCE_USE_FLAC=1)
    set(hosting_definitions JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1)
    tinrack5_add_juce_objects(tinrack5_juce_flac_objects MODULES juce_audio_formats DEFINITIONS ${flac_definitions})
    tinrack5_add_juce_objects(tinrack5_juce_hosting_objects MODULES juce_audio_processors
        DEFINITIONS ${hosting_definitions})

    add_library(tinrack5_juce_files STATIC EXCLUDE_FROM_ALL
        $<TARGET_OBJECTS:tinrack5_juce_processor_objects>
        $<TARGET_OBJECTS:tinrack5_juce_processors_objects>
        $<TARGET_OBJECTS:tinrack5_juce_flac_objects>)
    target_link_libraries(tinrack5_juce_files PUBLIC tinrack5_juce_headers PkgConfig::TINRACK5_FLAC)
    target_compile_definitions(tinrack5_juce_files INTERFACE ${flac_definitions})
    tinrack5_link_juce_system_libraries(tinrack5_juce_files ${juce_processor_modules} juce_audio_processors
        juce_audio_formats)

    add_library(tinrack5_juce_tools STATIC EXCLUDE_FROM_ALL
        $<TARGET_OBJECTS:tinrack5_juce_processor_objects>
        $<TARGET_OBJECTS:tinrack5_juce_hosting_objects>
        $<TARGET_OBJECTS:tinrack5_juce_flac_objects>)
    target_link_libraries(tinrack5_juce_tools PUBLIC tinrack5_juce_headers PkgConfig::TINRACK5_FLAC)
    target_compile_definitions(tinrack5_juce_tools INTERFACE ${flac_definitions} ${hosting_definitions})
    tinrack5_link_juce_system_libraries(tinrack5_juce_tools ${juce_processor_modules} juce_audio_processors
        juce_audio_formats)
endif()
