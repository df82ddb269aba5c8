# Installs Tarn the way Debian installs games: the program in games/, the debug view's fonts in
# share/games/tarn, the xboard plugin file and logo in share/games/plugins, the man page in section 6,
# the documents in share/doc/tarn. `cpack -G DEB` packs the same install into a Debian package.
# Included at the end of the top-level CMakeLists.txt, after the targets it installs.

set(TARN_INSTALL_BINDIR games CACHE STRING "Folder of the tarn program, below the install prefix")
set(TARN_INSTALL_DATADIR share/games/tarn CACHE STRING "Folder of the debug view's fonts, below the prefix")
set(TARN_INSTALL_PLUGINDIR share/games/plugins)  # where xboard looks for engines
set(TARN_INSTALL_MANDIR share/man/man6)
set(TARN_INSTALL_DOCDIR share/doc/tarn)
set(TARN_DEBIAN_RELEASE 1)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

# The view finds its data from the executable's own place, so any prefix, DESTDIR or copied tree works.
file(RELATIVE_PATH TARN_DATA_FROM_EXE /${TARN_INSTALL_BINDIR} /${TARN_INSTALL_DATADIR})
set_source_files_properties(view/dataFolder.cpp PROPERTIES
                            COMPILE_DEFINITIONS "TARN_DATA_FROM_EXE=\"${TARN_DATA_FROM_EXE}\"")

# The man page and the changelog carry the version; both are installed compressed, without time stamps.
find_program(TARN_GZIP gzip REQUIRED)
set(packagingOut ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/tarn.6.in ${packagingOut}/source/tarn.6 @ONLY)
configure_file(packaging/changelog.in ${packagingOut}/source/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${packagingOut}/tarn.6.gz ${packagingOut}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${packagingOut}/source/tarn.6 ${packagingOut}/source/changelog.Debian
          ${packagingOut}
  COMMAND ${TARN_GZIP} -9nf ${packagingOut}/tarn.6 ${packagingOut}/changelog.Debian
  DEPENDS ${packagingOut}/source/tarn.6 ${packagingOut}/source/changelog.Debian
  COMMENT "Compressing the man page and the changelog")
add_custom_target(installDocs ALL DEPENDS ${packagingOut}/tarn.6.gz ${packagingOut}/changelog.Debian.gz)

install(TARGETS tarn RUNTIME DESTINATION ${TARN_INSTALL_BINDIR})
install(FILES ${packagingOut}/tarn.6.gz DESTINATION ${TARN_INSTALL_MANDIR})
install(FILES packaging/tarn.eng DESTINATION ${TARN_INSTALL_PLUGINDIR}/xboard)
install(FILES packaging/tarn.png DESTINATION ${TARN_INSTALL_PLUGINDIR}/logos)
install(FILES fonts/fonts.txt DESTINATION ${TARN_INSTALL_DATADIR}/fonts)
if(TARGET pieceFont)
  install(FILES ${PIECE_FONT} DESTINATION ${TARN_INSTALL_DATADIR}/fonts)
endif()
install(FILES LICENSE README.md packaging/copyright ${packagingOut}/changelog.Debian.gz
        DESTINATION ${TARN_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME tarn)

# The Debian package: `cpack -G DEB` in the build folder writes tarn_<version>-<release>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarn)
set(CPACK_PACKAGE_VENDOR "Tarn developers")
set(CPACK_PACKAGE_CONTACT "Tarn developers <dev@tarn.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess engine for xboard")
# Lines of the long description stay below 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "\
Tarn plays chess against graphical chess front ends such as xboard, which\n\
start it and talk to it in the xboard protocol. It searches every move with\n\
an alpha-beta search over a weighted evaluation; the weights, the time per\n\
move or a fixed search depth are set on its command line.\n\
\n\
The package makes Tarn appear in xboard's list of engines and holds the\n\
fonts of its debug view, which shows the board and every protocol line\n\
while a game runs.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARN_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xboard)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
