# Install.cmake: the install layout (launcher, game binary, sound, menu entry, icons, metainfo,
# manual page), either for any prefix or as Debian installs games.
include(GNUInstallDirs)

# "desktop": PREFIX/bin, PREFIX/libexec/zubi-tataki and PREFIX/share/zubi-tataki, so that a
# prefix such as /usr/local or ~/.local puts the command where every PATH looks.
# "debian": the command in PREFIX/games, the game in PREFIX/lib/games/zubi-tataki and its sound in
# PREFIX/share/games/zubi-tataki, with the copyright and changelog a Debian package ships;
# tools/build-deb.sh builds the package with it.
set(ZUBI_INSTALL_LAYOUT desktop CACHE STRING "Install layout: desktop or debian")
set_property(CACHE ZUBI_INSTALL_LAYOUT PROPERTY STRINGS desktop debian)
if(ZUBI_INSTALL_LAYOUT STREQUAL desktop)
  # The launcher finds the game and the sound from its own place, as $prefix/bin/.. ; a
  # different layout would install a launcher that cannot start the game.
  foreach(pair "BINDIR;bin" "LIBEXECDIR;libexec" "DATADIR;share")
    list(GET pair 0 var)
    list(GET pair 1 expected)
    if(NOT CMAKE_INSTALL_${var} STREQUAL expected)
      message(FATAL_ERROR "CMAKE_INSTALL_${var} must be '${expected}': the launcher expects that layout")
    endif()
  endforeach()
  set(zubi_command_dir ${CMAKE_INSTALL_BINDIR})
  set(zubi_game_dir ${CMAKE_INSTALL_LIBEXECDIR}/zubi-tataki)
  set(zubi_data_dir ${CMAKE_INSTALL_DATADIR}/zubi-tataki)
elseif(ZUBI_INSTALL_LAYOUT STREQUAL debian)
  set(zubi_command_dir games)
  set(zubi_game_dir lib/games/zubi-tataki)
  set(zubi_data_dir share/games/zubi-tataki)
else()
  message(FATAL_ERROR "ZUBI_INSTALL_LAYOUT is '${ZUBI_INSTALL_LAYOUT}'; it must be desktop or debian")
endif()

install(TARGETS zubi-tataki RUNTIME DESTINATION ${zubi_game_dir})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/dist/launcher/zubi-tataki DESTINATION ${zubi_command_dir})

# The strike sound: assets/CMakeLists.txt may name a generated file; otherwise the committed one.
if(ZUBI_BEAT_WAV)
  set(zubi_beat_wav ${ZUBI_BEAT_WAV})
else()
  set(zubi_beat_wav ${PROJECT_SOURCE_DIR}/assets/beat.wav)
endif()
if(ZUBI_BEAT_WAV OR EXISTS ${zubi_beat_wav})
  install(FILES ${zubi_beat_wav} DESTINATION ${zubi_data_dir} RENAME beat.wav)
else()
  message(WARNING "No strike sound at ${zubi_beat_wav}: the installation will have no beat.wav")
endif()

set(ZUBI_APP_ID io.github.zubi_tataki)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${ZUBI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${ZUBI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Theme icons: the drawn art of each size from 16 to 64, and 128 and 256 enlarged from the 64
# by whole factors only.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/iconscale ${PROJECT_BINARY_DIR}/tools/iconscale)
set(zubi_icon16 ${PROJECT_SOURCE_DIR}/assets/icon16.png)
set(zubi_icon24 ${PROJECT_SOURCE_DIR}/assets/icon24.png)
set(zubi_icon32 ${PROJECT_SOURCE_DIR}/assets/icon32.png)
set(zubi_icon48 ${PROJECT_SOURCE_DIR}/assets/icon48.png)
set(zubi_icon64 ${PROJECT_SOURCE_DIR}/assets/icon64.png)
if(EXISTS ${zubi_icon16} AND EXISTS ${zubi_icon64})
  set(zubi_icons)
  foreach(entry "16;icon16;1" "24;icon24;1" "32;icon32;1" "48;icon48;1" "64;icon64;1" "128;icon64;2" "256;icon64;4")
    list(GET entry 0 size)
    list(GET entry 1 source)
    list(GET entry 2 factor)
    set(dir ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
    add_custom_command(
      OUTPUT ${dir}/zubi-tataki.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND zubi_iconscale ${zubi_${source}} ${factor} ${dir}/zubi-tataki.png
      DEPENDS zubi_iconscale ${zubi_${source}}
      COMMENT "Scaling ${source}.png ×${factor} to the ${size}×${size} theme icon"
      VERBATIM
    )
    list(APPEND zubi_icons ${dir}/zubi-tataki.png)
    install(FILES ${dir}/zubi-tataki.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(zubi_theme_icons ALL DEPENDS ${zubi_icons})
else()
  # The drawn icons arrive with the artwork; until then the build goes on without theme icons.
  message(WARNING "assets/icon16.png or assets/icon64.png is missing: no theme icons are installed")
endif()

# The manual page, compressed as Debian ships manual pages (no name or time stamp in the gzip header).
find_program(ZUBI_GZIP gzip REQUIRED)
set(zubi_manual ${PROJECT_BINARY_DIR}/man/zubi-tataki.6.gz)
add_custom_command(
  OUTPUT ${zubi_manual}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
  COMMAND ${ZUBI_GZIP} -9nc ${PROJECT_SOURCE_DIR}/dist/zubi-tataki.6 > ${zubi_manual}
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/zubi-tataki.6
  COMMENT "Compressing the manual page"
  VERBATIM
)
add_custom_target(zubi_manual ALL DEPENDS ${zubi_manual})
install(FILES ${zubi_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(ZUBI_INSTALL_LAYOUT STREQUAL debian)
  include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
endif()
