// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/ChartGraphic.h"

#include "game/colors/ColorsMeta.h"
#include "game/colors/Contrast.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using Engine::DrawItem;
using Engine::DrawShape;
using Numora::UIElements::Progress::ChartGraphic;

std::vector<DrawItem> Draw(const ChartGraphic& _chart)
{
    std::vector<DrawItem> items;
    _chart.AppendDrawItems({100.0f, 50.0f, 400.0f, 200.0f}, 1.0f, 1.0f, 1.0f, items);
    return items;
}

std::vector<DrawItem> Of(const std::vector<DrawItem>& _items, DrawShape _shape)
{
    std::vector<DrawItem> kept;
    for (const DrawItem& item : _items) {
        if (item.shape == _shape) {
            kept.push_back(item);
        }
    }
    return kept;
}

TEST(ChartGraphicTest, BarsAndBaseLineStandThreeToOneFromTheCardInBothThemes)
{
    using namespace Numora::Colors;
    // The measure itself, on the figures players reported: the plain blue on white.
    EXPECT_NEAR(ContrastRatio(Engine::Color::FromHex("#5A9BFF"), Engine::Color::FromHex("#FFFFFF")), 2.78f, 0.01f);

    std::ifstream file(std::string(NUMORA_TEST_ASSETS_DIR) + "/" + ColorsMeta::RESOURCE_NAME + ".json");
    std::stringstream text;
    text << file.rdbuf();
    const ColorsMeta meta = ColorsMeta::FromJson(text.str());
    ASSERT_EQ(meta.ColorsThemes().size(), 2u);
    for (const ColorsTheme& theme : meta.ColorsThemes()) {
        SCOPED_TRACE(ToString(theme.ColorTheme()));
        ChartGraphic chart;
        chart.SetBarRole(ColoredType::ANSWER_BLUE);
        chart.ApplyProfile(theme);
        chart.SetBars({1.0f, 0.5f});
        const Engine::Color card = theme.ColorOf(ColoredType::BUTTON);
        const auto rectangles = Of(Draw(chart), DrawShape::Rectangle);
        ASSERT_EQ(rectangles.size(), 3u);
        for (const DrawItem& item : rectangles) {
            const Engine::Color& c = item.color;
            const Engine::Color seen{c.r * c.a + card.r * (1.0f - c.a), c.g * c.a + card.g * (1.0f - c.a),
                                     c.b * c.a + card.b * (1.0f - c.a), 1.0f};
            EXPECT_GE(ContrastRatio(seen, card), ChartGraphic::INDICATOR_RATIO);
        }
        // Still the theme's blue, only as much stronger as it takes.
        EXPECT_LT(ContrastRatio(rectangles[1].color, card), ChartGraphic::INDICATOR_RATIO + 0.3f);
    }
}

TEST(ChartGraphicTest, BarsRiseFromTheBaseAndTheLineBreaksWhereADayHasNoValue)
{
    ChartGraphic chart;
    chart.SetBars({1.0f, 0.0f, 0.5f, 0.25f});
    chart.SetLine({1.0f, std::nullopt, 0.5f, 0.0f});
    const auto items = Draw(chart);

    const auto rectangles = Of(items, DrawShape::Rectangle);
    ASSERT_EQ(rectangles.size(), 4u) << "the base line and three bars: an empty day draws none";
    EXPECT_FLOAT_EQ(rectangles[0].rect.width, 400.0f);
    const float slot = 100.0f;
    EXPECT_FLOAT_EQ(rectangles[1].rect.height, 200.0f);
    EXPECT_FLOAT_EQ(rectangles[1].rect.y, 50.0f);
    EXPECT_FLOAT_EQ(rectangles[1].rect.x + rectangles[1].rect.width / 2.0f, 100.0f + slot * 0.5f);
    EXPECT_FLOAT_EQ(rectangles[2].rect.height, 100.0f);
    EXPECT_FLOAT_EQ(rectangles[2].rect.x + rectangles[2].rect.width / 2.0f, 100.0f + slot * 2.5f);
    EXPECT_FLOAT_EQ(rectangles[3].rect.height, 50.0f);

    const auto lines = Of(items, DrawShape::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    // A lone first value is a dot: one point twice.
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_EQ(lines[0].points[0], (Engine::Vector2{150.0f, 250.0f}));
    EXPECT_EQ(lines[0].points[1], lines[0].points[0]);
    ASSERT_EQ(lines[1].points.size(), 2u);
    EXPECT_EQ(lines[1].points[0], (Engine::Vector2{350.0f, 150.0f}));
    EXPECT_EQ(lines[1].points[1], (Engine::Vector2{450.0f, 50.0f}));
    EXPECT_FLOAT_EQ(lines[1].lineWidth, ChartGraphic::LINE_WIDTH);
    // The bounds cover the whole stroke.
    EXPECT_FLOAT_EQ(lines[1].rect.x, 350.0f - ChartGraphic::LINE_WIDTH / 2.0f);
    EXPECT_FLOAT_EQ(lines[1].rect.YMax(), 150.0f + ChartGraphic::LINE_WIDTH / 2.0f);
}

TEST(ChartGraphicTest, AFadedChartDrawsNothing)
{
    ChartGraphic chart;
    chart.SetBars({1.0f});
    std::vector<DrawItem> items;
    chart.AppendDrawItems({0.0f, 0.0f, 100.0f, 100.0f}, 1.0f, 1.0f, 0.0f, items);
    EXPECT_TRUE(items.empty());
}

} // namespace
