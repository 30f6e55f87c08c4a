# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where, in the GNU layout. The game goes to NUMORA_GAME_BINDIR
# (Debian puts games in /usr/games: -DNUMORA_GAME_BINDIR=games), the server stays in the
# ordinary CMAKE_INSTALL_BINDIR.

include(cmake/Metainfo.cmake)
set(NUMORA_GAME_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Folder of the game's program below the prefix (Debian: games); the server stays in CMAKE_INSTALL_BINDIR")
if(IS_ABSOLUTE "${NUMORA_GAME_BINDIR}")
  set(NUMORA_GAME_FULL_BINDIR "${NUMORA_GAME_BINDIR}")
else()
  set(NUMORA_GAME_FULL_BINDIR "${CMAKE_INSTALL_PREFIX}/${NUMORA_GAME_BINDIR}")
endif()

# numora_install_program(target [GAME]): a GAME program goes to NUMORA_GAME_BINDIR.
function(numora_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GAME" "" "")
  if(arg_GAME)
    install(TARGETS ${target} RUNTIME DESTINATION ${NUMORA_GAME_BINDIR})
  else()
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

# The leaderboard client's HTTP module, private to the game.
install(TARGETS numora-http LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/numora)
install(TARGETS numora-a11y LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/numora)

# The game's assets; the gallery's pictures (assets/kit) serve development builds only.
if(NUMORA_DEVELOP_BUILD)
  install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/numora)
else()
  install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/numora PATTERN kit EXCLUDE)
endif()

# A build runs from its own folder too: it finds the assets through this link (an
# in-source build has them there already).
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
endif()

# Desktop integration: menu entry, software-centre entry, icons, manual page, completions.
numora_write_metainfo("${CMAKE_BINARY_DIR}/${NUMORA_APP_ID}.metainfo.xml")
install(FILES data/${NUMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_BINARY_DIR}/${NUMORA_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES data/icons/numora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Bash completion, where bash-completion looks for it: its completionsdir (pkg-config) when
# that lies below the prefix, else share/bash-completion/completions below the prefix,
# which bash-completion finds through XDG_DATA_DIRS.
set(NUMORA_BASH_COMPLETION_DIR "" CACHE STRING
  "Folder of the bash completions (default: bash-completion's completionsdir below the prefix, else share/bash-completion/completions)")
set(bash_completion_dir "${NUMORA_BASH_COMPLETION_DIR}")
if(bash_completion_dir STREQUAL "")
  set(bash_completion_dir "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
  pkg_get_variable(bash_completion_pc bash-completion completionsdir)
  if(bash_completion_pc)
    file(RELATIVE_PATH bash_completion_relative "${CMAKE_INSTALL_PREFIX}" "${bash_completion_pc}")
    if(NOT bash_completion_relative MATCHES "^\\.\\.")
      set(bash_completion_dir "${bash_completion_relative}")
    endif()
  endif()
endif()
install(FILES data/completions/numora DESTINATION ${bash_completion_dir})
install(FILES data/completions/numora-server DESTINATION ${bash_completion_dir})

# The documentation: the README, the changelog and the driver's and the server's manuals in
# the documentation folder, with the driver's Python client beside them as an example. The
# client is also installed as a module (PYTHONPATH=<prefix>/share/numora/python, or a
# packager's site-packages folder through NUMORA_PYTHON_DIR).
set(NUMORA_PYTHON_DIR "${CMAKE_INSTALL_DATADIR}/numora/python" CACHE STRING
  "Folder below the prefix that receives the driver's Python client as a module")
install(FILES README.md NEWS docs/drive.md docs/server.md docs/class.md scripts/numora_drive.py DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES scripts/numora_drive.py DESTINATION ${NUMORA_PYTHON_DIR})
if(IS_ABSOLUTE "${NUMORA_PYTHON_DIR}")
  set(NUMORA_PYTHON_FULL_DIR "${NUMORA_PYTHON_DIR}")
else()
  set(NUMORA_PYTHON_FULL_DIR "${CMAKE_INSTALL_PREFIX}/${NUMORA_PYTHON_DIR}")
endif()

# The manual page names the installed folders of this build.
set(NUMORA_MAN_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}")
set(NUMORA_MAN_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
set(NUMORA_MAN_DOCDIR "${CMAKE_INSTALL_FULL_DOCDIR}")
set(NUMORA_MAN_PYTHONDIR "${NUMORA_PYTHON_FULL_DIR}")
file(RELATIVE_PATH NUMORA_MAN_ASSETS_FROM_BINDIR "${NUMORA_GAME_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/numora")
file(RELATIVE_PATH NUMORA_MAN_HTTP_FROM_BINDIR "${NUMORA_GAME_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/numora")
foreach(variable IN ITEMS NUMORA_MAN_DATADIR NUMORA_MAN_LIBDIR NUMORA_MAN_DOCDIR NUMORA_MAN_PYTHONDIR
    NUMORA_MAN_ASSETS_FROM_BINDIR NUMORA_MAN_HTTP_FROM_BINDIR)
  # roff reads '-' as a hyphen; a path's minus is written \-.
  string(REPLACE "-" "\\-" ${variable} "${${variable}}")
endforeach()
configure_file(app/numora.6 "${CMAKE_BINARY_DIR}/numora.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/numora.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
