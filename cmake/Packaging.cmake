# The Debian package, tinrack5_<version>_<arch>.deb, made by CPack's DEB
# generator from the release build (tools/package-deb.sh runs it). It installs
# under /usr what Linux hosts, menus and man look for, and nothing else:
#
#   lib/lv2/Tinrack 5.lv2/                      the LV2 bundle with its factory presets
#   lib/vst3/Tinrack 5.vst3/                    the VST3 bundle
#   share/vst3/presets/<maker>/<plug-in>/       the VST3 factory presets
#   bin/tinrack5, bin/tinrack5-render           the standalone and the renderer
#   share/man/man1/                             their manual pages
#   share/applications/tinrack5.desktop         the standalone in the desktop's menu
#   share/icons/hicolor/<size>/apps/            its icon, drawn by tools/artgen
#   share/doc/tinrack5/                         copyright and changelog
#
# Its install rules are the component "deb", apart from the "plugins"
# component that installs into a user's home. Only a release build without
# sanitizers gets them, so no other build can be packaged.
if(NOT (CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TINRACK5_SANITIZERS AND TINRACK5_ART))
    return()
endif()

set(TINRACK5_PACKAGING ON)
set(package_name tinrack5)
set(package_sources "${CMAKE_SOURCE_DIR}/packaging")
set(package_build "${CMAKE_BINARY_DIR}/packaging")

# The plug-in bundles as their targets build them, each a folder installed as
# it is, found in the target's JUCE_PLUGIN_ARTEFACT_FILE property: repoint the
# target's name here, or the bundle's path, when a bundle comes from elsewhere.
set(packaged_vst3_target Tinrack5_VST3)
set(packaged_vst3_bundle "$<GENEX_EVAL:$<TARGET_PROPERTY:${packaged_vst3_target},JUCE_PLUGIN_ARTEFACT_FILE>>")
set(packaged_lv2_target Tinrack5_LV2)
set(packaged_lv2_bundle "$<GENEX_EVAL:$<TARGET_PROPERTY:${packaged_lv2_target},JUCE_PLUGIN_ARTEFACT_FILE>>")

# Debian's names of the processors we build for.
set(debian_architectures x86_64 amd64 aarch64 arm64)
list(FIND debian_architectures "${CMAKE_SYSTEM_PROCESSOR}" processor_index)
if(processor_index EQUAL -1)
    return()
endif()
math(EXPR architecture_index "${processor_index} + 1")
list(GET debian_architectures ${architecture_index} debian_architecture)

# The renderer's manual page, from its --help: the options have one source.
# In a cross build it is this machine's renderer that help2man asks
# (cmake/BuildTools.cmake), with the same options.
tinrack5_build_tool(help_renderer tinrack5-render)
find_program(TINRACK5_HELP2MAN help2man REQUIRED)
set(render_manual "${package_build}/man/tinrack5-render.1")
add_custom_command(OUTPUT "${render_manual}.gz"
    COMMAND "${TINRACK5_HELP2MAN}" --no-info --section=1 --version-string=${PROJECT_VERSION}
            "--name=render audio files through the ${TINRACK5_PRODUCT_NAME} channel strip"
            --output=${render_manual} "$<TARGET_FILE:${help_renderer}>"
    COMMAND gzip -9nf "${render_manual}"
    DEPENDS ${help_renderer}
    COMMENT "Writing the renderer's manual page from its --help"
    VERBATIM)

# The standalone's manual page and the changelog, compressed as Debian keeps them.
function(tinrack5_add_gzipped source compressed)
    get_filename_component(folder "${compressed}" DIRECTORY)
    add_custom_command(OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
        COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" "${source}" "${compressed}"
        DEPENDS "${source}"
        VERBATIM)
endfunction()

set(standalone_manual "${package_build}/man/tinrack5.1.gz")
set(changelog "${package_build}/doc/changelog.gz")
tinrack5_add_gzipped("${package_sources}/tinrack5.1" "${standalone_manual}")
tinrack5_add_gzipped("${package_sources}/changelog" "${changelog}")

# The icon at the hicolor theme's usual sizes, each drawn at its size.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_theme "${package_build}/icons/hicolor")
set(icons "")
foreach(size IN LISTS icon_sizes)
    list(APPEND icons "${icon_theme}/${size}x${size}/apps/${package_name}.png")
endforeach()
list(JOIN icon_sizes "," icon_size_list)
file(GLOB artgen_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/artgen/*.py")
add_custom_command(OUTPUT ${icons}
    COMMAND "${TINRACK5_ART_PYTHON}" -B "${CMAKE_SOURCE_DIR}/tools/artgen/icon.py"
            --art-json "${CMAKE_SOURCE_DIR}/art/art.json" --out "${icon_theme}" --name ${package_name}
            --sizes ${icon_size_list}
    DEPENDS ${artgen_sources} "${CMAKE_SOURCE_DIR}/art/art.json"
    COMMENT "Drawing the application's icon (tools/artgen/icon.py)"
    VERBATIM)

# Everything the package holds, built with the release build; the package
# command refuses a build in which this target is not up to date.
add_custom_target(tinrack5_package_contents ALL
    DEPENDS "${render_manual}.gz" "${standalone_manual}" "${changelog}" ${icons})
add_dependencies(tinrack5_package_contents
    ${packaged_vst3_target} ${packaged_lv2_target} Tinrack5_Standalone tinrack5-render tinrack5_vst3_presets)

# The install rules, relative to the package's prefix /usr. Plug-in binaries
# are not executables: every file of a bundle is 0644, as in Debian's own
# plug-in packages.
set(file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(folder_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(DIRECTORY "${packaged_lv2_bundle}" DESTINATION lib/lv2 COMPONENT deb
    FILE_PERMISSIONS ${file_permissions} DIRECTORY_PERMISSIONS ${folder_permissions})
install(DIRECTORY "${packaged_vst3_bundle}" DESTINATION lib/vst3 COMPONENT deb
    FILE_PERMISSIONS ${file_permissions} DIRECTORY_PERMISSIONS ${folder_permissions})
install(DIRECTORY "${TINRACK5_VST3_PRESET_BUILD_DIR}/" DESTINATION share/vst3/presets COMPONENT deb
    FILE_PERMISSIONS ${file_permissions} DIRECTORY_PERMISSIONS ${folder_permissions})
install(PROGRAMS "$<TARGET_FILE:Tinrack5_Standalone>" DESTINATION bin RENAME ${package_name} COMPONENT deb)
install(PROGRAMS "$<TARGET_FILE:tinrack5-render>" DESTINATION bin COMPONENT deb)
install(FILES "${render_manual}.gz" "${standalone_manual}" DESTINATION share/man/man1 COMPONENT deb)
install(FILES "${package_sources}/${package_name}.desktop" DESTINATION share/applications COMPONENT deb)
install(DIRECTORY "${icon_theme}" DESTINATION share/icons COMPONENT deb)
install(FILES "${package_sources}/copyright" "${changelog}" DESTINATION share/doc/${package_name} COMPONENT deb)

# Binaries go in without their symbol tables, as Debian's dh_strip leaves
# them: the plug-ins' and programs' ELF files, found in our own folders only.
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(GLOB_RECURSE candidates
        \"\${root}/lib/lv2/${TINRACK5_PRODUCT_NAME}.lv2/*\"
        \"\${root}/lib/vst3/${TINRACK5_PRODUCT_NAME}.vst3/*\"
        \"\${root}/bin/${package_name}\" \"\${root}/bin/tinrack5-render\")
    foreach(candidate IN LISTS candidates)
        file(READ \"\${candidate}\" magic LIMIT 4 HEX)
        if(magic STREQUAL \"7f454c46\")
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                    --strip-unneeded \"\${candidate}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()" COMPONENT deb)

# The package. Its dependencies are what dpkg-shlibdeps finds the binaries
# link; the version is the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TINRACK5_COMPANY_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "channel strip audio plug-in (LV2, VST3, standalone)")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${folder_permissions})
set(CPACK_DEBIAN_FILE_NAME ${package_name}_${PROJECT_VERSION}_${debian_architecture}.deb)
set(TINRACK5_PACKAGE_FILE "${CPACK_PACKAGE_DIRECTORY}/${CPACK_DEBIAN_FILE_NAME}")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TINRACK5_COMPANY_NAME} <packages@fernbrake.audio>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TINRACK5_COMPANY_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The binaries are mostly the face's PNG layers: xz makes the package 5% smaller
# than gzip does (51.5 MB, 54.1 MB) in nine times the processor time.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The summary line, then the long description from its file.
file(READ "${package_sources}/description" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${package_sources}/description")
include(CPack)
