# Where an installation puts the game, and the Debian package made from the same rules:
# cpack --preset release (see the README).
include(GNUInstallDirs)
# The command goes where Debian and the FHS keep games (/usr/games, /usr/local/games).
set(SPECTRA_INSTALL_GAMESDIR games)
# The library is the game's own, loaded by its launcher only: not on the linker's path, and in a
# folder of a game's own so that the package runs no ldconfig for it.
set(SPECTRA_INSTALL_LIBDIR lib/games/spectra)
# The host jar and the assets.
set(SPECTRA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/spectra)
# The copyright file and the changelog, named as Debian names them.
set(SPECTRA_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/spectra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spectra)
set(CPACK_PACKAGE_VENDOR "Spectra")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-and-number card game against the computer")
# Debian's lines of a description stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "One player against one or three computer opponents at three strengths,
on an animated table.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Spectra developers <spectra@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the game links come from dpkg-shlibdeps; the launcher's Java and the font behind
# "Arial" are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "openjdk-17-jre-headless | java17-runtime-headless, fonts-liberation2")
include(CPack)
