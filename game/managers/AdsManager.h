// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SharedManager.h"

namespace Numora::Managers {

// Holds the place of advertising among the shared managers: it registers like every
// manager and has no behaviour of its own.
class AdsManager final : public Groundwork::Managers::SharedManager<AdsManager> {
public:
    static constexpr const char* LOG_KEY = "AdsManager";
};

} // namespace Numora::Managers
