// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/AnswerInput.h"

#include "engine/store/PreferenceStore.h"

namespace Numora::Data {

const char* AnswerInputName(AnswerInput _input)
{
    return _input == AnswerInput::TYPING ? "typing" : "choosing";
}

std::optional<AnswerInput> AnswerInputFromName(const std::string& _name)
{
    for (AnswerInput input : {AnswerInput::CHOOSING, AnswerInput::TYPING}) {
        if (_name == AnswerInputName(input)) {
            return input;
        }
    }
    return std::nullopt;
}

AnswerInput AnswerInputSetting::Load()
{
    return Engine::PreferenceStore::Instance().GetInt(PREFS_KEY, 0) == 1 ? AnswerInput::TYPING : AnswerInput::CHOOSING;
}

void AnswerInputSetting::Save(AnswerInput _input)
{
    Engine::PreferenceStore& prefs = Engine::PreferenceStore::Instance();
    prefs.SetInt(PREFS_KEY, _input == AnswerInput::TYPING ? 1 : 0);
    prefs.Save();
}

} // namespace Numora::Data
