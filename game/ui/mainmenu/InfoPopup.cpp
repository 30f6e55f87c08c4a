// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/mainmenu/InfoPopup.h"

#include "engine/core/Application.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/data/AnswerInput.h"
#include "game/data/Constants.h"
#include "game/data/Pace.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/managers/AnalyticsManager.h"

#include <stdexcept>
#include <string>

namespace Numora::UIControllers::MainMenu {

using Managers::AnalyticsManager;

namespace {
void Open(std::string_view _address) { Engine::PlatformServices::Current().OpenUrl(std::string(_address)); }
} // namespace

void InfoPopup::SetTexts(Engine::Text& _versionText, Engine::Text& _dscrText)
{
    versionText.Set(&_versionText);
    dscrText.Set(&_dscrText);
}

void InfoPopup::OnEnable()
{
    BasePopup::OnEnable();
    versionText->SetContent("ver. " + Engine::Application::Instance().Version());
    dscrText->SetContent(Groundwork::Managers::Localization::String(ResLocaleKeys::Info_Dscr));
    RefreshAnswerInput();
    RefreshPace();
}

void InfoPopup::OnAnswerInputPressed()
{
    using Data::AnswerInput;
    const AnswerInput now = Data::AnswerInputSetting::Load();
    Data::AnswerInputSetting::Save(now == AnswerInput::TYPING ? AnswerInput::CHOOSING : AnswerInput::TYPING);
    RefreshAnswerInput();
    // A new property only: the switch sends no event of its own.
    AnalyticsManager::SendUserData();
}

void InfoPopup::RefreshAnswerInput()
{
    if (!answerInputText.IsSet()) {
        return;
    }
    const bool typing = Data::AnswerInputSetting::Load() == Data::AnswerInput::TYPING;
    answerInputText->SetContent(Groundwork::Managers::Localization::String(
        typing ? ResLocaleKeys::Settings_AnswerByTyping : ResLocaleKeys::Settings_AnswerByChoosing));
}

void InfoPopup::OnPacePressed()
{
    Data::PaceSetting::Save(Data::NextPace(Data::PaceSetting::Load()));
    RefreshPace();
    // A new property only: the switch sends no event of its own.
    AnalyticsManager::SendUserData();
}

void InfoPopup::RefreshPace()
{
    if (!paceText.IsSet()) {
        return;
    }
    const char* key = ResLocaleKeys::Settings_PaceNormal;
    switch (Data::PaceSetting::Load()) {
    case Data::Pace::NORMAL: break;
    case Data::Pace::RELAXED: key = ResLocaleKeys::Settings_PaceRelaxed; break;
    case Data::Pace::CALM: key = ResLocaleKeys::Settings_PaceCalm; break;
    case Data::Pace::NO_CLOCK: key = ResLocaleKeys::Settings_PaceNoClock; break;
    }
    paceText->SetContent(Groundwork::Managers::Localization::String(key));
}

void InfoPopup::Show()
{
    BasePopup::Show();
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_SHOW);
}

void InfoPopup::OnRaycastBlockPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_EXT_CLOSE);
    Hide();
}

void InfoPopup::OnPrivacyPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_PRIVACY);
    Open(Data::Constants::LINK_PRIVACY);
}

void InfoPopup::OnTermsPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_TERMS);
    Open(Data::Constants::LINK_TERMS);
}

void InfoPopup::OnRatePressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_RATE);
    Open(Data::Constants::APP_STORE_LINK);
}

void InfoPopup::OnEmailPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_MAIL);
    Engine::PlatformServices::Current().ComposeEmail(std::string(Data::Constants::DEVELOPER_EMAIL), MAIL_SUBJECT, "",
                                                     MAIL_CHOOSER_TITLE);
}

void InfoPopup::OnSharePressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_SHARE);
    using Groundwork::Managers::Localization;
    // A build without a store page shares the invitation alone.
    std::string text = Localization::String(ResLocaleKeys::Share_Content);
    if (!Data::Constants::APP_STORE_LINK.empty()) {
        text += " " + std::string(Data::Constants::APP_STORE_LINK);
    }
    Engine::PlatformServices::Current().ShareText(Localization::String(ResLocaleKeys::Share_Title), text,
                                                  SHARE_CHOOSER_TITLE);
}

void InfoPopup::OnMoreGamesPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_MORE);
    Open(Data::Constants::APP_STORE_GAMES_LINK);
}

void InfoPopup::OnClosePressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_CLOSE);
    Hide();
}

} // namespace Numora::UIControllers::MainMenu
