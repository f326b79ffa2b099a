# Packaging.cmake: the Debian package, built by tools/build-deb.sh (`cpack` in a tree of the debian layout).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zubi-tataki)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision of the release: a new one for a packaging change alone. Its entry
# heads dist/debian/changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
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

set(ZUBI_PACKAGE_MAINTAINER "ZUBI叩き developers <zubi-tataki@users.noreply.github.com>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZUBI_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/zubi-tataki/zubi-tataki)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Linked libraries (the Qt 6 widgets, SDL2, libpulse0 and libpipewire-0.3-0, the strike's ways
# to the sound server) come from dpkg-shlibdeps, each once with its version; the package test
# checks that they are named. What the game needs at run time without linking it is listed by hand: Qt's X11 platform
# plugin (only recommended by libqt6gui6, yet without it no window opens) and the Japanese
# faces. The game is an X11 client wherever the desktop runs an X server, Wayland desktops
# included (the launcher chooses so); Qt's Wayland plugin serves a Wayland desktop without one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)

# What every Debian package carries in its documentation folder: the machine-readable
# copyright and the compressed changelog.
set(zubi_changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${zubi_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
  COMMAND ${ZUBI_GZIP} -9nc ${PROJECT_SOURCE_DIR}/dist/debian/changelog > ${zubi_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/debian/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM
)
add_custom_target(zubi_debian_changelog ALL DEPENDS ${zubi_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/copyright ${zubi_changelog} DESTINATION share/doc/zubi-tataki)
install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/lintian-overrides DESTINATION share/lintian/overrides RENAME zubi-tataki)

# Debian strips the compiler's version notes too, which the plain strip keeps.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${zubi_game_dir}/zubi-tataki\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
