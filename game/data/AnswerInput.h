// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace Numora::Data {

// How the player gives an answer: by picking one of the four offered, or by typing it.
enum class AnswerInput { CHOOSING, TYPING };

// "choosing", "typing": the words kept in history.db and sent with the analytics.
const char* AnswerInputName(AnswerInput _input);
std::optional<AnswerInput> AnswerInputFromName(const std::string& _name);

// The player's choice, kept in the plain preference store beside the sound switch: it is
// a taste, not a result, so it has no place in the digest-checked player record.
class AnswerInputSetting {
public:
    static constexpr const char* PREFS_KEY = "answer_input";

    // CHOOSING when nothing or something unknown is stored.
    static AnswerInput Load();
    static void Save(AnswerInput _input);
};

} // namespace Numora::Data
