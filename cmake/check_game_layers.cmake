# The include rule of the game's folders: a folder of game/ may include the engine and
# the folders below it in SLEUTH_GAME_LAYERS, never one above it (or itself from
# elsewhere), and the engine never includes the game. A folder's `internal/` headers
# are its own: no other folder of game/, and nothing in app/ or tools/, includes them.
# docs/architecture.md explains each layer.
#
#     cmake -DSOURCE_DIR=<source root> -P cmake/check_game_layers.cmake
#
# Every include that breaks the rule is listed with its file and line; the script then
# fails. A folder missing from the list fails too, so a new folder is placed on purpose.

# Bottom first.
set(SLEUTH_GAME_LAYERS
    startup persistence localization assets audio effects panels services levels tutorial level_ui menus
    scene_music boot)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_game_layers: pass -DSOURCE_DIR=<source root>")
endif()

set(problems "")

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/game" "${SOURCE_DIR}/game/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${SOURCE_DIR}/game/${folder}")
    list(FIND SLEUTH_GAME_LAYERS "${folder}" rank)
    if(rank EQUAL -1)
      string(APPEND problems "  game/${folder}/ is not in the layer order (cmake/check_game_layers.cmake)\n")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
foreach(source IN LISTS sources)
  string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" folder "${source}")
  list(FIND SLEUTH_GAME_LAYERS "${folder}" rank)
  if(rank EQUAL -1)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"game/[^/\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"game/([^/\"]+)/.*" "\\1" target "${line}")
    if(target STREQUAL folder)
      continue()
    endif()
    if(line MATCHES "#[ \t]*include[ \t]+\"game/[^/\"]+/internal/")
      string(STRIP "${line}" line)
      string(APPEND problems "  ${source}: ${line} (game/${target}/internal/ is private to game/${target})\n")
      continue()
    endif()
    list(FIND SLEUTH_GAME_LAYERS "${target}" target_rank)
    if(target_rank EQUAL -1 OR target_rank GREATER rank)
      string(STRIP "${line}" line)
      string(APPEND problems "  ${source}: ${line} (game/${folder} lies below game/${target})\n")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE outside_sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
foreach(source IN LISTS outside_sources)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"game/[^/\"]+/internal/")
  foreach(line IN LISTS includes)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "^#[ \t]*include[ \t]+\"game/([^/\"]+)/.*" "\\1" target "${line}")
    string(APPEND problems "  ${source}: ${line} (game/${target}/internal/ is private to game/${target})\n")
  endforeach()
endforeach()

file(GLOB_RECURSE engine_sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp")
foreach(source IN LISTS engine_sources)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"game/")
  foreach(line IN LISTS includes)
    string(STRIP "${line}" line)
    string(APPEND problems "  ${source}: ${line} (the engine never includes the game)\n")
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layer order:\n${problems}")
endif()
list(LENGTH sources count)
message(STATUS "game layers: ${count} files, every include points down")
