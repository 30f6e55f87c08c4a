// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/ProgressBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/data/Constants.h"
#include "game/ui/progress/CardPages.h"
#include "game/ui/progress/ChartGraphic.h"
#include "game/ui/progress/FactMapBuilder.h"
#include "game/ui/progress/FactMapUIE.h"
#include "game/ui/progress/ProgressUIC.h"
#include "game/ui/Widgets.h"

#include <string>

namespace Numora::UIControllers::Progress {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using UIElements::Progress::CardPages;
using UIElements::Progress::ChartGraphic;
using UIElements::Widgets;

namespace {

constexpr Engine::Vector2 TOP{0.5f, 1.0f};
constexpr Engine::Vector2 TOP_LEFT{0.0f, 1.0f};
// Every text of the screen reads 12 pixels or more in the small window.
constexpr float TEXT = Widgets::ADDED_SCREEN_TEXT_SIZE;
constexpr float CARD_TITLE = 48.0f;
constexpr float CARD_WIDTH = 1000.0f;
constexpr float CARD_CORNER = 40.0f;
constexpr float PAD = 36.0f;
// The pages of cards: under the title and the notice, over the page buttons.
constexpr float PAGES_TOP = 300.0f;
constexpr float PAGE_BUTTONS_HEIGHT = 120.0f;
constexpr float PAGE_BUTTONS_BOTTOM = 40.0f;
constexpr float PAGES_HEIGHT = 1920.0f - PAGES_TOP - PAGE_BUTTONS_BOTTOM - PAGE_BUTTONS_HEIGHT - 24.0f;
// A table: the period's title, the column heads, a row per operation and level.
constexpr float LABEL_WIDTH = 310.0f;
constexpr float CELL_WIDTH = (CARD_WIDTH - 2.0f * PAD - LABEL_WIDTH) / 3.0f;
constexpr float ROW_HEIGHT = 64.0f;
constexpr float HEADS_TOP = 96.0f;
constexpr float ROWS_TOP = 160.0f;
constexpr float TABLE_HEIGHT = ROWS_TOP + ROW_HEIGHT * ProgressUIC::KINDS + 24.0f;
// A chart card's title, and its legend in up to two lines.
constexpr float LEGEND_TOP = 86.0f;
constexpr float LEGEND_HEIGHT = 104.0f;
constexpr float CHART_TOP = LEGEND_TOP + LEGEND_HEIGHT + 10.0f;
constexpr float DAILY_HEIGHT = 410.0f;
constexpr float MEDIAN_HEIGHT = 492.0f;
constexpr float PRACTISE_HEIGHT = 430.0f;
constexpr float CHART_WIDTH = CARD_WIDTH - 2.0f * PAD - 60.0f;

SceneObject& Card(CardPages& _pages, const char* _name, float _height)
{
    SceneObject& card = _pages.AddCard(_name, _height);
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

// A card's title and its muted legend, which wraps to a second line where it must.
void ChartHead(SceneObject& _card, const char* _title, const char* _legend)
{
    CaptionAt(_card, "Title", _title, PAD, 22.0f, CARD_WIDTH - 2.0f * PAD, 60.0f, CARD_TITLE, Widgets::Weight::BOLD,
              TextAnchor::MiddleLeft);
    Engine::Text& legend = CaptionAt(_card, "Legend", _legend, PAD, LEGEND_TOP, CARD_WIDTH - 2.0f * PAD, LEGEND_HEIGHT,
                                     TEXT, Widgets::Weight::REGULAR, TextAnchor::MiddleLeft);
    legend.SetWrapping(true);
    Widgets::Mute(legend.Object());
}

// One period's table: answers, accuracy and median per operation and level. _first is
// the row's first cell of the period (0 for the week, 3 for all time).
void BuildTable(CardPages& _pages, const char* _name, const char* _title, std::size_t _first, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_pages, _name, TABLE_HEIGHT);
    CaptionAt(card, "Title", _title, PAD, 24.0f, CARD_WIDTH - 2.0f * PAD, 60.0f, CARD_TITLE, Widgets::Weight::BOLD,
              TextAnchor::MiddleLeft);
    // One head over each column, shrunk to its column if it must be (never under the
    // screen's smallest size): the Russian heads do not run into each other.
    static constexpr const char* HEADS[] = {ResLocaleKeys::Progress_ColAnswers, ResLocaleKeys::Progress_ColRight,
                                            ResLocaleKeys::Progress_ColMedian};
    for (int c = 0; c < 3; ++c) {
        Engine::Text& head = CaptionAt(card, "Head_" + std::to_string(c), HEADS[c],
                                       PAD + LABEL_WIDTH + CELL_WIDTH * static_cast<float>(c), HEADS_TOP,
                                       CELL_WIDTH, 56.0f, TEXT, Widgets::Weight::REGULAR, TextAnchor::MiddleCenter);
        head.SetMinFontSize(TEXT);
        Widgets::Mute(head.Object());
    }
    static constexpr const char* NAMES[] = {"weekAnswers", "weekAccuracy", "weekMedian",
                                            "allAnswers",  "allAccuracy",  "allMedian"};
    int index = 0;
    for (Data::Operation operation : Data::Constants::Operations) {
        for (Data::ExpressionTier tier : Data::Constants::Tiers) {
            const float top = ROWS_TOP + ROW_HEIGHT * static_cast<float>(index);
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
            cells.labels[_first == 0 ? 0 : 1] = &TextAt(row, "label", 12.0f, 0.0f, LABEL_WIDTH - 16.0f, ROW_HEIGHT, TEXT,
                                                        Widgets::Weight::BOLD, TextAnchor::MiddleLeft);
            for (std::size_t c = 0; c < 3; ++c) {
                cells.cells[_first + c] = &TextAt(row, NAMES[_first + c], LABEL_WIDTH + CELL_WIDTH * static_cast<float>(c),
                                                  0.0f, CELL_WIDTH, ROW_HEIGHT, TEXT, Widgets::Weight::REGULAR,
                                                  TextAnchor::MiddleCenter);
            }
            ++index;
        }
    }
}

void BuildDaily(CardPages& _pages, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_pages, "Daily", DAILY_HEIGHT);
    ChartHead(card, ResLocaleKeys::Progress_Daily, ResLocaleKeys::Progress_DailyLegend);
    // The answers scale's top left of the chart, the accuracy scale's right of it, both
    // inside the card.
    constexpr float SCALE_WIDTH = 110.0f;
    _parts.dailyMax = &TextAt(card, "maxText", PAD, CHART_TOP, SCALE_WIDTH, 56.0f, TEXT, Widgets::Weight::REGULAR,
                              TextAnchor::UpperRight);
    TextAt(card, "fullText", CARD_WIDTH - PAD - SCALE_WIDTH, CHART_TOP, SCALE_WIDTH, 56.0f, TEXT, Widgets::Weight::REGULAR,
           TextAnchor::UpperRight)
        .SetContent("100%");
    const float left = PAD + SCALE_WIDTH + 10.0f;
    const float chartWidth = CARD_WIDTH - PAD - SCALE_WIDTH - 10.0f - left;
    SceneObject& chart = Widgets::Box(card, "dailyChart", TOP_LEFT, {left, -(CHART_TOP + 8.0f)}, {chartWidth, 170.0f}, TOP_LEFT);
    chart.AddComponent<ChartGraphic>().SetBarRole(ColoredType::ANSWER_BLUE);
    _parts.dailyChart = &chart;
}

void BuildMedian(CardPages& _pages, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_pages, "Median", MEDIAN_HEIGHT);
    ChartHead(card, ResLocaleKeys::Progress_Median, ResLocaleKeys::Progress_MedianLegend);
    const float left = PAD + 60.0f;
    SceneObject& chart = Widgets::Box(card, "medianChart", TOP_LEFT, {left, -CHART_TOP}, {CHART_WIDTH - 20.0f, 100.0f}, TOP_LEFT);
    chart.AddComponent<ChartGraphic>().SetBarRole(ColoredType::ANSWER_BLUE);
    _parts.medianChart = &chart;
    // Under its bar each value, every other one a line lower: a value takes two bars' width.
    const float slot = (CHART_WIDTH - 20.0f) / static_cast<float>(ProgressUIC::KINDS);
    const float valuesTop = CHART_TOP + 108.0f;
    for (int i = 0; i < ProgressUIC::KINDS; ++i) {
        _parts.medianValues[static_cast<std::size_t>(i)] =
            &TextAt(card, "median_" + std::to_string(i), left + slot * (static_cast<float>(i) - 0.5f),
                    valuesTop + (i % 2 == 1 ? 50.0f : 0.0f), slot * 2.0f, 50.0f, TEXT, Widgets::Weight::REGULAR,
                    TextAnchor::MiddleCenter);
    }
    int group = 0;
    for (Data::Operation operation : Data::Constants::Operations) {
        static constexpr const char* SIGNS[] = {"+", "\u2212", "\u00D7", "\u00F7"};
        TextAt(card, "sign_" + std::string(Data::OperationName(operation)), left + slot * 3.0f * static_cast<float>(group),
               valuesTop + 104.0f, slot * 3.0f, 60.0f, 52.0f, Widgets::Weight::BOLD, TextAnchor::MiddleCenter)
            .SetContent(SIGNS[group]);
        ++group;
    }
}

void BuildPractise(CardPages& _pages, ProgressUIC& _progress, ProgressUIC::Parts& _parts)
{
    SceneObject& card = Card(_pages, "Practise", PRACTISE_HEIGHT);
    CaptionAt(card, "Title", ResLocaleKeys::Progress_Practise, PAD, 22.0f, CARD_WIDTH - 2.0f * PAD, 60.0f, CARD_TITLE,
              Widgets::Weight::BOLD, TextAnchor::MiddleLeft);
    // The advice over the whole card in up to three lines, the button under it.
    Engine::Text& advice = TextAt(card, "adviceText", PAD, 90.0f, CARD_WIDTH - 2.0f * PAD, 160.0f, TEXT,
                                  Widgets::Weight::REGULAR, TextAnchor::MiddleLeft);
    advice.SetWrapping(true);
    _parts.advice = &advice;
    // Wide enough for "Тренировка" clear of the pill's ends.
    SceneObject& button = Widgets::Box(card, "PractiseBtn", {1.0f, 0.0f}, {-PAD, 30.0f}, {400.0f, 120.0f}, {1.0f, 0.0f});
    Widgets::FilledButton(button, ColoredType::TASK_INDICATOR, 60.0f)
        .OnClick()
        .Bind("ProgressUIC.OnPractisePressed", [&_progress] { _progress.OnPractisePressed(); });
    SceneObject& caption = Widgets::Fill(button, "Text");
    Widgets::Caption(caption, ResLocaleKeys::Mode_Practice, 44.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN).SetColor(Widgets::AccentInk());
    _parts.practiseButton = &button;
}

// The buttons that turn the pages, and the page counter between them.
void BuildPageButtons(SceneObject& _content, CardPages& _pages, ProgressUIC& _progress)
{
    auto button = [&](const char* _name, float _anchorX, float _x, const char* _arrow) -> SceneObject& {
        SceneObject& object = Widgets::Box(_content, _name, {_anchorX, 0.0f}, {_x, PAGE_BUTTONS_BOTTOM},
                                           {260.0f, PAGE_BUTTONS_HEIGHT}, {_anchorX, 0.0f});
        Widgets::ThemedButton(object, PAGE_BUTTONS_HEIGHT * 0.5f);
        Widgets::Label(Widgets::Box(object, "Arrow", {0.5f, 0.5f}, {0.0f, 4.0f}, {120.0f, 96.0f}), _arrow, 72.0f,
                       Widgets::Weight::BOLD);
        return object;
    };
    SceneObject& previous = button("PreviousPageBtn", 0.0f, 40.0f + PAD, "\u2039");
    previous.GetComponent<Engine::Button>()->OnClick().Bind("ProgressUIC.OnPreviousPagePressed",
                                                           [&_progress] { _progress.OnPreviousPagePressed(); });
    SceneObject& next = button("NextPageBtn", 1.0f, -40.0f - PAD, "\u203A");
    next.GetComponent<Engine::Button>()->OnClick().Bind("ProgressUIC.OnNextPagePressed",
                                                       [&_progress] { _progress.OnNextPagePressed(); });
    SceneObject& counter = Widgets::Box(_content, "pageText", {0.5f, 0.0f}, {0.0f, PAGE_BUTTONS_BOTTOM},
                                        {360.0f, PAGE_BUTTONS_HEIGHT}, {0.5f, 0.0f});
    _pages.SetControls(previous, next, Widgets::Label(counter, "", TEXT, Widgets::Weight::BOLD));
}

} // namespace

ProgressUIC& ProgressBuilder::Build(SceneObject& _area)
{
    SceneObject& screen = Widgets::Fill(_area, "progressScreen");
    auto& progress = screen.AddComponent<ProgressUIC>();
    // Opaque and a raycast target: the menu below neither shows nor takes presses.
    Widgets::Shape(Widgets::Fill(screen, "Background"), ColoredType::BACKGROUND, 0.0f);

    Widgets::BackButton(screen, TEXT).OnClick().Bind("ProgressUIC.OnBackPressed", [&progress] { progress.OnBackPressed(); });
    SceneObject& title = Widgets::Box(screen, "Title", TOP, {0.0f, -60.0f}, {560.0f, 120.0f}, TOP);
    Widgets::Caption(title, ResLocaleKeys::Progress_Title, 72.0f, Widgets::Weight::BOLD);

    ProgressUIC::Parts parts;
    parts.notice = &TextAt(screen, "noticeText", 40.0f, 182.0f, 1000.0f, 110.0f, TEXT, Widgets::Weight::REGULAR, TextAnchor::MiddleCenter);
    parts.notice->SetWrapping(true);

    SceneObject& content = Widgets::Fill(screen, "Content");
    // The cards top to bottom; each goes on the page it fits, and a new card is one more
    // line here.
    SceneObject& pagesObject = Widgets::Box(content, "Pages", TOP, {0.0f, -PAGES_TOP}, {CARD_WIDTH, PAGES_HEIGHT}, TOP);
    auto& pages = pagesObject.AddComponent<CardPages>();
    pages.SetSize(CARD_WIDTH, PAGES_HEIGHT);
    BuildTable(pages, "Week", ResLocaleKeys::Progress_Week, 0, parts);
    BuildPractise(pages, progress, parts);
    BuildTable(pages, "AllTime", ResLocaleKeys::Progress_AllTime, 3, parts);
    BuildDaily(pages, parts);
    BuildMedian(pages, parts);
    BuildPageButtons(content, pages, progress);
    parts.content = &content;
    parts.pages = &pages;

    SceneObject& empty = Widgets::Box(screen, "EmptyState", {0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 600.0f});
    SceneObject& icon = Widgets::Box(empty, "Icon", TOP, {0.0f, 0.0f}, {600.0f, 240.0f}, TOP);
    Widgets::Label(icon, "\u2583\u2585\u2587", 150.0f, Widgets::Weight::BOLD);
    Widgets::Mute(icon, 0.35f);
    SceneObject& emptyText = Widgets::Box(empty, "emptyText", {0.5f, 0.0f}, {0.0f, 0.0f}, {900.0f, 340.0f}, {0.5f, 0.0f});
    Widgets::Caption(emptyText, ResLocaleKeys::Progress_Empty, 52.0f, Widgets::Weight::REGULAR).SetWrapping(true);
    parts.emptyState = &empty;

    progress.SetParts(parts);
    // Across from the back button; the map lies over the whole screen.
    SceneObject& mapButton = Widgets::Box(screen, "FactMapBtn", {1.0f, 1.0f}, {-48.0f, -56.0f}, {290.0f, 104.0f});
    Widgets::ThemedButton(mapButton, 52.0f).OnClick().Bind("ProgressUIC.OnFactMapPressed",
                                                           [&progress] { progress.OnFactMapPressed(); });
    Widgets::Caption(Widgets::Fill(mapButton, "Text"), ResLocaleKeys::FactMap_Open, Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::BOLD);
    FactMapUIE& factMap = FactMapBuilder::Build(screen, [&progress] { progress.OnBackPressed(); });
    factMap.GetTrainEvent().Bind("ProgressUIC.OnTrainGroup",
                                 [&progress](const Learning::FactSet& _group) { progress.OnTrainGroup(_group); });
    progress.SetFactMap(factMap);
    screen.SetActive(false);
    return progress;
}

} // namespace Numora::UIControllers::Progress
