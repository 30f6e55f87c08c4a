// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/records/RecordsBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/Widgets.h"
#include "game/ui/records/RecordsUIC.h"

#include <string>

namespace Numora::UIControllers::Records {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using UIElements::Widgets;

namespace {

constexpr Engine::Vector2 TOP{0.5f, 1.0f};
constexpr Engine::Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr float CARD_WIDTH = 1000.0f;
constexpr float PAD = 40.0f;
constexpr float TITLE_HEIGHT = 90.0f;
constexpr float BEST_ROW = 74.0f;
constexpr float GAME_ROW = 60.0f;
constexpr float BESTS_TOP = 190.0f;
constexpr float BESTS_HEIGHT = TITLE_HEIGHT + BEST_ROW * RecordsUIC::BESTS + 20.0f;
constexpr float GAMES_TOP = BESTS_TOP + BESTS_HEIGHT + 24.0f;
constexpr float GAMES_HEIGHT = TITLE_HEIGHT + GAME_ROW * RecordsUIC::RECENT_GAMES + 20.0f;
constexpr float SHARED_TOP = GAMES_TOP + GAMES_HEIGHT + 24.0f;
constexpr float SHARED_HEIGHT = 1890.0f - SHARED_TOP;

SceneObject& Card(SceneObject& _parent, const char* _name, float _top, float _height, const char* _titleKey)
{
    SceneObject& card = Widgets::Box(_parent, _name, TOP, {0.0f, -_top}, {CARD_WIDTH, _height}, TOP);
    Widgets::Shape(card, ColoredType::BUTTON, 40.0f).SetRaycastTarget(false);
    SceneObject& title = Widgets::Box(card, "Title", TOP_LEFT, {PAD, -20.0f}, {CARD_WIDTH - 2.0f * PAD, 60.0f}, TOP_LEFT);
    Widgets::Caption(title, _titleKey, 44.0f, Widgets::Weight::BOLD, Widgets::Ink::THEMED, TextAnchor::MiddleLeft);
    return card;
}

Engine::Text& Line(SceneObject& _card, const std::string& _name, float _x, float _top, float _width, float _height,
                   float _size, Widgets::Weight _weight, TextAnchor _alignment)
{
    SceneObject& object = Widgets::Box(_card, _name, TOP_LEFT, {_x, -_top}, {_width, _height}, TOP_LEFT);
    Engine::Text& text = Widgets::Label(object, "", _size, _weight, Widgets::Ink::THEMED, _alignment);
    text.SetMinFontSize(Widgets::ADDED_SCREEN_TEXT_SIZE);
    return text;
}

} // namespace

RecordsUIC& RecordsBuilder::Build(SceneObject& _area)
{
    SceneObject& screen = Widgets::Fill(_area, "recordsScreen");
    auto& records = screen.AddComponent<RecordsUIC>();
    // Opaque and a raycast target: the menu below neither shows nor takes presses.
    Widgets::Shape(Widgets::Fill(screen, "Background"), ColoredType::BACKGROUND, 0.0f);
    Widgets::BackButton(screen, Widgets::ADDED_SCREEN_TEXT_SIZE).OnClick().Bind("RecordsUIC.OnBackPressed", [&records] { records.OnBackPressed(); });
    SceneObject& title = Widgets::Box(screen, "Title", TOP, {0.0f, -60.0f}, {560.0f, 120.0f}, TOP);
    Widgets::Caption(title, ResLocaleKeys::Records_Title, 72.0f, Widgets::Weight::BOLD);

    RecordsUIC::Parts parts;
    SceneObject& bests = Card(screen, "Bests", BESTS_TOP, BESTS_HEIGHT, ResLocaleKeys::Records_Bests);
    static constexpr const char* MODES[] = {ResLocaleKeys::Mode_Quiz, ResLocaleKeys::Mode_Practice,
                                            ResLocaleKeys::Stats_PracticeAnti, ResLocaleKeys::Mode_Marathon};
    for (int i = 0; i < RecordsUIC::BESTS; ++i) {
        const float top = TITLE_HEIGHT + BEST_ROW * static_cast<float>(i);
        SceneObject& label = Widgets::Box(bests, "mode_" + std::to_string(i), TOP_LEFT, {PAD, -top},
                                          {560.0f, BEST_ROW}, TOP_LEFT);
        Widgets::Caption(label, MODES[i], 44.0f, Widgets::Weight::REGULAR, Widgets::Ink::THEMED, TextAnchor::MiddleLeft);
        parts.bests[static_cast<std::size_t>(i)] = &Line(bests, "best_" + std::to_string(i), CARD_WIDTH - PAD - 340.0f,
                                                         top, 340.0f, BEST_ROW, 52.0f, Widgets::Weight::BOLD, TextAnchor::MiddleRight);
    }

    SceneObject& games = Card(screen, "Games", GAMES_TOP, GAMES_HEIGHT, ResLocaleKeys::Records_Recent);
    for (int i = 0; i < RecordsUIC::RECENT_GAMES; ++i) {
        parts.games[static_cast<std::size_t>(i)] =
            &Line(games, "game_" + std::to_string(i), PAD, TITLE_HEIGHT + GAME_ROW * static_cast<float>(i),
                  CARD_WIDTH - 2.0f * PAD, GAME_ROW, Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::REGULAR, TextAnchor::MiddleLeft);
    }
    SceneObject& noGames = Widgets::Box(games, "noGames", TOP_LEFT, {PAD, -TITLE_HEIGHT},
                                        {CARD_WIDTH - 2.0f * PAD, GAME_ROW * 2.0f}, TOP_LEFT);
    parts.noGames = &Widgets::Caption(noGames, ResLocaleKeys::Records_NoGames, Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::REGULAR, Widgets::Ink::THEMED, TextAnchor::MiddleLeft);
    parts.noGames->SetWrapping(true);
    Widgets::Mute(noGames);

    SceneObject& shared = Card(screen, "Shared", SHARED_TOP, SHARED_HEIGHT, ResLocaleKeys::Records_Shared);
    // Above the button, which shows only while the boards can be opened.
    SceneObject& state = Widgets::Box(shared, "stateText", TOP_LEFT, {PAD, -TITLE_HEIGHT},
                                      {CARD_WIDTH - 2.0f * PAD, SHARED_HEIGHT - TITLE_HEIGHT - 170.0f}, TOP_LEFT);
    parts.sharedState = &Widgets::Label(state, "", Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::REGULAR, Widgets::Ink::THEMED, TextAnchor::UpperLeft);
    parts.sharedState->SetWrapping(true);
    SceneObject& button = Widgets::Box(shared, "SharedBtn", {1.0f, 0.0f}, {-PAD, 30.0f}, {320.0f, 120.0f});
    Widgets::FilledButton(button, ColoredType::TASK_INDICATOR, 60.0f)
        .OnClick()
        .Bind("RecordsUIC.OnSharedPressed", [&records] { records.OnSharedPressed(); });
    SceneObject& caption = Widgets::Fill(button, "Text");
    Widgets::Caption(caption, ResLocaleKeys::Records_SharedOpen, 44.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN).SetColor(Widgets::AccentInk());
    parts.sharedButton = &button;

    records.SetParts(parts);
    screen.SetActive(false);
    return records;
}

} // namespace Numora::UIControllers::Records
