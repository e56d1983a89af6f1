# cmake --install: programs in bin/, the shipped data in share/langhe (copied to
# $XDG_DATA_HOME/langhe on first start), the site in share/langhe-site, desktop
# entry, metainfo, icons, manual page and bash completion. cpack -G DEB packs it.
include(GNUInstallDirs)
set(LANGHE_APP_ID org.langhe.Langhe)

install(TARGETS langhe-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET langhe)
  install(TARGETS langhe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The browser engine's module, which the program finds relative to its own folder.
  install(TARGETS langhe_web LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/langhe)
  install(FILES data/desktop/${LANGHE_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/desktop/${LANGHE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# What the program copies into the user's folder on its first start: the name
# database (its file name is the one the program reads) and the default skin.
install(FILES site/www/data/names.ldb DESTINATION ${CMAKE_INSTALL_DATADIR}/langhe)
install(FILES data/pictures/default_skin.jpg
        DESTINATION "${CMAKE_INSTALL_DATADIR}/langhe/Skin/图片皮肤" RENAME "默认皮肤.jpg")

if(TARGET langhe-site)
  install(TARGETS langhe-site RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY site/www/ DESTINATION ${CMAKE_INSTALL_DATADIR}/langhe-site/www)
  install(FILES site/nginx/langhe-site.conf DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          OPTIONAL)
  configure_file(data/packaging/langhe-site.service.in
                 ${CMAKE_BINARY_DIR}/packaging/langhe-site.service @ONLY)
  # Shipped, not enabled: no maintainer script starts it.
  set(LANGHE_SYSTEMD_UNIT_DIR "lib/systemd/system" CACHE STRING
      "Folder of the systemd unit, relative to the prefix")
  install(FILES ${CMAKE_BINARY_DIR}/packaging/langhe-site.service
          DESTINATION ${LANGHE_SYSTEMD_UNIT_DIR})
endif()

install(FILES data/packaging/langhe-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME langhe-cli)

# Manual page of langhe-cli, from its --help and --version (help2man), with
# the examples of data/packaging/langhe-cli.h2m.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man "${CMAKE_BINARY_DIR}/packaging/langhe-cli.1.gz")
  add_custom_command(
    OUTPUT "${man}"
    COMMAND ${HELP2MAN} --no-info --section=1 --name "naming, scoring and calendar tool"
            --include "${PROJECT_SOURCE_DIR}/data/packaging/langhe-cli.h2m"
            --output "${CMAKE_BINARY_DIR}/packaging/langhe-cli.1" $<TARGET_FILE:langhe-cli>
    COMMAND gzip -9nf "${CMAKE_BINARY_DIR}/packaging/langhe-cli.1"
    DEPENDS langhe-cli "${PROJECT_SOURCE_DIR}/data/packaging/langhe-cli.h2m"
    COMMENT "Writing the manual page of langhe-cli")
  add_custom_target(langhe-cli-man ALL DEPENDS "${man}")
  install(FILES "${man}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no manual page for langhe-cli")
endif()

# Debian's documentation files: copyright and a compressed changelog.
set(changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(
  OUTPUT "${changelog}"
  COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/data/packaging/changelog" > "${changelog}"
  DEPENDS "${PROJECT_SOURCE_DIR}/data/packaging/changelog")
add_custom_target(langhe-changelog ALL DEPENDS "${changelog}")
install(FILES data/packaging/copyright "${changelog}" DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME langhe)
set(CPACK_PACKAGE_VENDOR "Langhe developers")
set(CPACK_PACKAGE_CONTACT "Langhe developers <maintainers@langhe.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese baby-name helper: generate, score and compare names")
set(CPACK_PACKAGE_DESCRIPTION
    "Langhe Naming helps parents choose a Chinese given name for a baby: it draws\n\
candidate names, filters and scores them, writes a coloured numerology report,\n\
derives the birth chart, and offers poem, fate, high-score and nickname modes.\n\
The package holds the desktop program, the langhe-cli command-line tool and the\n\
langhe-site content server (its systemd unit is installed but not enabled).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl and libcrypto are opened at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libssl3, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
