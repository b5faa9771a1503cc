# Installing fourierlab: the program and its window module, the desktop entry and the
# AppStream metadata (one id for both), the icon (drawn by the program's own display layer
# at build time, as pictures and as SVG), the manual page, and the documentation with the
# pictures the README shows, each where GNUInstallDirs puts it under the prefix. What only
# a Debian package has (its changelog, copyright file and lintian overrides) is the
# component "debian", which a plain `cmake --install` leaves out and `make deb` takes.
include(GNUInstallDirs)

add_executable(make_icon tools/make_icon.cpp)
target_compile_options(make_icon PRIVATE ${FOURIERLAB_WARNINGS})
target_link_libraries(make_icon PRIVATE fourierlab_headless fourierlab_core PNG::PNG)

set(FOURIERLAB_ICON_SIZES 16 24 32 48 64 128 256)
set(FOURIERLAB_ICONS)
foreach(size IN LISTS FOURIERLAB_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/fourierlab.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND make_icon ${size} ${icon}
    DEPENDS make_icon
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND FOURIERLAB_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The scalable icon: the pixels of the 64-pixel one, drawn sharp at any size.
set(FOURIERLAB_SVG_ICON ${CMAKE_BINARY_DIR}/icons/scalable/fourierlab.svg)
add_custom_command(
  OUTPUT ${FOURIERLAB_SVG_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/scalable
  COMMAND make_icon 64 ${FOURIERLAB_SVG_ICON}
  DEPENDS make_icon
  COMMENT "Drawing the scalable icon")
install(FILES ${FOURIERLAB_SVG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and changelogs are kept compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(FOURIERLAB_MAN_PAGE ${CMAKE_BINARY_DIR}/man/fourierlab.1.gz)
add_custom_command(
  OUTPUT ${FOURIERLAB_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/data/fourierlab.1 > ${FOURIERLAB_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/fourierlab.1
  COMMENT "Compressing the manual page")
set(FOURIERLAB_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${FOURIERLAB_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${FOURIERLAB_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog
  COMMENT "Compressing the changelog")
# The desktop entry and the AppStream data: their English in data/ with the translations
# of po/desktop/*.po put in by gettext's msgfmt. Without msgfmt they stay in English.
find_program(FOURIERLAB_MSGFMT msgfmt)
file(GLOB FOURIERLAB_DATA_TRANSLATIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/desktop/*.po)
set(FOURIERLAB_DESKTOP_ENTRY ${CMAKE_SOURCE_DIR}/data/${FOURIERLAB_APP_ID}.desktop)
set(FOURIERLAB_METAINFO ${CMAKE_SOURCE_DIR}/data/${FOURIERLAB_APP_ID}.metainfo.xml)
if(FOURIERLAB_MSGFMT)
  set(translated_data)
  foreach(mode_file IN ITEMS "desktop|${FOURIERLAB_DESKTOP_ENTRY}" "xml|${FOURIERLAB_METAINFO}")
    string(REPLACE "|" ";" mode_file "${mode_file}")
    list(GET mode_file 0 mode)
    list(GET mode_file 1 template)
    get_filename_component(name ${template} NAME)
    set(output ${CMAKE_BINARY_DIR}/data/${name})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DMSGFMT=${FOURIERLAB_MSGFMT} -DMODE=${mode} -DTEMPLATE=${template}
              -DPO_DIR=${CMAKE_SOURCE_DIR}/po/desktop -DWORK=${CMAKE_BINARY_DIR}/data/${mode}-po -DOUTPUT=${output}
              -P ${CMAKE_SOURCE_DIR}/cmake/translate_data.cmake
      DEPENDS ${template} ${FOURIERLAB_DATA_TRANSLATIONS} ${CMAKE_SOURCE_DIR}/cmake/translate_data.cmake
      COMMENT "Translating ${name}")
    list(APPEND translated_data ${output})
  endforeach()
  list(GET translated_data 0 FOURIERLAB_DESKTOP_ENTRY)
  list(GET translated_data 1 FOURIERLAB_METAINFO)
else()
  message(STATUS "msgfmt missing (Debian's gettext): the desktop entry and the AppStream data stay in English")
endif()

add_custom_target(fourierlab_install_data ALL
  DEPENDS ${FOURIERLAB_ICONS} ${FOURIERLAB_SVG_ICON} ${FOURIERLAB_MAN_PAGE} ${FOURIERLAB_CHANGELOG}
          ${FOURIERLAB_DESKTOP_ENTRY} ${FOURIERLAB_METAINFO})

install(TARGETS fourierlab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET fourierlab_desktop)
  # The program looks for its window module in the libraries' folder (see src/). The
  # module is loaded, never run: no execute bits.
  install(TARGETS fourierlab_desktop LIBRARY DESTINATION ${FOURIERLAB_MODULE_DIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# The compilers' version notes (.comment) are of no use in an installed program.
find_program(OBJCOPY_PROGRAM NAMES ${CMAKE_OBJCOPY} objcopy)
if(OBJCOPY_PROGRAM)
  set(installed_binaries "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/fourierlab")
  if(TARGET fourierlab_desktop)
    if(IS_ABSOLUTE "${FOURIERLAB_MODULE_DIR}")
      list(APPEND installed_binaries "\$ENV{DESTDIR}${FOURIERLAB_MODULE_DIR}/fourierlab-desktop.so")
    else()
      list(APPEND installed_binaries "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FOURIERLAB_MODULE_DIR}/fourierlab-desktop.so")
    endif()
  endif()
  install(CODE "
    foreach(binary ${installed_binaries})
      execute_process(COMMAND \"${OBJCOPY_PROGRAM}\" --remove-section=.comment \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
endif()
install(FILES ${FOURIERLAB_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FOURIERLAB_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FOURIERLAB_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The README with the pictures it shows and the worksheets page with its script, in the
# folders the README's links name.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/worksheets.md docs/worksheet-square-wave.sh docs/architecture.md docs/robustness.md
              docs/performance.md docs/web-fit-mode.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES texts/german.texts DESTINATION ${CMAKE_INSTALL_DOCDIR}/texts)
file(GLOB FOURIERLAB_TRANSLATIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po ${CMAKE_SOURCE_DIR}/po/*.pot)
install(FILES ${FOURIERLAB_TRANSLATIONS} DESTINATION ${CMAKE_INSTALL_DOCDIR}/po)
install(DIRECTORY docs/pictures DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.png")
# The Debian package's own files, from debian/ (dpkg-buildpackage installs them itself):
# the changelog, the copyright file, and what lintian says that does not hold for this
# package, each with its reason.
install(FILES debian/copyright ${FOURIERLAB_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES debian/fourierlab.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME fourierlab COMPONENT debian EXCLUDE_FROM_ALL)

# make deb: cpack -G DEB in the package's build folder, the quick way to a binary package.
# Its name, version, maintainer, home page, section and description are those of
# debian/control and debian/changelog, which dpkg-buildpackage builds the same package
# from. `make deb` sets SOURCE_DATE_EPOCH to the changelog's date, so the package's files
# and archives carry that time and two builds are the same bytes.
file(READ ${CMAKE_SOURCE_DIR}/debian/control debian_control)
foreach(field Maintainer Homepage Section Priority)
  if(NOT debian_control MATCHES "\n${field}: ([^\n]*)")
    message(FATAL_ERROR "debian/control has no ${field}")
  endif()
  set(debian_${field} "${CMAKE_MATCH_1}")
endforeach()
if(NOT debian_control MATCHES "\nDescription: ([^\n]*)((\n [^\n]*)+)")
  message(FATAL_ERROR "debian/control has no Description")
endif()
set(debian_summary "${CMAKE_MATCH_1}")
string(REPLACE "\n " "\n" debian_description "${CMAKE_MATCH_2}")
string(STRIP "${debian_description}" debian_description)
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog debian_changelog_top LIMIT_COUNT 1)
if(NOT debian_changelog_top MATCHES "^fourierlab \\(([^-)]+)-([^)]+)\\)")
  message(FATAL_ERROR "debian/changelog does not begin with an entry of fourierlab: ${debian_changelog_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog is at version ${CMAKE_MATCH_1}, the project at ${PROJECT_VERSION}")
endif()
set(FOURIERLAB_DEB_RELEASE ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fourierlab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the fourierlab developers")
set(CPACK_PACKAGE_CONTACT "${debian_Maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${debian_summary}")
set(CPACK_PACKAGE_DESCRIPTION "${debian_description}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${debian_Homepage}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${FOURIERLAB_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION ${debian_Section})
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${debian_Priority})
# Depends: the libraries the program and its module link, with the versions
# dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Everything a plain install has, and the Debian package's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};fourierlab;Unspecified;/;${CMAKE_BINARY_DIR};fourierlab;debian;/")
include(CPack)
