// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Pace.h"

#include "engine/store/PreferenceStore.h"

#include <array>
#include <stdexcept>

namespace Numora::Data {

namespace {
constexpr std::array<Pace, 4> PACES = {Pace::NORMAL, Pace::RELAXED, Pace::CALM, Pace::NO_CLOCK};
}

const char* PaceName(Pace _pace)
{
    switch (_pace) {
    case Pace::NORMAL: return "normal";
    case Pace::RELAXED: return "relaxed";
    case Pace::CALM: return "calm";
    case Pace::NO_CLOCK: return "no_clock";
    }
    throw std::logic_error("A pace with no name");
}

std::optional<Pace> PaceFromName(const std::string& _name)
{
    for (Pace pace : PACES) {
        if (_name == PaceName(pace)) {
            return pace;
        }
    }
    return std::nullopt;
}

bool HasClock(Pace _pace) { return _pace != Pace::NO_CLOCK; }

float TimeFactor(Pace _pace)
{
    switch (_pace) {
    case Pace::NORMAL: return 1.0f;
    case Pace::RELAXED: return 1.5f;
    case Pace::CALM: return 2.0f;
    case Pace::NO_CLOCK: break;
    }
    throw std::logic_error(std::string("The pace '") + PaceName(_pace) + "' has no clock to stretch");
}

Pace ClockedPace(Pace _pace) { return HasClock(_pace) ? _pace : Pace::CALM; }

Pace NextPace(Pace _pace)
{
    const auto at = static_cast<std::size_t>(_pace);
    return PACES[(at + 1) % PACES.size()];
}

Pace PaceSetting::Load()
{
    const int stored = Engine::PreferenceStore::Instance().GetInt(PREFS_KEY, 0);
    return stored >= 0 && stored < static_cast<int>(PACES.size()) ? PACES[static_cast<std::size_t>(stored)] : Pace::NORMAL;
}

void PaceSetting::Save(Pace _pace)
{
    Engine::PreferenceStore& prefs = Engine::PreferenceStore::Instance();
    prefs.SetInt(PREFS_KEY, static_cast<int>(_pace));
    prefs.Save();
}

} // namespace Numora::Data
