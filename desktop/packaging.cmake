# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb: cpack -G DEB in a build folder (scripts/package builds a Release one).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamberly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision: the package is not native, so its changelog is changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR Emberfold)
set(CPACK_PACKAGE_CONTACT "Tamberly developers <support@tamberly.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://tamberly.example.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML editor with a site manager and an FTP publisher")
# CPack puts the summary first and indents these lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tamberly is made of two programs. larkpad edits HTML source with live
syntax colouring, tag insertion, builders, find and replace, and a project
view that manages web sites. publish sends a site's files to its FTP server,
from the editor or unattended from a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs are stripped as the distribution's packages are (below): without the
# symbols, and without the compiler's notes.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; what Qt and the desktop load
# at run time has to be named: the SVG icon plugin, xdg-open for the browser, and the
# icon theme the programs' own icons live in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, xdg-utils, hicolor-icon-theme, shared-mime-info")
# TIFF pictures in the Image Builder, the default fonts, the toolbar pictures, Qt's own
# buttons and dialogs in the languages the programs speak.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, fonts-liberation2, adwaita-icon-theme, qt6-translations-l10n")
# The package's Debian files: the changelog for this revision (named as its latest entry
# says), and lintian's overrides. Only the package carries them: they belong to no other
# installation.
find_program(GZIP gzip REQUIRED)
set(TAMBERLY_PACKAGE_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
configure_file(debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian > ${changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
add_custom_target(tamberly_debian_files ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamberly COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tamberly
  COMPONENT debian EXCLUDE_FROM_ALL)
foreach(program ${CMAKE_INSTALL_BINDIR}/larkpad ${CMAKE_INSTALL_BINDIR}/publish ${CMAKE_INSTALL_BINDIR}/larkcolor
                ${CMAKE_INSTALL_LIBEXECDIR}/tamberly/publish-window)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                  --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\" COMMAND_ERROR_IS_FATAL ANY)"
          COMPONENT debian EXCLUDE_FROM_ALL)
endforeach()
# Everything a plain install writes, then the package's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Tamberly;ALL;/" "${CMAKE_BINARY_DIR};Tamberly;debian;/")
include(CPack)
