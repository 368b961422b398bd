# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack between the install and the packing of the .deb: Debian keeps
# the programs of its games in /usr/games (which is on every user's PATH), so
# the game moves there; zelvo-cli, a tool, stays in /usr/bin. The game finds
# its data relative to its own folder, /usr/games/../share/zelvosatranc.
file(GLOB_RECURSE _games_program LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/zelvosatranc")
if(NOT _games_program)
  file(GLOB_RECURSE _games_program LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/zelvosatranc")
endif()
foreach(program IN LISTS _games_program)
  get_filename_component(_bin "${program}" DIRECTORY)
  get_filename_component(_usr "${_bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${_usr}/games")
  file(RENAME "${program}" "${_usr}/games/zelvosatranc")
endforeach()
