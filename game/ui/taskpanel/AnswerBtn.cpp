// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/AnswerBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <stdexcept>
#include <string>

namespace Numora::UIElements::TaskPanel {

using Colors::ColoredType;

void AnswerBtn::SetAnswer(const Data::Answer& _answer)
{
    answer = _answer;
    if (btnText.IsSet()) {
        btnText->SetContent(std::to_string(_answer.Value()));
    }
}

void AnswerBtn::SetState(AnswerBtnState _btnState)
{
    for (const StateData& data : statesData) {
        if (data.State() != _btnState) {
            continue;
        }
        Engine::ColorBlock colors = button->Colors();
        colors.normalColor = data.Color();
        colors.highlightedColor = data.Color();
        colors.selectedColor = data.Color();
        button->SetColors(colors);
        state = _btnState;
        ShowMark(_btnState);
        return;
    }
    throw std::logic_error("AnswerBtn '" + Object().Path() + "' has no colour for state " +
                           std::to_string(static_cast<int>(_btnState)));
}

void AnswerBtn::ShowMark(AnswerBtnState _btnState)
{
    if (!markText.IsSet()) {
        return;
    }
    if (_btnState != AnswerBtnState::NORMAL) {
        rightMarkLeft = 0.0f; // a result of the new task replaces the last pick's mark
    }
    markText->Object().SetActive(_btnState != AnswerBtnState::NORMAL || rightMarkLeft > 0.0f);
    markText->SetContent(_btnState == AnswerBtnState::RED ? MARK_WRONG : MARK_RIGHT);
}

void AnswerBtn::OnBtnPressed() { answerBtnEvent.Invoke(*this); }

void AnswerBtn::ShowRightPick()
{
    rightMarkLeft = RIGHT_MARK_TIME;
    ShowMark(state);
}

void AnswerBtn::OnFrame()
{
    if (rightMarkLeft <= 0.0f) {
        return;
    }
    rightMarkLeft -= Engine::Time::Delta();
    if (rightMarkLeft <= 0.0f) {
        rightMarkLeft = 0.0f;
        ShowMark(state);
    }
}

void AnswerBtn::ApplyProfile(const Colors::ColorsTheme& _profile)
{
    for (StateData& data : statesData) {
        switch (data.State()) {
        case AnswerBtnState::NORMAL: data.SetColor(_profile.ColorOf(ColoredType::BUTTON)); break;
        case AnswerBtnState::RED: data.SetColor(_profile.ColorOf(ColoredType::ANSWER_RED)); break;
        case AnswerBtnState::GREEN: data.SetColor(_profile.ColorOf(ColoredType::ANSWER_GREEN)); break;
        case AnswerBtnState::BLUE: data.SetColor(_profile.ColorOf(ColoredType::ANSWER_BLUE)); break;
        default: break; // a state outside the four keeps the scene's colour
        }
    }
}

} // namespace Numora::UIElements::TaskPanel
