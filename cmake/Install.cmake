# The installed layout and the Debian package.
#
#   cmake --install build/release --prefix /usr       (or DESTDIR=... for a staging tree)
#   cmake --build --preset release --target package   a .deb in build/release/packages/
#
#   PREFIX/games/dichroma                               the program (finds PREFIX/share/dichroma)
#   PREFIX/share/dichroma/                              the content, read-only
#   PREFIX/share/applications/APPID.desktop             the menu entry
#   PREFIX/share/metainfo/APPID.metainfo.xml            AppStream: description, screenshots, release
#   PREFIX/share/icons/hicolor/SIZExSIZE/apps/dichroma.png, scalable/apps/dichroma.svg
#   PREFIX/share/man/man6/dichroma.6.gz                 the manual page
#   PREFIX/share/doc/dichroma/copyright, changelog.gz   licences of the game and of what it ships
include(GNUInstallDirs)

set(DICHROMA_APP_ID "org.dichroma.Dichroma" CACHE STRING "Reverse-DNS application id (desktop entry and AppStream)")
set(DICHROMA_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the game, for AppStream")
set(DICHROMA_HOMEPAGE "https://dichroma.org" CACHE STRING "The game's web page, for AppStream")
set(DICHROMA_SCREENSHOT_URL "https://dichroma.org/screenshots" CACHE STRING
    "Where the published screenshots (docs/images/*.png) live, for AppStream")
set(DICHROMA_MAINTAINER_EMAIL "developers@dichroma.org" CACHE STRING "Package maintainer address")
set(DICHROMA_RELEASE_DATE "2026-12-25" CACHE STRING "Date of this release, for AppStream")
set(DICHROMA_DESKTOP_ID "${DICHROMA_APP_ID}.desktop")

set(pack_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dichroma.metainfo.xml.in ${pack_out}/${DICHROMA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dichroma.desktop ${pack_out}/${DICHROMA_DESKTOP_ID} COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dichroma.6 ${pack_out}/dichroma.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${pack_out}/changelog @ONLY)

# Debian wants the manual page and the changelog compressed, reproducibly (no name, no time stamp).
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(
  OUTPUT ${pack_out}/dichroma.6.gz ${pack_out}/changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9nkf ${pack_out}/dichroma.6
  COMMAND ${GZIP_EXECUTABLE} -9nkf ${pack_out}/changelog
  DEPENDS ${pack_out}/dichroma.6 ${pack_out}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(dichroma_packaging_files ALL DEPENDS ${pack_out}/dichroma.6.gz ${pack_out}/changelog.gz)

# Debian keeps games in PREFIX/games; the program finds PREFIX/share/dichroma from there as from bin.
set(DICHROMA_INSTALL_BINDIR games CACHE STRING "Where the program is installed, under the prefix")
install(TARGETS dichroma RUNTIME DESTINATION ${DICHROMA_INSTALL_BINDIR})
if(DICHROMA_SHARED_LIBS)
  # The test build's program needs its two libraries: they go to a private folder of the game,
  # found through the program's run path, so the staged and packaged trees play as the static ones.
  set(dichroma_private_libdir ${CMAKE_INSTALL_LIBDIR}/games/dichroma)
  install(TARGETS dichroma_engine dichroma_game LIBRARY DESTINATION ${dichroma_private_libdir})
  file(RELATIVE_PATH dichroma_rpath_up /${DICHROMA_INSTALL_BINDIR} /${dichroma_private_libdir})
  set_target_properties(dichroma PROPERTIES INSTALL_RPATH "$ORIGIN/${dichroma_rpath_up}")
  set_target_properties(dichroma_game PROPERTIES INSTALL_RPATH "$ORIGIN")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${dichroma_private_libdir})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dichroma
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${pack_out}/${DICHROMA_DESKTOP_ID} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pack_out}/${DICHROMA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/content/icons/dichroma-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME dichroma.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/dichroma.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${pack_out}/dichroma.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${pack_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dichroma)

# The .deb: its library dependencies come from dpkg-shlibdeps on the installed binary; the fonts
# it draws with are packages, not libraries, so they are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dichroma)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Dichroma developers")
set(CPACK_PACKAGE_CONTACT "The Dichroma developers <${DICHROMA_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling runner in two colours")
set(CPACK_PACKAGE_DESCRIPTION
    "The character runs to the right by itself; the player makes it jump, with\n"
    "a double jump in the air, and switches its colour between red and blue.\n"
    "Touching a surface of the other colour ends the run unless the player\n"
    "switches within a split second. Levels are grouped into worlds, timed,\n"
    "and carry four objectives that unlock more levels; finishing times earn\n"
    "medals. Played with the keyboard, a game controller or touch.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk")
# Libraries the program loads on first use (engine/platform/DeviceLibraries.h) are not in the
# binary's needed list, so dpkg-shlibdeps cannot see them: they are named too.
# (A shared engine leaves SDL2 to the program, which links it and so names it itself.)
if(DICHROMA_LAZY_DEVICE_LIBRARIES)
  if(NOT DICHROMA_SHARED_LIBS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0")
  endif()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libopenal1, libfreetype6, libharfbuzz0b, libfribidi0")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DICHROMA_HOMEPAGE})
include(CPack)
