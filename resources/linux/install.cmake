# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game the way Linux desktop games are laid out; the Debian
# package (debian/) installs through these same rules.
#
#   PREFIX/bin/zelvosatranc (or PREFIX/$ZELVO_GAME_BINDIR), PREFIX/bin/zelvo-cli
#   PREFIX/share/zelvosatranc/       sounds, music, help page and its
#                                    translations in help/LANG/ (found relative
#                                    to the program, so any prefix works)
#   PREFIX/share/applications/, metainfo/, mime/packages/, icons/hicolor/,
#   man/man1, man/man6, doc/zelvosatranc/

include(GNUInstallDirs)

set(ZELVO_APP_ID io.github.zelvo.Satranc)
set(_linux ${CMAKE_CURRENT_LIST_DIR})
set(_share ${CMAKE_INSTALL_DATADIR})

# Debian keeps the programs of its games in /usr/games (-DZELVO_GAME_BINDIR=games);
# the game finds its data relative to its own folder from either place.
set(ZELVO_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game's program goes, under the prefix")
if(TARGET zelvosatranc)
  install(TARGETS zelvosatranc RUNTIME DESTINATION ${ZELVO_GAME_BINDIR})
endif()
if(TARGET zelvo-cli)
  install(TARGETS zelvo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Read-only data, in the folder the program looks for beside ../share.
install(FILES
  ${ZELVO_RUNTIME_DIR}/adim.wav ${ZELVO_RUNTIME_DIR}/sah.wav ${ZELVO_RUNTIME_DIR}/bkazandi.wav
  ${ZELVO_RUNTIME_DIR}/cekildi.wav ${ZELVO_RUNTIME_DIR}/tkazandi.wav ${ZELVO_RUNTIME_DIR}/1.mid
  DESTINATION ${_share}/zelvosatranc)

if(TARGET zelvosatranc)
  install(FILES ${ZELVO_RUNTIME_DIR}/help/index.html DESTINATION ${_share}/zelvosatranc/help)
  # The page in every other language, made from the catalogue (tools/help_page).
  file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS _help_languages REGEX "^[a-z]")
  foreach(lang IN LISTS _help_languages)
    install(FILES ${ZELVO_RUNTIME_DIR}/help/${lang}/index.html DESTINATION ${_share}/zelvosatranc/help/${lang})
  endforeach()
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

# Manual pages, compressed as Debian wants them (-n: no name or time stamp,
# so every build gives the same bytes).
find_program(ZELVO_GZIP gzip REQUIRED)
set(_doc_out ${PROJECT_BINARY_DIR}/doc)
set(_compressed)
foreach(pair "docs/man/zelvosatranc.6;zelvosatranc.6.gz" "docs/man/tr/zelvosatranc.6;tr/zelvosatranc.6.gz"
             "docs/man/zelvo-cli.1;zelvo-cli.1.gz")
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
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
