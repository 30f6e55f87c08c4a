# SPDX-License-Identifier: GPL-3.0-or-later
# Build settings: fixed per build, compiled in. Secrets among them are never logged or printed.
set(NUMORA_DEVELOP_BUILD OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR NUMORA_DEVELOP)
  set(NUMORA_DEVELOP_BUILD ON)
endif()

set(NUMORA_ENGINE_DEFINITIONS "")
set(NUMORA_FRAMEWORK_DEFINITIONS "")
set(NUMORA_GAME_DEFINITIONS "")
if(NUMORA_DEVELOP_BUILD)
  list(APPEND NUMORA_FRAMEWORK_DEFINITIONS NUMORA_DEVELOP_BUILD=1)
endif()

# The project's addresses: the information popup's links (feedback address, policy pages,
# store pages) and the metainfo's site, bug tracker and screenshots. All are empty unless a
# packager or the maker sets them; an empty one hides its button in the popup and leaves its
# element out of the metainfo, so no build ships a made-up address.
set(NUMORA_DEVELOPER_EMAIL "" CACHE STRING "Address that receives player feedback (the popup's E-mail button)")
set(NUMORA_LINK_PRIVACY "" CACHE STRING "Privacy policy page (the popup's Privacy button)")
set(NUMORA_LINK_TERMS "" CACHE STRING "Terms of use page (the popup's Terms button)")
set(NUMORA_APP_STORE_LINK "" CACHE STRING "The game's page in the app store (the popup's Rate button, and the end of the shared text)")
set(NUMORA_APP_STORE_GAMES_LINK "" CACHE STRING "Store page of the maker's games (the popup's More games button)")
set(NUMORA_HOMEPAGE "" CACHE STRING "The project's site (the metainfo's homepage)")
set(NUMORA_BUGTRACKER "" CACHE STRING "Where bugs are reported (the metainfo's bug tracker)")
set(NUMORA_SCREENSHOTS_URL "" CACHE STRING
  "Web folder holding the pictures of docs/ (menu-dark-en.png ...), for the metainfo's screenshots")
# Earlier builds defaulted to addresses in the reserved .example domain; a build folder
# configured then still holds them, and they are dropped here like any made-up address.
foreach(variable IN ITEMS NUMORA_DEVELOPER_EMAIL NUMORA_LINK_PRIVACY NUMORA_LINK_TERMS NUMORA_APP_STORE_LINK
    NUMORA_APP_STORE_GAMES_LINK NUMORA_HOMEPAGE)
  if("${${variable}}" MATCHES "(^|[/@.])numora\\.example([/:]|$)")
    message(STATUS "${variable}: dropping the placeholder address ${${variable}}")
    set_property(CACHE ${variable} PROPERTY VALUE "")
    set(${variable} "")
  endif()
endforeach()
foreach(variable IN ITEMS NUMORA_LINK_PRIVACY NUMORA_LINK_TERMS NUMORA_APP_STORE_LINK NUMORA_APP_STORE_GAMES_LINK
    NUMORA_HOMEPAGE NUMORA_BUGTRACKER NUMORA_SCREENSHOTS_URL)
  if(NOT "${${variable}}" STREQUAL "" AND NOT "${${variable}}" MATCHES "^https?://[^ \"<>]+$")
    message(FATAL_ERROR "${variable} must be empty or a web address (http:// or https://), not '${${variable}}'")
  endif()
endforeach()
if(NOT NUMORA_DEVELOPER_EMAIL STREQUAL "" AND NOT NUMORA_DEVELOPER_EMAIL MATCHES "^[^@ \"<>]+@[^@ \"<>]+$")
  message(FATAL_ERROR "NUMORA_DEVELOPER_EMAIL must be empty or an e-mail address, not '${NUMORA_DEVELOPER_EMAIL}'")
endif()
list(APPEND NUMORA_GAME_DEFINITIONS NUMORA_DEVELOPER_EMAIL="${NUMORA_DEVELOPER_EMAIL}"
  NUMORA_LINK_PRIVACY="${NUMORA_LINK_PRIVACY}" NUMORA_LINK_TERMS="${NUMORA_LINK_TERMS}"
  NUMORA_APP_STORE_LINK="${NUMORA_APP_STORE_LINK}" NUMORA_APP_STORE_GAMES_LINK="${NUMORA_APP_STORE_GAMES_LINK}")

# The digest-checked store and the data folder: changing any of these makes every value
# stored by earlier builds read as empty, so they stay fixed once released.
set(NUMORA_SECURE_PREFS_SECRET_KEY "k7Qm2vXr9LpT4wZa" CACHE STRING "Secret text appended before every store digest")
set(NUMORA_SECURE_PREFS_DIGEST_SUFFIX "_vhash" CACHE STRING "Six characters naming a key's digest entry")
set(NUMORA_FILES_ROOT_DIRECTORY "userfiles" CACHE STRING "Folder of the file store inside the data folder")
list(APPEND NUMORA_FRAMEWORK_DEFINITIONS NUMORA_SECURE_PREFS_SECRET_KEY="${NUMORA_SECURE_PREFS_SECRET_KEY}"
  NUMORA_SECURE_PREFS_DIGEST_SUFFIX="${NUMORA_SECURE_PREFS_DIGEST_SUFFIX}"
  NUMORA_FILES_ROOT_DIRECTORY="${NUMORA_FILES_ROOT_DIRECTORY}")

# Online services: the analytics application's identifier (a GUID) and secret (32 letters
# and digits), and one leaderboard per score record (18 characters each).
set(NUMORA_ANALYTICS_APP_ID "5b7e3c1a-9d2f-4e8b-a6c4-0f1d3e5a7b92" CACHE STRING "Analytics application identifier")
set(NUMORA_ANALYTICS_APP_SECRET "n7Qx2Lk9Vb4Rt8Mz1Wc6Hy3Pd5Gs0Fja" CACHE STRING "Analytics application secret")
set(NUMORA_BOARD_QUIZ "NUMORA_LB_QUIZ_001" CACHE STRING "Leaderboard of the Quiz score")
set(NUMORA_BOARD_PRACTICE "NUMORA_LB_PRAC_002" CACHE STRING "Leaderboard of the Practice score")
set(NUMORA_BOARD_PRACTICE_ANTIRECORD "NUMORA_LB_ANTI_003" CACHE STRING "Leaderboard of the Practice anti-record")
set(NUMORA_BOARD_MARATHON "NUMORA_LB_MARA_004" CACHE STRING "Leaderboard of the Marathon score")
list(APPEND NUMORA_GAME_DEFINITIONS NUMORA_ANALYTICS_APP_ID="${NUMORA_ANALYTICS_APP_ID}"
  NUMORA_ANALYTICS_APP_SECRET="${NUMORA_ANALYTICS_APP_SECRET}" NUMORA_BOARD_QUIZ="${NUMORA_BOARD_QUIZ}"
  NUMORA_BOARD_PRACTICE="${NUMORA_BOARD_PRACTICE}" NUMORA_BOARD_PRACTICE_ANTIRECORD="${NUMORA_BOARD_PRACTICE_ANTIRECORD}"
  NUMORA_BOARD_MARATHON="${NUMORA_BOARD_MARATHON}")
