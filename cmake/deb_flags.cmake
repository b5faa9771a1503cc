# Debian's build flags, hardening included (fortify, stack protector, relro and now), as
# dpkg-buildflags gives them, for the build of the package (make deb). They hold for every
# target, so they are set before the first one.
option(FOURIERLAB_DEB_FLAGS "Build with the flags of dpkg-buildflags, hardening included" OFF)
if(FOURIERLAB_DEB_FLAGS AND NOT EMSCRIPTEN)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${variable}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE deb_${variable} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${deb_CPPFLAGS} ${deb_CXXFLAGS}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${deb_LDFLAGS}")
  endforeach()
  message(STATUS "Debian build flags: ${deb_CPPFLAGS} ${deb_CXXFLAGS}; ${deb_LDFLAGS}")
endif()
