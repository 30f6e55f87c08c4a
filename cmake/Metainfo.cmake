# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo, filled in from data/numora.metainfo.xml.in. Its addresses are
# settings of the build (cmake/Settings.cmake); an empty one leaves its element out, so a
# build without a site ships no made-up address.
#
# Also runs as a script, so a test can write one with addresses of its choice:
#   cmake -DOUTPUT=FILE -DPROJECT_VERSION=V -DNUMORA_RELEASE_DATE=D [-DNUMORA_HOMEPAGE=URL ...] -P cmake/Metainfo.cmake

# The AppStream id names the game in software centres and must never change once released;
# the desktop entry carries the same name.
set(NUMORA_APP_ID "io.github.numora.Numora")
set(NUMORA_METAINFO_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/../data/numora.metainfo.xml.in")

# The screenshots under NUMORA_SCREENSHOTS_URL (the pictures of docs/ put on the site),
# each with its caption in English and Russian.
function(numora_metainfo_screenshots out)
  set(shots
    "menu-dark-en.png|The menu, dark theme|Меню, тёмная тема"
    "quiz-dark-en.png|A Quiz task, dark theme|Пример в викторине, тёмная тема"
    "menu-light-en.png|The menu, light theme|Меню, светлая тема"
    "quiz-light-en.png|A Quiz task, light theme|Пример в викторине, светлая тема")
  set(xml "")
  set(kind " type=\"default\"")
  foreach(shot IN LISTS shots)
    string(REPLACE "|" ";" parts "${shot}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    list(GET parts 2 caption_ru)
    string(APPEND xml "    <screenshot${kind}>\n"
      "      <caption>${caption}</caption>\n"
      "      <caption xml:lang=\"ru\">${caption_ru}</caption>\n"
      "      <image type=\"source\" width=\"1080\" height=\"1920\">${NUMORA_SCREENSHOTS_URL}/${file}</image>\n"
      "    </screenshot>\n")
    set(kind "")
  endforeach()
  set(${out} "  <screenshots>\n${xml}  </screenshots>\n" PARENT_SCOPE)
endfunction()

function(numora_write_metainfo output)
  # An address may hold '&' (a query string), which XML writes as &amp;.
  foreach(variable IN ITEMS NUMORA_HOMEPAGE NUMORA_BUGTRACKER NUMORA_SCREENSHOTS_URL)
    string(REPLACE "&" "&amp;" ${variable} "${${variable}}")
  endforeach()
  set(NUMORA_METAINFO_URLS "")
  foreach(kind_variable IN ITEMS "homepage|NUMORA_HOMEPAGE" "bugtracker|NUMORA_BUGTRACKER")
    string(REPLACE "|" ";" parts "${kind_variable}")
    list(GET parts 0 kind)
    list(GET parts 1 variable)
    if(NOT "${${variable}}" STREQUAL "")
      string(APPEND NUMORA_METAINFO_URLS "  <url type=\"${kind}\">${${variable}}</url>\n")
    endif()
  endforeach()
  set(NUMORA_METAINFO_SCREENSHOTS "")
  if(NOT "${NUMORA_SCREENSHOTS_URL}" STREQUAL "")
    numora_metainfo_screenshots(NUMORA_METAINFO_SCREENSHOTS)
  endif()
  configure_file("${NUMORA_METAINFO_TEMPLATE}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  numora_write_metainfo("${OUTPUT}")
endif()
