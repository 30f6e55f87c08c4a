// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "game/screens/BasePopup.h"

namespace Engine {
class Text;
}

namespace Numora::UIControllers::MainMenu {

// The information popup of the menu: version, description, the legal pages, rating,
// feedback by e-mail, sharing and the maker's other apps, and the player's setting of how
// answers are given (it lives here so the menu keeps its buttons as they are).
class InfoPopup final : public BasePopup {
public:
    static constexpr const char* LOG_KEY = "InfoPopup";
    static constexpr const char* MAIL_SUBJECT = "Numora Feedback";
    static constexpr const char* MAIL_CHOOSER_TITLE = "Send mail...";
    static constexpr const char* SHARE_CHOOSER_TITLE = "Share via...";

    void SetTexts(Engine::Text& _versionText, Engine::Text& _dscrText);
    // The caption of the setting of how answers are given.
    void SetAnswerInputText(Engine::Text& _answerInputText) { answerInputText.Set(&_answerInputText); }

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

protected:
    void OnEnable() override;

private:
    Engine::SceneRef<Engine::Text> versionText{*this, "its version text"};
    Engine::SceneRef<Engine::Text> dscrText{*this, "its description text"};
    Engine::SceneRef<Engine::Text> answerInputText{*this, "its answer-input text"};

    void RefreshAnswerInput();
};

} // namespace Numora::UIControllers::MainMenu
