// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace Numora::Data {

// The outcome of the last game-services sign-in. The numbers are stored in the player record.
enum class UserSocialAnswer : std::int32_t {
    WAIT = 0, // not asked yet, or no answer
    YES = 1,  // the last sign-in succeeded
    NO = 2,   // the last sign-in failed or was declined
};

} // namespace Numora::Data
