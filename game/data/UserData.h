// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/colors/ColorThemeType.h"
#include "game/data/LevelConfig.h"
#include "game/data/StatsData.h"
#include "game/data/UserSocialAnswer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Numora::Data {

// The player's one persisted record: the score records, the Practice settings, the
// sign-in answer, the colour theme, the number of starts and the best Quiz level.
//
// Persisted as compact JSON, members in this order, enumerations as numbers:
// {"statsDataList":[…],"practiceConfig":{"operation":…,"tier":…,"expressionsCount":…},
//  "socialAnswer":…,"colorThemeType":…,"runCount":…,"bestQLevel":…}
class UserData {
public:
    UserData();

    // Modes keep references into this list; it is filled before anyone looks and never
    // grows afterwards.
    std::vector<StatsData>& StatsDataList() { return statsDataList; }
    const std::vector<StatsData>& StatsDataList() const { return statsDataList; }
    // Practice changes it in place.
    LevelConfig& PracticeConfig() { return practiceConfig; }
    const LevelConfig& PracticeConfig() const { return practiceConfig; }
    UserSocialAnswer SocialAnswer() const { return socialAnswer; }
    void SetSocialAnswer(UserSocialAnswer _answer) { socialAnswer = _answer; }
    Colors::ColorThemeType ColorThemeType() const { return colorThemeType; }
    void SetColorThemeType(Colors::ColorThemeType _type) { colorThemeType = _type; }
    std::int32_t RunCount() const { return runCount; }
    void SetRunCount(std::int32_t _runCount) { runCount = _runCount; }
    std::int32_t BestQuizLevel() const { return bestQLevel; }
    void SetBestQuizLevel(std::int32_t _level) { bestQLevel = _level; }

    friend bool operator==(const UserData&, const UserData&) = default;

    // Mends what a stored record may hold that the game cannot play with; true when
    // anything changed. The score list becomes one record per StatsType in the order of
    // Constants::StatsTypes: the first stored record of each type is kept, one of another
    // type or a second of the same is dropped, a missing one is added with zero scores.
    // Values out of their range take the nearest one the game uses: scores of the wrong
    // sign (below zero, above zero for the anti-record) 0; an operation, tier, sign-in
    // answer or theme outside its enumeration the value of a new record; an operation
    // count outside 1 to 4 the nearest end; a negative run count or best level 0.
    bool Repair();

    std::string ToJson() const;
    // The record of a stored text, its values as stored (Repair mends them). Missing
    // members keep the values of a new record and unknown members are ignored; only text
    // that is not a JSON object gives no record. One bad member costs only itself, so the
    // rest of a player's record survives it: a whole number beyond 32 bits takes the
    // nearest 32-bit value, a member of another type (text, a fraction, null, a list
    // where a number belongs) is left out and keeps the value of a new record, and so is
    // a score record that is not an object or whose type is not a 32-bit number. Each
    // such member is named in _mended (e.g. "statsDataList[3].bestScores"), when given.
    static std::optional<UserData> FromJson(const std::string& _text, std::vector<std::string>* _mended = nullptr);

    friend void to_json(nlohmann::ordered_json& _json, const UserData& _data);
    // The strict reader: false when a member has another type than the one it is written with.
    static bool Read(const nlohmann::ordered_json& _json, UserData& _data);
    // As Read, but throws std::invalid_argument on a wrong shape.
    friend void from_json(const nlohmann::ordered_json& _json, UserData& _data);

private:
    std::vector<StatsData> statsDataList;
    LevelConfig practiceConfig{Operation::ADDITION, ExpressionTier::EASY, 1};
    UserSocialAnswer socialAnswer = UserSocialAnswer::WAIT;
    Colors::ColorThemeType colorThemeType = Colors::ColorThemeType::DARK;
    std::int32_t runCount = 0;
    std::int32_t bestQLevel = 0;
};

} // namespace Numora::Data
