// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/mainmenu/MainMenuUIC.h"

#include "game/managers/AnalyticsEvents.h"
#include "game/managers/AnalyticsManager.h"
#include "game/ui/mainmenu/InfoPopup.h"
#include "game/ui/progress/ProgressUIC.h"
#include "game/ui/records/RecordsUIC.h"

#include <stdexcept>

namespace Numora::UIControllers::MainMenu {

using Managers::AnalyticsManager;

// Turns menu presses and the back key into analytics events, popup calls and observer calls. The
// mode buttons share one path that stores the chosen mode and raises routeEvent, which leaves the
// screen change to its observers. Opening and closing the information popup and the progress
// screen is handled here directly, and the back key checks these two before the caller may act on
// it.
bool MainMenuUIC::IsShowPopup() const
{
    return infoPopup->IsActive();
}

void MainMenuUIC::Route(Data::GameMode _gameMode, const char* _eventName)
{
    // Stored before the event goes out, so an observer that asks GameMode() gets the same mode as
    // the argument it received.
    gameMode = _gameMode;
    AnalyticsManager::SendEvent(_eventName);
    routeEvent.Invoke(gameMode);
}

void MainMenuUIC::OnQuizPressed() { Route(Data::GameMode::QUIZ, AnalyticsEvents::MN_B_QUIZ); }
void MainMenuUIC::OnPracticePressed() { Route(Data::GameMode::PRACTICE, AnalyticsEvents::MN_B_PRACTICE); }
void MainMenuUIC::OnMarathonPressed() { Route(Data::GameMode::MARATHON, AnalyticsEvents::MN_B_MARATHON); }
void MainMenuUIC::OnTrainingPressed() { Route(Data::GameMode::TRAINING, AnalyticsEvents::MN_B_TRAINING); }

void MainMenuUIC::OnLeaderboardsPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::MN_B_LEADERBOARDS);
    // The player's own records open with or without the game services; the shared boards
    // are a part of that screen.
    records->Show();
}

void MainMenuUIC::OnColorPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::MN_B_THEME);
    colorsChangeEvent.Invoke();
}

void MainMenuUIC::OnInfoPressed()
{
    AnalyticsManager::SendEvent(AnalyticsEvents::MN_B_INFO);
    infoPopup->Show();
}

void MainMenuUIC::OnProgressPressed()
{
    progress->Show();
}

void MainMenuUIC::OnPractiseAdvice()
{
    // Not a menu press: no menu event, only the mode's own.
    gameMode = Data::GameMode::PRACTICE;
    routeEvent.Invoke(gameMode);
}

void MainMenuUIC::OnTrainFocus()
{
    gameMode = Data::GameMode::TRAINING;
    routeEvent.Invoke(gameMode);
}

bool MainMenuUIC::OnBackPressed()
{
    if (progress.IsSet() && progress->IsShown()) {
        progress->OnBackPressed();
        return true;
    }
    if (records.IsSet() && records->IsShown()) {
        records->Hide();
        return true;
    }
    if (!IsShowPopup()) {
        return false;
    }
    // A popup playing its hiding animation still keeps the back key from the quit logic,
    // but it is closed already.
    if (!infoPopup->TakesInput()) {
        return true;
    }
    AnalyticsManager::SendEvent(AnalyticsEvents::NF_B_SYS_BACK);
    infoPopup->Hide();
    return true;
}

} // namespace Numora::UIControllers::MainMenu
