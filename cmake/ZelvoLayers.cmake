# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of docs/ARCHITECTURE.md ("Layers"), held to by the build.
#
# The project's includes are written "layer/file.h", from src/. Instead of
# the whole of src/, each library and program is given a folder of its own
# in the build tree, layers/<target>/, holding one symbolic link for each
# layer its row below allows (for zelvo_records: rules -> src/rules,
# files -> src/files, language -> src/language, records -> src/records), and
# that folder is its only include path into src/. An include of any other
# layer finds no file, and the build stops there.
#
#   zelvo_layer(<folder> [MAY_INCLUDE <layer | layer/file.h>...])
#       One row of the table: what the folder's code may include besides its
#       own layer, in the table's order, each layer's row above the rows
#       that name it. The lists are closed downwards: a header includes what
#       its own layer may, so whoever may include a layer may include all
#       its row allows. tests/layers checks these rows against the table.
#
#   zelvo_layer_includes(<target> [ONLY <layer | layer/file.h>...])
#       Gives <target> the folder of its source folder's row (ONLY: just
#       these entries of it), PUBLIC for a library: its headers include no
#       more than it may, and whoever may include it may include as much.

# Declares a row; checks that it names only rows above it and that it holds
# everything those rows allow.
function(zelvo_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "MAY_INCLUDE")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zelvo_layer(${folder}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_property(rows GLOBAL PROPERTY ZELVO_LAYER_ROWS)
  if(folder IN_LIST rows)
    message(FATAL_ERROR "zelvo_layer(${folder}): the row is declared twice")
  endif()
  foreach(entry IN LISTS arg_MAY_INCLUDE)
    string(REGEX MATCH "^[a-z_]+" layer "${entry}")
    if(NOT entry MATCHES "^[a-z_]+(/[a-z_]+\\.h)?$" OR NOT "src/${layer}" IN_LIST rows)
      message(FATAL_ERROR "zelvo_layer(${folder}): ${entry} is not a layer (or a header of one) declared above it")
    endif()
    if(entry STREQUAL layer)
      get_property(below GLOBAL PROPERTY ZELVO_LAYER_MAY_INCLUDE_src/${layer})
      foreach(needed IN LISTS below)
        _zelvo_layer_covers(covered "${needed}" ${arg_MAY_INCLUDE})
        if(NOT covered)
          message(FATAL_ERROR "zelvo_layer(${folder}): it may include ${layer}, which may include ${needed}, so it must list ${needed} too")
        endif()
      endforeach()
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZELVO_LAYER_ROWS ${folder})
  set_property(GLOBAL PROPERTY ZELVO_LAYER_MAY_INCLUDE_${folder} ${arg_MAY_INCLUDE})
endfunction()

# Whether <entry> (a layer or layer/file.h) is within the list of entries.
function(_zelvo_layer_covers out entry)
  string(REGEX MATCH "^[a-z_]+" layer "${entry}")
  if(entry IN_LIST ARGN OR layer IN_LIST ARGN)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The row a folder of the project (relative to its top) belongs to: the
# longest declared row that holds it, or nothing.
function(zelvo_layer_row out folder)
  get_property(rows GLOBAL PROPERTY ZELVO_LAYER_ROWS)
  set(found "")
  foreach(row IN LISTS rows)
    string(LENGTH "${row}" row_length)
    string(LENGTH "${found}" found_length)
    if((folder STREQUAL row OR folder MATCHES "^${row}/") AND row_length GREATER found_length)
      set(found ${row})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Everything a folder's code may include: its own layer and its row.
function(zelvo_layer_allowed out row)
  get_property(allowed GLOBAL PROPERTY ZELVO_LAYER_MAY_INCLUDE_${row})
  if(row MATCHES "^src/([a-z_]+)$")
    list(PREPEND allowed ${CMAKE_MATCH_1})
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Makes <view> hold links to exactly <entries>: a layer's folder, or one
# header in a real folder named after its layer. Links already right are
# kept; others are removed (a link only, never what it points to).
function(_zelvo_layer_make_view view)
  set(entries ${ARGN})
  set(layers "")
  set(partial "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^([a-z_]+)/")
      list(APPEND partial ${CMAKE_MATCH_1})
    else()
      list(APPEND layers ${entry})
    endif()
  endforeach()
  if(layers)
    list(REMOVE_ITEM partial ${layers})
  endif()
  list(REMOVE_DUPLICATES partial)

  file(MAKE_DIRECTORY ${view})
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${view} ${view}/*)
  foreach(name IN LISTS present)
    set(path ${view}/${name})
    if(IS_SYMLINK ${path})
      if(NOT name IN_LIST layers)
        file(REMOVE ${path})
      endif()
    elseif(IS_DIRECTORY ${path} AND NOT name IN_LIST partial)
      # A folder of links to single headers: file(REMOVE_RECURSE) removes
      # the links themselves, not what they point to.
      file(REMOVE_RECURSE ${path})
    endif()
  endforeach()

  foreach(layer IN LISTS layers)
    _zelvo_layer_link(${PROJECT_SOURCE_DIR}/src/${layer} ${view}/${layer})
  endforeach()
  foreach(layer IN LISTS partial)
    if(IS_SYMLINK ${view}/${layer})
      file(REMOVE ${view}/${layer})
    endif()
    set(wanted "")
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^${layer}/(.+)$")
        list(APPEND wanted ${CMAKE_MATCH_1})
      endif()
    endforeach()
    file(MAKE_DIRECTORY ${view}/${layer})
    file(GLOB present LIST_DIRECTORIES true RELATIVE ${view}/${layer} ${view}/${layer}/*)
    foreach(name IN LISTS present)
      if(NOT name IN_LIST wanted)
        file(REMOVE_RECURSE ${view}/${layer}/${name})
      endif()
    endforeach()
    foreach(name IN LISTS wanted)
      _zelvo_layer_link(${PROJECT_SOURCE_DIR}/src/${layer}/${name} ${view}/${layer}/${name})
    endforeach()
  endforeach()
endfunction()

function(_zelvo_layer_link original link)
  if(NOT EXISTS ${original})
    message(FATAL_ERROR "The layers: ${original} does not exist")
  endif()
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} points_to)
    if(points_to STREQUAL original)
      return()
    endif()
  endif()
  file(CREATE_LINK ${original} ${link} SYMBOLIC RESULT result)
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "The layers need symbolic links in the build tree: ${link}: ${result}")
  endif()
endfunction()

function(zelvo_layer_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ONLY")
  get_target_property(source_dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source_dir})
  zelvo_layer_row(row "${folder}")
  if(NOT row)
    message(FATAL_ERROR "zelvo_layer_includes(${target}): ${folder} has no row in cmake/ZelvoLayers.cmake")
  endif()
  zelvo_layer_allowed(allowed ${row})
  set(entries ${allowed})
  if(DEFINED arg_ONLY)
    foreach(entry IN LISTS arg_ONLY)
      _zelvo_layer_covers(covered "${entry}" ${allowed})
      if(NOT covered)
        message(FATAL_ERROR "zelvo_layer_includes(${target} ONLY ${entry}): ${row} may not include it")
      endif()
    endforeach()
    set(entries ${arg_ONLY})
  endif()
  set(view ${PROJECT_BINARY_DIR}/layers/${target})
  _zelvo_layer_make_view(${view} ${entries})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${view})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${view})
  else()
    target_include_directories(${target} PUBLIC ${view})
  endif()
endfunction()

# The rows, in the table's order: the stack rules -> engine -> records ->
# coach -> game -> window, with files, language, settings and sound beside
# it, each above the first row that uses it.
zelvo_layer(src/rules)
zelvo_layer(src/engine        MAY_INCLUDE rules)
zelvo_layer(src/files)
zelvo_layer(src/language)
zelvo_layer(src/records       MAY_INCLUDE rules files language)
zelvo_layer(src/coach         MAY_INCLUDE rules records files language)
zelvo_layer(src/settings      MAY_INCLUDE files)
zelvo_layer(src/sound)
zelvo_layer(src/game          MAY_INCLUDE rules engine files language records coach settings sound)
zelvo_layer(src/window        MAY_INCLUDE rules engine files language records coach settings sound game)
zelvo_layer(tools/art         MAY_INCLUDE game/board_geometry.h)
zelvo_layer(tools/cli         MAY_INCLUDE rules engine files language records coach settings sound game)
zelvo_layer(tools/help_page   MAY_INCLUDE language)
