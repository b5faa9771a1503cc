# Installing fourierlab and its Debian package: the program, its desktop entry, its icon
# (drawn by the program's own display layer at build time), the AppStream metadata and
# the manual page, each in its usual place under the prefix.
include(GNUInstallDirs)

add_executable(make_icon tools/make_icon.cpp)
target_compile_options(make_icon PRIVATE ${FOURIERLAB_WARNINGS})
target_link_libraries(make_icon PRIVATE fourierlab_headless fourierlab_core PNG::PNG)

set(FOURIERLAB_ICON_SIZES 48 64 128 256)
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

# Debian keeps manual pages compressed; man reads them either way.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(FOURIERLAB_MAN_PAGE ${CMAKE_BINARY_DIR}/man/fourierlab.1.gz)
add_custom_command(
  OUTPUT ${FOURIERLAB_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/data/fourierlab.1 > ${FOURIERLAB_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/fourierlab.1
  COMMENT "Compressing the manual page")
add_custom_target(fourierlab_install_data ALL DEPENDS ${FOURIERLAB_ICONS} ${FOURIERLAB_MAN_PAGE})

install(TARGETS fourierlab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET fourierlab_desktop)
  # The program looks for its window module in ../lib/fourierlab beside its folder.
  install(TARGETS fourierlab_desktop LIBRARY DESTINATION lib/fourierlab)
endif()
install(FILES data/fourierlab.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/org.fourierlab.Fourierlab.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FOURIERLAB_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# make deb: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fourierlab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the fourierlab developers")
set(CPACK_PACKAGE_CONTACT "the fourierlab developers <fourierlab@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive teaching program on Fourier synthesis")
set(CPACK_PACKAGE_DESCRIPTION "Shows how sine waves add up to square, sawtooth and triangle waves and how a
signal splits into its fundamental and its overtones, with German screens
driven by the keyboard, colour schemes for printing and a headless mode that
turns key scripts into pictures for worksheets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libpng16-16")
include(CPack)
