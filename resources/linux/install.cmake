# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game the way Linux desktop games are laid out, and the
# Debian package built from that install (cpack -G DEB).
#
#   PREFIX/bin/zelvosatranc, PREFIX/bin/zelvo-cli
#   PREFIX/share/zelvosatranc/       sounds, music, help page (found relative
#                                    to the program, so any prefix works)
#   PREFIX/share/applications/, metainfo/, mime/packages/, icons/hicolor/,
#   man/man1, man/man6, doc/zelvosatranc/

include(GNUInstallDirs)

set(ZELVO_APP_ID io.github.zelvo.Satranc)
set(_linux ${CMAKE_CURRENT_LIST_DIR})
set(_share ${CMAKE_INSTALL_DATADIR})

foreach(program zelvosatranc zelvo-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Read-only data, in the folder the program looks for beside ../share.
install(FILES
  ${ZELVO_RUNTIME_DIR}/adim.wav ${ZELVO_RUNTIME_DIR}/sah.wav ${ZELVO_RUNTIME_DIR}/bkazandi.wav
  ${ZELVO_RUNTIME_DIR}/cekildi.wav ${ZELVO_RUNTIME_DIR}/tkazandi.wav ${ZELVO_RUNTIME_DIR}/1.mid
  DESTINATION ${_share}/zelvosatranc)

if(TARGET zelvosatranc)
  install(FILES ${ZELVO_RUNTIME_DIR}/help/index.html DESTINATION ${_share}/zelvosatranc/help)
  install(FILES ${_linux}/${ZELVO_APP_ID}.desktop DESTINATION ${_share}/applications)
  install(FILES ${_linux}/${ZELVO_APP_ID}.metainfo.xml DESTINATION ${_share}/metainfo)
  install(FILES ${_linux}/${ZELVO_APP_ID}.mime.xml DESTINATION ${_share}/mime/packages
          RENAME ${ZELVO_APP_ID}.xml)
  # The icons zelvo-art paints for the window, under the desktop's names.
  set(_art ${PROJECT_BINARY_DIR}/resources/art)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${_art}/icon${size}.png DESTINATION ${_share}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZELVO_APP_ID}.png)
  endforeach()
  install(FILES ${_art}/icon.svg DESTINATION ${_share}/icons/hicolor/scalable/apps RENAME ${ZELVO_APP_ID}.svg)
endif()

# Manual pages and the changelog, compressed as Debian wants them (-n: no
# name or time stamp, so every build gives the same bytes).
find_program(ZELVO_GZIP gzip REQUIRED)
set(_doc_out ${PROJECT_BINARY_DIR}/doc)
set(_compressed)
foreach(pair "docs/man/zelvosatranc.6;zelvosatranc.6.gz" "docs/man/tr/zelvosatranc.6;tr/zelvosatranc.6.gz"
             "docs/man/zelvo-cli.1;zelvo-cli.1.gz"
             "resources/linux/deb/changelog;changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${_doc_out}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_doc_out}/tr
    COMMAND ${ZELVO_GZIP} -9nc ${PROJECT_SOURCE_DIR}/${source} > ${_doc_out}/${target}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND _compressed ${_doc_out}/${target})
endforeach()
add_custom_target(zelvo_docs ALL DEPENDS ${_compressed})
if(TARGET zelvosatranc)
  install(FILES ${_doc_out}/zelvosatranc.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${_doc_out}/tr/zelvosatranc.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/tr/man6)
endif()
install(FILES ${_doc_out}/zelvo-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_doc_out}/changelog.gz ${_linux}/deb/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_linux}/deb/lintian-overrides DESTINATION ${_share}/lintian/overrides RENAME zelvosatranc)

# ---- The Debian package ----
set(CPACK_PACKAGE_NAME zelvosatranc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelvo Satranç developers")
set(CPACK_PACKAGE_CONTACT "Zelvo Satranç developers <maintainers@zelvo.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess game against the computer, Turkish interface")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zelvosatranc)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zelvo.github.io/satranc/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library link names them: the soundfont the music
# is played with, the window system plugins, what the sound back-end of
# libqt6multimedia6 (which shlibdeps finds) plays through, and Qt's Turkish
# words.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont, qt6-qpa-plugins, gstreamer1.0-plugins-base, qt6-translations-l10n")
# CPack puts the summary above it and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Zelvo Satranç is a desktop chess game with a Turkish interface. You play
White by dragging pieces on the board, and the computer answers at once
with a fixed-depth search of four or six plies.

It keeps a step-back history, saved games and a quick save, and offers
seven boards, five piece sets, four backgrounds, sounds and background
music. zelvo-cli drives the same game from scripts.")
set(CPACK_PRE_BUILD_SCRIPTS ${_linux}/deb/games_layout.cmake)
include(CPack)
