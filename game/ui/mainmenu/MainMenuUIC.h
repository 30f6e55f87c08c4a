// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/data/GameMode.h"
#include "game/screens/UIController.h"

namespace Numora::UIControllers::MainMenu {

class InfoPopup;
}
namespace Numora::UIControllers::Records {
class RecordsUIC;
}
namespace Numora::UIControllers::Progress {
class ProgressUIC;
}

namespace Numora::UIControllers::MainMenu {

// The main menu: the three modes, the leaderboards, the theme toggle and the information
// popup. It reports each press, then hands the choice to the game screen through its
// observer lists.
class MainMenuUIC final : public UIController {
public:
    static constexpr const char* LOG_KEY = "MainMenuUIC";
    using RouteEvent = Groundwork::TypedEvent<Data::GameMode>;

    void SetInfoPopup(InfoPopup& _infoPopup) { infoPopup.Set(&_infoPopup); }
    void SetProgress(Progress::ProgressUIC& _progress) { progress.Set(&_progress); }
    void SetRecords(Records::RecordsUIC& _records) { records.Set(&_records); }
    RouteEvent& GetRouteEvent() { return routeEvent; }
    Groundwork::SimpleEvent& ColorsChangeEvent() { return colorsChangeEvent; }

    bool IsShowPopup() const;
    Data::GameMode GameMode() const { return gameMode; }

    void OnQuizPressed();
    void OnPracticePressed();
    void OnTrainingPressed();
    void OnMarathonPressed();
    void OnLeaderboardsPressed();
    void OnColorPressed();
    void OnInfoPressed();
    void OnProgressPressed();
    // The progress screen's advice: Practice, already set to it.
    void OnPractiseAdvice();
    // Training on what its focus holds (a set chosen on the fact map or for a class), not a
    // menu press: the mode's own events only.
    void OnTrainFocus();
    // The back key in the menu: closes the information popup or the progress screen when
    // one is open; true while the popup is shown, its hiding animation included.
    bool OnBackPressed();

private:
    void Route(Data::GameMode _gameMode, const char* _eventName);

    Engine::SceneRef<InfoPopup> infoPopup{*this, "its info popup"};
    Engine::SceneRef<Progress::ProgressUIC> progress{*this, "its progress screen"};
    Engine::SceneRef<Records::RecordsUIC> records{*this, "its records screen"};
    RouteEvent routeEvent;
    Groundwork::SimpleEvent colorsChangeEvent;
    Data::GameMode gameMode = Data::GameMode::QUIZ;
};

} // namespace Numora::UIControllers::MainMenu
