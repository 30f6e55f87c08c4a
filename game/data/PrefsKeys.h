// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Numora::Data {

// Keys of the game's entries in the digest-checked store.
class PrefsKeys {
public:
    static constexpr const char* STR_USER_DATA = "STR_USER_DATA";
};

} // namespace Numora::Data
