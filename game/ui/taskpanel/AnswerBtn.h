// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "game/colors/IColorTuner.h"
#include "game/data/Answer.h"
#include "game/screens/UIElement.h"

#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Numora::UIElements::TaskPanel {

// The four looks of an answer button: before the answer, the wrong pick, the right
// answer after a wrong pick, the right answer after a time-out.
enum class AnswerBtnState { NORMAL = 0, RED = 1, GREEN = 2, BLUE = 3 };

// The colour one state gives the button.
class StateData {
public:
    StateData() = default;
    StateData(AnswerBtnState _state, Engine::Color _color) : state(_state), color(_color) {}
    AnswerBtnState State() const { return state; }
    const Engine::Color& Color() const { return color; }
    void SetColor(const Engine::Color& _color) { color = _color; }

private:
    AnswerBtnState state = AnswerBtnState::NORMAL;
    Engine::Color color;
};

// One of the four answer buttons of the task panel. It shows one answer, takes its
// colours from the theme and, when pressed, hands itself to the panel through
// GetAnswerBtnEvent(). The state colours replace the normal, highlighted and selected
// tints of the button; its pressed and disabled tints, multiplier and fade stay as the
// scene built them.
class AnswerBtn : public UIElement, public Colors::IColorTuner {
public:
    class AnswerBtnEvent : public Engine::Event<AnswerBtn&> {};

    // Scene configuration.
    void SetBtnText(Engine::Text* _btnText) { btnText.Set(_btnText); }
    void SetButton(Engine::Button* _button) { button.Set(_button); }
    // The mark that tells the states apart without colour: ✗ on a wrong pick, ✓ on the
    // right answer after a miss or a time-out, nothing before the answer; a right pick
    // shows ✓ for RIGHT_MARK_TIME (the next task is already on the buttons by then).
    void SetMarkText(Engine::Text* _markText) { markText.Set(_markText); }
    static constexpr const char* MARK_WRONG = "✗";
    static constexpr const char* MARK_RIGHT = "✓";
    static constexpr float RIGHT_MARK_TIME = 0.45f;
    void SetStatesData(std::vector<StateData> _statesData) { statesData = std::move(_statesData); }
    const std::vector<StateData>& StatesData() const { return statesData; }
    AnswerBtnEvent& GetAnswerBtnEvent() { return answerBtnEvent; }

    // Stores the answer and writes its value in plain decimal.
    void SetAnswer(const Data::Answer& _answer);
    const Data::Answer& Answer() const { return answer; }
    // Throws when the button is not set or no StateData is configured for _btnState.
    void SetState(AnswerBtnState _btnState);
    // Bound to the button's press.
    void OnBtnPressed();
    // The player picked this button and was right: ✓ on it for a moment, whatever the
    // next task writes on it meanwhile.
    void ShowRightPick();

    // Stores the four state colours; the screen sees them at the next SetState.
    void ApplyProfile(const Colors::ColorsTheme& _profile) override;

protected:
    void OnFrame() override;

private:
    void ShowMark(AnswerBtnState _btnState);

    Engine::SceneRef<Engine::Text> btnText{*this, "its answer text"};
    Engine::SceneRef<Engine::Button> button{*this, "its button"};
    Engine::SceneRef<Engine::Text> markText{*this, "its mark text"};
    std::vector<StateData> statesData;
    AnswerBtnEvent answerBtnEvent;
    Data::Answer answer{0};
    AnswerBtnState state = AnswerBtnState::NORMAL;
    float rightMarkLeft = 0.0f;
};

} // namespace Numora::UIElements::TaskPanel
