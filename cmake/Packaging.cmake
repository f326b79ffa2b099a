# Packaging.cmake: the Debian package, built by `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zubi-tataki)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR MIRBO)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "whack-a-creature reaction game")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [=[
Creatures rise out of a 4 x 4 board of holes and sink back; strike them
with the hammer before they vanish. Three levels, a ten-place ranking for
each, and a Japanese interface. Rankings are kept in the player's
~/.local/share/zubi-tataki.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(ZUBI_PACKAGE_MAINTAINER "MIRBO <mirbo@zubi-tataki.invalid>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZUBI_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/zubi-tataki/zubi-tataki)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Linked libraries (the Qt 6 widgets, SDL2_mixer) come from dpkg-shlibdeps. What the game
# needs at run time without linking it is listed by hand: Qt's X11 platform plugin (only
# recommended by libqt6gui6, yet without it no window opens), the Japanese faces, and the MIDI
# patches the mixer plays with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho, timidity, freepats")

include(CPack)
