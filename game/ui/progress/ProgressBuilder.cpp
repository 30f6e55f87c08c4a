// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/ProgressBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/data/Constants.h"
#include "game/ui/progress/ChartGraphic.h"
#include "game/ui/progress/FactMapBuilder.h"
#include "game/ui/progress/ProgressUIC.h"
#include "game/ui/Widgets.h"

#include <string>

namespace Numora::UIControllers::Progress {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using UIElements::Progress::ChartGraphic;
using UIElements::Widgets;

namespace {

constexpr Engine::Vector2 TOP{0.5f, 1.0f};
constexpr Engine::Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr float CARD_WIDTH = 1000.0f;
constexpr float CARD_CORNER = 40.0f;
constexpr float PAD = 36.0f;
constexpr float LABEL_WIDTH = 236.0f;
// Between the week's columns and all time's, so that their heads never run together.
constexpr float GROUP_GAP = 24.0f;
constexpr float CELL_WIDTH = (CARD_WIDTH - 2.0f * PAD - LABEL_WIDTH - GROUP_GAP) / 6.0f;
constexpr float ROW_HEIGHT = 42.0f;
constexpr float TABLE_TOP = 250.0f;
constexpr float TABLE_HEIGHT = 150.0f + ROW_HEIGHT * ProgressUIC::KINDS;
constexpr float DAILY_TOP = TABLE_TOP + TABLE_HEIGHT + 20.0f;
constexpr float DAILY_HEIGHT = 320.0f;
constexpr float MEDIAN_TOP = DAILY_TOP + DAILY_HEIGHT + 20.0f;
constexpr float MEDIAN_HEIGHT = 300.0f;
constexpr float PRACTISE_TOP = MEDIAN_TOP + MEDIAN_HEIGHT + 20.0f;
constexpr float PRACTISE_HEIGHT = 1900.0f - PRACTISE_TOP;
constexpr float CHART_WIDTH = CARD_WIDTH - 2.0f * PAD - 60.0f;

SceneObject& Card(SceneObject& _parent, const char* _name, float _top, float _height)
{
    SceneObject& card = Widgets::Box(_parent, _name, TOP, {0.0f, -_top}, {CARD_WIDTH, _height}, TOP);
    Widgets::Shape(card, ColoredType::BUTTON, CARD_CORNER).SetRaycastTarget(false);
    return card;
}

Engine::Text& TextAt(SceneObject& _parent, const std::string& _name, float _x, float _top, float _width, float _height,
                     float _size, Widgets::Weight _weight, TextAnchor _alignment = TextAnchor::MiddleCenter)
{
    SceneObject& object = Widgets::Box(_parent, _name, TOP_LEFT, {_x, -_top}, {_width, _height}, TOP_LEFT);
    return Widgets::Label(object, "", _size, _weight, Widgets::Ink::THEMED, _alignment);
}

Engine::Text& CaptionAt(SceneObject& _parent, const std::string& _name, const char* _key, float _x, float _top,
                        float _width, float _height, float _size, Widgets::Weight _weight, TextAnchor _alignment)
{
    SceneObject& object = Widgets::Box(_parent, _name, TOP_LEFT, {_x, -_top}, {_width, _height}, TOP_LEFT);
    return Widgets::Caption(object, _key, _size, _weight, Widgets::Ink::THEMED, _alignment);
}

void BuildTable(SceneObject& _content, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_content, "Table", TABLE_TOP, TABLE_HEIGHT);
    const float groupWidth = CELL_WIDTH * 3.0f;
    const float weekX = PAD + LABEL_WIDTH;
    const float allX = weekX + groupWidth + GROUP_GAP;
    CaptionAt(card, "WeekTitle", ResLocaleKeys::Progress_Week, weekX, 24.0f, groupWidth, 46.0f, 34.0f, Widgets::Weight::BOLD,
              TextAnchor::MiddleCenter);
    CaptionAt(card, "AllTitle", ResLocaleKeys::Progress_AllTime, allX, 24.0f, groupWidth, 46.0f, 34.0f, Widgets::Weight::BOLD,
              TextAnchor::MiddleCenter);
    // One head over each column, shrunk to its column if it must be: the Russian heads do
    // not run into each other.
    static constexpr const char* HEADS[] = {ResLocaleKeys::Progress_ColAnswers, ResLocaleKeys::Progress_ColRight,
                                            ResLocaleKeys::Progress_ColMedian};
    for (const auto& [name, x] : {std::pair{"WeekColumns", weekX}, std::pair{"AllColumns", allX}}) {
        for (int c = 0; c < 3; ++c) {
            Engine::Text& head = CaptionAt(card, std::string(name) + "_" + std::to_string(c), HEADS[c],
                                           x + CELL_WIDTH * static_cast<float>(c) + 9.0f, 72.0f, CELL_WIDTH - 18.0f, 40.0f,
                                           26.0f, Widgets::Weight::REGULAR, TextAnchor::MiddleCenter);
            head.SetMinFontSize(20.0f);
            Widgets::Mute(head.Object());
        }
    }
    int index = 0;
    for (Data::Operation operation : Data::Constants::Operations) {
        for (Data::ExpressionTier tier : Data::Constants::Tiers) {
            const float top = 126.0f + ROW_HEIGHT * static_cast<float>(index);
            SceneObject& row = Widgets::Box(card, "Row_" + std::string(Data::OperationName(operation)) + "_" +
                                                      std::string(Data::TierName(tier)),
                                            TOP_LEFT, {PAD, -top}, {CARD_WIDTH - 2.0f * PAD, ROW_HEIGHT}, TOP_LEFT);
            if (index % 2 == 1) {
                // Every other row on a faint band, so a row reads across.
                SceneObject& band = Widgets::Fill(row, "Band");
                Widgets::Shape(band, ColoredType::FIELD, 10.0f).SetRaycastTarget(false);
                Widgets::Mute(band, 0.5f);
            }
            ProgressUIC::Row& cells = _parts.rows[static_cast<std::size_t>(index)];
            cells.label = &TextAt(row, "label", 12.0f, 0.0f, LABEL_WIDTH - 16.0f, ROW_HEIGHT, 30.0f, Widgets::Weight::BOLD,
                                  TextAnchor::MiddleLeft);
            cells.label->SetMinFontSize(26.0f); // "÷  Уровень 3" fits its column
            static constexpr const char* NAMES[] = {"weekAnswers", "weekAccuracy", "weekMedian",
                                                    "allAnswers",  "allAccuracy",  "allMedian"};
            for (int c = 0; c < 6; ++c) {
                cells.cells[static_cast<std::size_t>(c)] =
                    &TextAt(row, NAMES[c], LABEL_WIDTH + CELL_WIDTH * static_cast<float>(c) + (c >= 3 ? GROUP_GAP : 0.0f),
                            0.0f, CELL_WIDTH, ROW_HEIGHT,
                            30.0f, Widgets::Weight::REGULAR, TextAnchor::MiddleCenter);
            }
            ++index;
        }
    }
}

void BuildDaily(SceneObject& _content, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_content, "Daily", DAILY_TOP, DAILY_HEIGHT);
    CaptionAt(card, "Title", ResLocaleKeys::Progress_Daily, PAD, 22.0f, CARD_WIDTH - 2.0f * PAD, 48.0f, 36.0f, Widgets::Weight::BOLD,
              TextAnchor::MiddleLeft);
    Widgets::Mute(CaptionAt(card, "Legend", ResLocaleKeys::Progress_DailyLegend, PAD, 70.0f, CARD_WIDTH - 2.0f * PAD, 40.0f,
                            28.0f, Widgets::Weight::REGULAR, TextAnchor::MiddleLeft)
                      .Object());
    _parts.dailyMax = &TextAt(card, "maxText", PAD - 10.0f, 118.0f, 70.0f, 36.0f, 26.0f, Widgets::Weight::REGULAR, TextAnchor::UpperRight);
    // The accuracy scale's top, right of the chart and inside the card.
    constexpr float FULL_WIDTH = 80.0f;
    const float chartWidth = CARD_WIDTH - 2.0f * PAD - 60.0f - FULL_WIDTH - 10.0f;
    TextAt(card, "fullText", CARD_WIDTH - PAD - FULL_WIDTH, 118.0f, FULL_WIDTH, 36.0f, 26.0f, Widgets::Weight::REGULAR, TextAnchor::UpperRight)
        .SetContent("100%");
    SceneObject& chart =
        Widgets::Box(card, "dailyChart", TOP_LEFT, {PAD + 60.0f, -126.0f}, {chartWidth, 170.0f}, TOP_LEFT);
    chart.AddComponent<ChartGraphic>().SetBarRole(ColoredType::ANSWER_BLUE);
    _parts.dailyChart = &chart;
}

void BuildMedian(SceneObject& _content, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_content, "Median", MEDIAN_TOP, MEDIAN_HEIGHT);
    CaptionAt(card, "Title", ResLocaleKeys::Progress_Median, PAD, 22.0f, CARD_WIDTH - 2.0f * PAD, 48.0f, 36.0f, Widgets::Weight::BOLD,
              TextAnchor::MiddleLeft);
    Widgets::Mute(CaptionAt(card, "Legend", ResLocaleKeys::Progress_MedianLegend, PAD, 70.0f, CARD_WIDTH - 2.0f * PAD, 40.0f,
                            28.0f, Widgets::Weight::REGULAR, TextAnchor::MiddleLeft)
                      .Object());
    const float left = PAD + 60.0f;
    SceneObject& chart = Widgets::Box(card, "medianChart", TOP_LEFT, {left, -118.0f}, {CHART_WIDTH - 20.0f, 100.0f}, TOP_LEFT);
    chart.AddComponent<ChartGraphic>().SetBarRole(ColoredType::ANSWER_BLUE);
    _parts.medianChart = &chart;
    const float slot = (CHART_WIDTH - 20.0f) / static_cast<float>(ProgressUIC::KINDS);
    for (int i = 0; i < ProgressUIC::KINDS; ++i) {
        _parts.medianValues[static_cast<std::size_t>(i)] =
            &TextAt(card, "median_" + std::to_string(i), left + slot * static_cast<float>(i), 222.0f, slot, 30.0f, 24.0f,
                    Widgets::Weight::REGULAR, TextAnchor::MiddleCenter);
    }
    int group = 0;
    for (Data::Operation operation : Data::Constants::Operations) {
        static constexpr const char* SIGNS[] = {"+", "\u2212", "\u00D7", "\u00F7"};
        TextAt(card, "sign_" + std::string(Data::OperationName(operation)), left + slot * 3.0f * static_cast<float>(group),
               254.0f, slot * 3.0f, 40.0f, 34.0f, Widgets::Weight::BOLD, TextAnchor::MiddleCenter)
            .SetContent(SIGNS[group]);
        ++group;
    }
}

void BuildPractise(SceneObject& _content, ProgressUIC& _progress, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_content, "Practise", PRACTISE_TOP, PRACTISE_HEIGHT);
    CaptionAt(card, "Title", ResLocaleKeys::Progress_Practise, PAD, 22.0f, CARD_WIDTH - 2.0f * PAD, 52.0f, 40.0f, Widgets::Weight::BOLD,
              TextAnchor::MiddleLeft);
    Engine::Text& advice = TextAt(card, "adviceText", PAD, 80.0f, 500.0f, PRACTISE_HEIGHT - 110.0f, 32.0f, Widgets::Weight::REGULAR,
                                  TextAnchor::MiddleLeft);
    advice.SetWrapping(true);
    _parts.advice = &advice;
    // Wide enough for "Тренировка" clear of the pill's ends.
    SceneObject& button = Widgets::Box(card, "PractiseBtn", {1.0f, 0.0f}, {-PAD, 36.0f}, {400.0f, 120.0f});
    Widgets::FilledButton(button, ColoredType::TASK_INDICATOR, 60.0f)
        .OnClick()
        .Bind("ProgressUIC.OnPractisePressed", [&_progress] { _progress.OnPractisePressed(); });
    SceneObject& caption = Widgets::Fill(button, "Text");
    Widgets::Caption(caption, ResLocaleKeys::Mode_Practice, 44.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN).SetColor(Widgets::AccentInk());
    _parts.practiseButton = &button;
}

} // namespace

ProgressUIC& ProgressBuilder::Build(SceneObject& _area)
{
    SceneObject& screen = Widgets::Fill(_area, "progressScreen");
    auto& progress = screen.AddComponent<ProgressUIC>();
    // Opaque and a raycast target: the menu below neither shows nor takes presses.
    Widgets::Shape(Widgets::Fill(screen, "Background"), ColoredType::BACKGROUND, 0.0f);

    Widgets::BackButton(screen).OnClick().Bind("ProgressUIC.OnBackPressed", [&progress] { progress.OnBackPressed(); });
    SceneObject& title = Widgets::Box(screen, "Title", TOP, {0.0f, -60.0f}, {560.0f, 120.0f}, TOP);
    Widgets::Caption(title, ResLocaleKeys::Progress_Title, 72.0f, Widgets::Weight::BOLD);

    ProgressUIC::Parts parts;
    parts.notice = &TextAt(screen, "noticeText", 40.0f, 186.0f, 1000.0f, 56.0f, 30.0f, Widgets::Weight::REGULAR, TextAnchor::MiddleCenter);
    parts.notice->SetWrapping(true);

    SceneObject& content = Widgets::Fill(screen, "Content");
    BuildTable(content, parts);
    BuildDaily(content, parts);
    BuildMedian(content, parts);
    BuildPractise(content, progress, parts);
    parts.content = &content;

    SceneObject& empty = Widgets::Box(screen, "EmptyState", {0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 600.0f});
    SceneObject& icon = Widgets::Box(empty, "Icon", TOP, {0.0f, 0.0f}, {600.0f, 240.0f}, TOP);
    Widgets::Label(icon, "\u2583\u2585\u2587", 150.0f, Widgets::Weight::BOLD);
    Widgets::Mute(icon, 0.35f);
    SceneObject& emptyText = Widgets::Box(empty, "emptyText", {0.5f, 0.0f}, {0.0f, 0.0f}, {900.0f, 340.0f}, {0.5f, 0.0f});
    Widgets::Caption(emptyText, ResLocaleKeys::Progress_Empty, 52.0f, Widgets::Weight::REGULAR).SetWrapping(true);
    parts.emptyState = &empty;

    progress.SetParts(parts);
    // Across from the back button; the map lies over the whole screen.
    SceneObject& mapButton = Widgets::Box(screen, "FactMapBtn", {1.0f, 1.0f}, {-48.0f, -56.0f}, {240.0f, 104.0f});
    Widgets::ThemedButton(mapButton, 52.0f).OnClick().Bind("ProgressUIC.OnFactMapPressed",
                                                           [&progress] { progress.OnFactMapPressed(); });
    Widgets::Caption(Widgets::Fill(mapButton, "Text"), ResLocaleKeys::FactMap_Open, 40.0f, Widgets::Weight::BOLD);
    progress.SetFactMap(FactMapBuilder::Build(screen, [&progress] { progress.OnBackPressed(); }));
    screen.SetActive(false);
    return progress;
}

} // namespace Numora::UIControllers::Progress
