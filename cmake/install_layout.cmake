# How Selnara is installed under a prefix, as Linux desktop programs are:
#   lib/selnara/      the executables and what they read from their own
#                     directory (the lunar libraries, the star catalogue, the
#                     city files)
#   bin/              links to selnara and selnara-cli there
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man1,
#   share/doc/selnara the desktop entry, icons, AppStream data, the manual
#                     page of selnara-cli, the help pages and notices.
# An installed program directory is not writable for the user, so the
# program keeps selnara.ini in ~/.config/selnara/ (core/program/settings_location.h).
# The Debian package is made from this layout by CPack (scripts/package).

set(desktop ${CMAKE_SOURCE_DIR}/resources/desktop)

# bin/ links, relative so that the tree can be unpacked anywhere.
file(RELATIVE_PATH SELNARA_BIN_TO_PROGRAM_DIR
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${SELNARA_INSTALL_PROGRAM_DIR})
set(links ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${links})
foreach(exe selnara selnara-cli)
  if(TARGET ${exe})
    file(CREATE_LINK ${SELNARA_BIN_TO_PROGRAM_DIR}/${exe} ${links}/${exe} SYMBOLIC)
    install(FILES ${links}/${exe} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(TARGET selnara)
  install(FILES ${desktop}/selnara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop}/org.selnara.Selnara.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${desktop}/selnara.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${desktop}/selnara-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME selnara.png)
  endforeach()
  # The help pages are built into the program; these copies are for a browser.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/help/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/selnara/help
          FILES_MATCHING PATTERN "*.html" PATTERN "*.png" PATTERN "*.css")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/NOTICE.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/selnara)

# The manual page, made from selnara-cli's own command table.
if(TARGET selnara-cli)
  set(manpage ${CMAKE_BINARY_DIR}/selnara-cli.1.gz)
  add_custom_command(OUTPUT ${manpage}
    COMMAND sh -c "\"$0\" --manual-page | gzip -9n > \"$1\"" $<TARGET_FILE:selnara-cli> ${manpage}
    DEPENDS selnara-cli
    VERBATIM
    COMMENT "Writing the manual page of selnara-cli")
  add_custom_target(selnara_manual_page ALL DEPENDS ${manpage})
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The Debian package.
file(STRINGS ${CMAKE_SOURCE_DIR}/core/program/version.h version_line REGEX "kProgramVersion\\[\\] = ")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" SELNARA_PROGRAM_VERSION "${version_line}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME selnara)
set(CPACK_PACKAGE_VERSION ${SELNARA_PROGRAM_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Predicts, computes and draws solar and lunar eclipses")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Selnara searches centuries for eclipses, draws the path of a solar eclipse on\n\
a world map, computes the local circumstances for any place or a whole city\n\
list, animates the Moon's shadow and the view from a place, shows a star chart\n\
and writes tables, HTML reports and pictures. The interface is German.\n\
selnara-cli runs the same computations from the command line.")
set(CPACK_PACKAGE_CONTACT "The Selnara developers <developers@selnara.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://selnara.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Libraries it links, found by dpkg-shlibdeps; what it loads at run time:
# Qt's platform plugins, the German Qt texts, and a font for offscreen use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_STRIP_FILES OFF)
include(CPack)
