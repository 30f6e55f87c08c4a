# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where, in the GNU layout (a packager may pass
# -DCMAKE_INSTALL_BINDIR=games). Every executable adds itself with numora_install_program().

# The AppStream id names the game in software centres and must never change once released.
set(NUMORA_APP_ID "io.github.numora.Numora")
set(NUMORA_HOMEPAGE "https://numora.example" CACHE STRING "The project's site, named in the AppStream metainfo")

function(numora_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The leaderboard client's HTTP module, private to the game.
install(TARGETS numora-http LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/numora)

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

# Desktop integration: menu entry, software-centre entry, icons, manual page.
configure_file(data/numora.metainfo.xml.in "${CMAKE_BINARY_DIR}/${NUMORA_APP_ID}.metainfo.xml" @ONLY)
install(FILES data/numora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_BINARY_DIR}/${NUMORA_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES data/icons/numora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES app/numora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
