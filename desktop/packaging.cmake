# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb: cpack -G DEB in a build folder (scripts/package builds a Release one).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamberly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; what Qt and the desktop load
# at run time has to be named: the SVG icon plugin, xdg-open for the browser, and the
# icon theme the programs' own icons live in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, xdg-utils, hicolor-icon-theme, shared-mime-info")
# TIFF pictures in the Image Builder, the default fonts, the toolbar pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, fonts-liberation2, adwaita-icon-theme")
include(CPack)
