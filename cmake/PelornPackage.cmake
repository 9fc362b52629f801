# The Debian package: cpack -G DEB in the build folder gives
# pelorn_<version>-1_<arch>.deb with the tool, the library, the headers, the
# pkg-config and CMake files, the jar, the man page and the completion.
set(PELORN_DEBIAN_DOC ${CMAKE_INSTALL_DATADIR}/doc/pelorn)
find_program(PELORN_GZIP gzip)
if(PELORN_GZIP)
  # Debian wants the changelog compressed with -9n (no name, no time stamp),
  # so that the same input gives the same package.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/install/changelog.Debian.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install
    COMMAND ${PELORN_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog
            > ${CMAKE_BINARY_DIR}/install/changelog.Debian.gz
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog
    VERBATIM)
  add_custom_target(pelorn_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/install/changelog.Debian.gz)
  install(FILES ${CMAKE_BINARY_DIR}/install/changelog.Debian.gz DESTINATION ${PELORN_DEBIAN_DOC})
  # Manual pages are installed compressed, as man finds them on every system.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/install/pelorn.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install
    COMMAND ${PELORN_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/cli/pelorn.1 > ${CMAKE_BINARY_DIR}/install/pelorn.1.gz
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cli/pelorn.1
    VERBATIM)
  add_custom_target(pelorn_manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/install/pelorn.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/install/pelorn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES cli/pelorn.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES cmake/debian/copyright DESTINATION ${PELORN_DEBIAN_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelorn)
set(CPACK_PACKAGE_VENDOR "The Pelorn developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "source-code formatter for C, C++, C# and Java")
set(CPACK_PACKAGE_DESCRIPTION "Pelorn re-lays out C, C++, C# and Java source code: indentation,
braces, padding, pointer alignment, blank lines, long lines and tabs. It
changes only the white space between tokens. The package holds the pelorn
tool, the shared library with its C and C++ headers, pkg-config and CMake
files, and the Java bridge's jar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pelorn developers <pelorn@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
# The shared library is registered through dpkg's ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/triggers)
include(CPack)
