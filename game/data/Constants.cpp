// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Constants.h"

#if !defined(NUMORA_DEVELOPER_EMAIL) || !defined(NUMORA_LINK_PRIVACY) || !defined(NUMORA_LINK_TERMS) || \
    !defined(NUMORA_APP_STORE_LINK) || !defined(NUMORA_APP_STORE_GAMES_LINK)
#error "The link and feedback settings come from cmake/Settings.cmake"
#endif

namespace Numora::Data {

// Constant-initialised (string_view of a literal), so they are valid even during other
// static initialisation.
const std::string_view Constants::DEVELOPER_EMAIL = NUMORA_DEVELOPER_EMAIL;
const std::string_view Constants::LINK_PRIVACY = NUMORA_LINK_PRIVACY;
const std::string_view Constants::LINK_TERMS = NUMORA_LINK_TERMS;
const std::string_view Constants::APP_STORE_LINK = NUMORA_APP_STORE_LINK;
const std::string_view Constants::APP_STORE_GAMES_LINK = NUMORA_APP_STORE_GAMES_LINK;

} // namespace Numora::Data
