// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/StartupScene.h"

#include "framework/localization/Localization.h"
#include "framework/stores/FilesManager.h"
#include "framework/stores/Preferences.h"
#include "framework/stores/SecurePreferences.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/managers/ScenesLoader.h"
#include "game/screens/NumoraDirector.h"

namespace Numora {

namespace {
// Creates the start-up object tree: a root carrying NumoraDirector and, through AddManager, a
// child object for each shared manager. Build only attaches the components; loading the player
// record or activating the game services takes separate calls to those managers.
template <class Manager>
void AddManager(Engine::SceneObject& _director, const char* _name)
{
    _director.CreateChild(_name).AddComponent<Manager>();
}
} // namespace

void StartupScene::Build(Engine::Scene& _scene)
{
    Engine::SceneObject& director = _scene.CreateRoot("NumoraDirector");
    director.AddComponent<NumoraDirector>();
    AddManager<Groundwork::Managers::FilesManager>(director, "FilesManager");
    AddManager<Groundwork::Managers::Preferences>(director, "Preferences");
    // GameInfo::LoadInfo throws when SecurePreferences has no instance, so a start without this
    // manager cannot load the player record.
    AddManager<Groundwork::Managers::SecurePreferences>(director, "SecurePreferences");
    AddManager<Groundwork::Managers::Localization>(director, "Localization");
    AddManager<Managers::GameInfo>(director, "GameInfo");
    AddManager<Managers::AnalyticsManager>(director, "AnalyticsManager");
    // Its sign-in steps use both GameInfo and AnalyticsManager, which are therefore added before
    // it.
    AddManager<Managers::PlayGamesManager>(director, "PlayGamesManager");
    AddManager<Managers::ScenesLoader>(director, "ScenesLoader");
    AddManager<Managers::AdsManager>(director, "AdsManager");
}

} // namespace Numora
