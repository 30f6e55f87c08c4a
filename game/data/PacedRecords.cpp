// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/PacedRecords.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Numora::Data {

namespace {

const char* TypeWord(StatsType _type)
{
    switch (_type) {
    case StatsType::QUIZ: return "QUIZ";
    case StatsType::PRACTICE: return "PRACTICE";
    case StatsType::PRACTICE_ANTIRECORD: return "PRACTICE_ANTIRECORD";
    case StatsType::MARATHON: return "MARATHON";
    }
    throw std::logic_error("A score record type without a name: " + std::to_string(static_cast<int>(_type)));
}

} // namespace

std::string PacedRecords::KeyOf(Pace _pace, StatsType _type)
{
    if (std::find(PACES.begin(), PACES.end(), _pace) == PACES.end()) {
        throw std::logic_error(std::string("The pace '") + PaceName(_pace) + "' keeps no score records of its own");
    }
    std::string pace = PaceName(_pace);
    std::transform(pace.begin(), pace.end(), pace.begin(), [](unsigned char _c) { return static_cast<char>(std::toupper(_c)); });
    return "PACE_BEST_" + pace + "_" + TypeWord(_type);
}

StatsData& PacedRecords::Stats(Pace _pace, StatsType _type)
{
    KeyOf(_pace, _type);
    return records.try_emplace({_pace, _type}, _type).first->second;
}

void PacedRecords::ForEach(const std::function<void(Pace _pace, const StatsData& _stats)>& _action) const
{
    for (const auto& [key, stats] : records) {
        _action(key.first, stats);
    }
}

} // namespace Numora::Data
