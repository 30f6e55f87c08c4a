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

# Where the information popup sends players: feedback address, policy pages, store pages.
set(NUMORA_DEVELOPER_EMAIL "feedback@numora.example" CACHE STRING "Address that receives player feedback")
set(NUMORA_LINK_PRIVACY "https://numora.example/privacy" CACHE STRING "Privacy policy page")
set(NUMORA_LINK_TERMS "https://numora.example/terms" CACHE STRING "Terms of use page")
set(NUMORA_APP_STORE_LINK "https://numora.example/store" CACHE STRING "The game's page in the app store")
set(NUMORA_APP_STORE_GAMES_LINK "https://numora.example/store/games" CACHE STRING "Store page of the maker's games")
list(APPEND NUMORA_GAME_DEFINITIONS NUMORA_DEVELOPER_EMAIL="${NUMORA_DEVELOPER_EMAIL}"
  NUMORA_LINK_PRIVACY="${NUMORA_LINK_PRIVACY}" NUMORA_LINK_TERMS="${NUMORA_LINK_TERMS}"
  NUMORA_APP_STORE_LINK="${NUMORA_APP_STORE_LINK}" NUMORA_APP_STORE_GAMES_LINK="${NUMORA_APP_STORE_GAMES_LINK}")
