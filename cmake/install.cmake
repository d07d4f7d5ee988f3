# What `cmake --install` puts where (cmake/install_dirs.cmake names the folders), and the Debian
# package CPack makes from it (scripts/package).
set(BF_BUILT_BIN ${CMAKE_BINARY_DIR}/bin)
set(BF_BUILT_ICONS ${CMAKE_BINARY_DIR}/tools/forge/icons)
set(BF_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(BF_APP_ID org.example.brackenfold)

install(TARGETS brackenfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The data the game only reads, named one by one: the build's bin folder also holds what a run
# from the build tree wrote there (temp/, the log, the options).
install(FILES ${BF_BUILT_BIN}/game.zxc ${BF_BUILT_BIN}/GameParams.xml ${BF_BUILT_BIN}/Nimblewick.url ${BF_BUILT_BIN}/Demo.dat
        DESTINATION ${BF_INSTALL_DATA_DIR})
# Shipped once the content builder makes them.
install(FILES ${BF_BUILT_BIN}/AddLogo.xml ${BF_BUILT_BIN}/Demo.dat DESTINATION ${BF_INSTALL_DATA_DIR} OPTIONAL)
install(DIRECTORY ${BF_BUILT_BIN}/lng ${BF_BUILT_BIN}/licenses DESTINATION ${BF_INSTALL_DATA_DIR} OPTIONAL)

# The desktop's menu entry, the software centre's entry and the icons the content builder draws.
install(FILES ${BF_PACKAGING}/${BF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BF_PACKAGING}/${BF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${BF_BUILT_ICONS}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page names the data folder of this prefix; it is installed compressed, as Debian keeps them.
set(BF_FULL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/brackenfold)
set(BF_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/brackenfold.6)
configure_file(${BF_PACKAGING}/brackenfold.6.in ${BF_MAN_PAGE} @ONLY)
add_custom_command(OUTPUT ${BF_MAN_PAGE}.gz
  COMMAND gzip -9nkf ${BF_MAN_PAGE}
  DEPENDS ${BF_MAN_PAGE}
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${BF_MAN_PAGE}.gz)
install(FILES ${BF_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brackenfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brackenfold developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rune puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Lay rune pieces on a figure of stone plates so that their glowing lines meet.
A full layer of plates falls into a picture and wakes the layers above it;
levels are grouped into scenes on a map and the best scores are kept.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Brackenfold developers <brackenfold@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://brackenfold.example.org/")
# The libraries the program links (SDL2, libpng, libvorbis, libopenmpt ...) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
