// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "game/screens/BasePopup.h"

namespace Engine {
class Text;
}

namespace Numora::UIControllers::MainMenu {

// The information popup of the menu: version, description, the legal pages, rating,
// feedback by e-mail, sharing and the maker's other apps, and the player's settings of how
// answers are given and of the pace (they live here so the menu keeps its buttons as they
// are).
class InfoPopup final : public BasePopup {
public:
    static constexpr const char* LOG_KEY = "InfoPopup";
    static constexpr const char* MAIL_SUBJECT = "Numora Feedback";
    static constexpr const char* MAIL_CHOOSER_TITLE = "Send mail...";
    static constexpr const char* SHARE_CHOOSER_TITLE = "Share via...";

    void SetTexts(Engine::Text& _versionText, Engine::Text& _dscrText);
    // The caption of the setting of how answers are given.
    void SetAnswerInputText(Engine::Text& _answerInputText) { answerInputText.Set(&_answerInputText); }
    // The caption of the pace setting.
    void SetPaceText(Engine::Text& _paceText) { paceText.Set(&_paceText); }

    void Show() override;
    void OnRaycastBlockPressed() override;
    void OnPrivacyPressed();
    void OnTermsPressed();
    void OnRatePressed();
    void OnEmailPressed();
    void OnSharePressed();
    void OnMoreGamesPressed();
    void OnClosePressed();
    // Switches between choosing and typing answers, saved at once.
    void OnAnswerInputPressed();
    // Steps the pace on: normal, relaxed, calm, no clock, normal; saved at once. A game
    // already running keeps the pace it started with.
    void OnPacePressed();

protected:
    void OnEnable() override;

private:
    Engine::SceneRef<Engine::Text> versionText{*this, "its version text"};
    Engine::SceneRef<Engine::Text> dscrText{*this, "its description text"};
    Engine::SceneRef<Engine::Text> answerInputText{*this, "its answer-input text"};
    Engine::SceneRef<Engine::Text> paceText{*this, "its pace text"};

    void RefreshAnswerInput();
    void RefreshPace();
};

} // namespace Numora::UIControllers::MainMenu
