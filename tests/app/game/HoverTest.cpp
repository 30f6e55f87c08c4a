// SPDX-License-Identifier: GPL-3.0-or-later
// Every button shows that the pointer is over it: played through the driver, each
// button of the menu, the information popup and a Quiz task is drawn differently with the
// mouse on it than with the mouse away, white buttons and coloured ones alike.
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "tests/app/game/InProcessGame.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCollector.h"
#include "game/data/Constants.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class HoverTest : public ::testing::Test, protected Numora::Testing::InProcessGame {
protected:
    HoverTest()
    {
        Numora::App::AppOptions options;
        options.seed = 2;
        options.lang = "en";
        Start("hover", options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
    }
    void MoveMouse(Engine::Vector2 _point)
    {
        host->Runtime().GetInput().SetMousePosition(_point);
        // Past the buttons' colour fades.
        Request({{"cmd", "advance"}, {"seconds", 0.3}});
    }
    std::vector<Engine::DrawItem> ItemsOf(const Engine::Graphic& _graphic)
    {
        std::vector<Engine::DrawItem> items;
        const auto& application = host->Runtime().GetApplication();
        for (const auto& entry : Engine::CollectUi(host->Runtime().Scenes(), application.ScreenSize())) {
            if (entry.graphic == &_graphic) {
                entry.graphic->AppendDrawItems(entry.screenRect, entry.canvasScale, entry.worldScale, entry.alpha, items);
            }
        }
        return items;
    }

    // Hovers each button on screen in turn; returns how many it hovered.
    int CheckButtons(const std::string& _screen)
    {
        SCOPED_TRACE(_screen);
        const auto& application = host->Runtime().GetApplication();
        std::vector<const Engine::Graphic*> buttons;
        for (const auto& entry : Engine::CollectUi(host->Runtime().Scenes(), application.ScreenSize())) {
            const auto* selectable = entry.graphic->Object().GetComponent<Engine::Selectable>();
            if (selectable != nullptr && entry.screenRect.width >= application.ScreenSize().x) {
                buttons.clear(); // a popup's shade: what is under it is out of reach
            } else if (selectable != nullptr && selectable->IsEffectivelyInteractable() && entry.alpha > 0.99f) {
                buttons.push_back(entry.graphic);
            }
        }
        for (const Engine::Graphic* button : buttons) {
            const auto& object = button->Object();
            MoveMouse({-10.0f, -10.0f});
            const auto away = ItemsOf(*button);
            const Engine::Canvas* canvas = Engine::Canvas::Of(object);
            MoveMouse(canvas->CanvasToScreen(object.GetComponent<Engine::RectTransform>()->WorldRect().Center()));
            EXPECT_NE(ItemsOf(*button), away) << object.Path() << " looks the same under the pointer";
        }
        MoveMouse({-10.0f, -10.0f});
        return static_cast<int>(buttons.size());
    }

};

TEST_F(HoverTest, EveryButtonShowsThePointerOverIt)
{
    EXPECT_GE(CheckButtons("menu"), 6);
    Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnInfoPressed"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    // Close and Share, and a button for each address the build has.
    int links = 0;
    for (const auto address : {Numora::Data::Constants::LINK_PRIVACY, Numora::Data::Constants::LINK_TERMS,
                               Numora::Data::Constants::APP_STORE_LINK, Numora::Data::Constants::APP_STORE_GAMES_LINK,
                               Numora::Data::Constants::DEVELOPER_EMAIL}) {
        links += address.empty() ? 0 : 1;
    }
    EXPECT_GE(CheckButtons("information popup"), 2 + links);
    Request({{"cmd", "tap"}, {"handler", "InfoPopup.OnClosePressed"}});
    Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnQuizPressed"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    EXPECT_GE(CheckButtons("quiz"), 5);
}

} // namespace
