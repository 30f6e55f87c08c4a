// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestScene.h"

#include "engine/ui/UiCollector.h"

#include <gtest/gtest.h>

namespace {

using Engine::DrawShape;
using EngineTest::UiTestScene;

// Six graphics besides the background are placed but three items are expected in all, each scaled
// by 0.5 from canvas units to screen pixels.
TEST(UiCollectorTest, DrawsActiveGraphicsInHierarchyOrderWithGroupAlpha)
{
    UiTestScene ui;
    ui.runtime.GetApplication().SetScreenSize({540, 960}); // half the canvas
    auto& back = ui.Box(*ui.canvas, "Back", {0, 0, 1080, 1920}).AddComponent<Engine::Image>();
    back.SetColor(Engine::Color::FromHex("#15171D"));
    auto& panel = ui.Box(*ui.canvas, "Panel", {100, 100, 400, 200});
    // The group sits on the same object as the card image, so its alpha applies to that image as
    // well as to the label below it. Both have an alpha of 1 of their own and come out at 0.5.
    panel.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    auto& card = panel.AddComponent<Engine::Image>();
    card.SetRounded(40);
    auto& label = ui.Box(panel, "Label", {0, 0, 400, 200}).AddComponent<Engine::Text>();
    label.SetContent("12 ÷ 4");
    label.SetFontSize(90);
    label.SetBold(true);
    // From here on nothing may reach the list: a disabled component, an inactive object, a text
    // without content and a colour with alpha 0. Each would add an item if its check were lost.
    ui.Box(panel, "Hidden", {0, 0, 10, 10}).AddComponent<Engine::Image>().SetEnabled(false);
    auto& off = ui.Box(*ui.canvas, "Off", {0, 0, 10, 10});
    off.AddComponent<Engine::Image>();
    off.SetActive(false);
    ui.Box(*ui.canvas, "Empty", {0, 0, 10, 10}).AddComponent<Engine::Text>();
    ui.Box(*ui.canvas, "Invisible", {0, 0, 10, 10}).AddComponent<Engine::Image>().SetColor({1, 1, 1, 0});

    const Engine::DrawList list = Engine::BuildDrawList(ui.runtime.Scenes(), {540, 960});
    // Stops the test before the indexing below if an item is missing or extra.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].shape, DrawShape::Rectangle);
    EXPECT_EQ(list.items[0].rect, (Engine::Rect{0, 0, 540, 960}));
    EXPECT_EQ(list.items[1].shape, DrawShape::RoundedRectangle);
    // Position, size and corner radius all follow the screen scale: 100 becomes 50, 400 becomes
    // 200 and the radius of 40 becomes 20. The font size of 90 becomes 45 in the same way.
    EXPECT_EQ(list.items[1].rect, (Engine::Rect{50, 50, 200, 100}));
    EXPECT_FLOAT_EQ(list.items[1].cornerRadius, 20.0f);
    EXPECT_FLOAT_EQ(list.items[1].color.a, 0.5f);
    EXPECT_EQ(list.items[2].shape, DrawShape::Text);
    EXPECT_EQ(list.items[2].text, "12 ÷ 4");
    EXPECT_FLOAT_EQ(list.items[2].fontSize, 45.0f);
    EXPECT_TRUE(list.items[2].bold);
    EXPECT_FLOAT_EQ(list.items[2].color.a, 0.5f);

    // Lists compare by value, so an unchanged scene must give an equal list on every build, and a
    // single changed character must make it differ.
    EXPECT_EQ(Engine::BuildDrawList(ui.runtime.Scenes(), {540, 960}), list) << "nothing changed, same list";
    label.SetContent("12 ÷ 3");
    EXPECT_NE(Engine::BuildDrawList(ui.runtime.Scenes(), {540, 960}), list);
}

TEST(UiCollectorTest, AScaledParentScalesTextWithoutChangingItsFontSize)
{
    UiTestScene ui;
    auto& popup = ui.Box(*ui.canvas, "Popup", {0, 0, 1000, 1000});
    // The popup's scale is kept apart from the font size. The screen equals the canvas here, so
    // the mapping is 1 and any change in the numbers below comes from this scale.
    popup.RequireComponent<Engine::RectTransform>().SetScale({0.5f, 0.5f});
    auto& text = ui.Box(popup, "Title", {0, 0, 1000, 1000}).AddComponent<Engine::Text>();
    text.SetContent("Result");
    text.SetFontSize(72);
    const auto list = Engine::BuildDrawList(ui.runtime.Scenes(), {1080, 1920});
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(list.items[0].fontSize, 72.0f);
    EXPECT_FLOAT_EQ(list.items[0].scale, 0.5f);
    // The rectangle does include the scale, 1000 * 0.5 = 500, and so must not be multiplied by the
    // item's scale again.
    EXPECT_EQ(list.items[0].rect, (Engine::Rect{0, 0, 500, 500}));
}

TEST(UiCollectorTest, AFittedAreaRendersTextAtItsFittedSizeAndKeepsAnimatedScaleApart)
{
    UiTestScene ui;
    // A safe area 960 high: the area's 1080 x 1920 layout is drawn at half size.
    auto& zone = ui.Box(*ui.canvas, "Zone", {0, 480, 1080, 960});
    auto& area = zone.CreateChild("Area");
    auto& areaRect = area.AddComponent<Engine::RectTransform>();
    areaRect.Stretch();
    // The zone is 1080 by 960, so the fit is the smaller of 1 and 960 / 1920, which is 0.5.
    areaRect.SetFitSize({1080, 1920});
    auto& popup = ui.Box(area, "Popup", {0, 0, 1000, 1000});
    popup.RequireComponent<Engine::RectTransform>().SetScale({0.8f, 0.8f});
    auto& text = ui.Box(popup, "Title", {0, 0, 1000, 1000}).AddComponent<Engine::Text>();
    text.SetContent("Result");
    text.SetFontSize(72);
    const auto list = Engine::BuildDrawList(ui.runtime.Scenes(), {1080, 1920});
    ASSERT_EQ(list.items.size(), 1u);
    // The two factors go different ways: the fit is multiplied into the font size, 72 * 0.5 = 36,
    // while the popup's 0.8 is passed on as the item's scale. The rectangle takes both, 1000 * 0.8
    // * 0.5 = 400.
    EXPECT_FLOAT_EQ(list.items[0].fontSize, 36.0f);
    EXPECT_FLOAT_EQ(list.items[0].scale, 0.8f);
    EXPECT_FLOAT_EQ(list.items[0].rect.width, 400.0f);
}

} // namespace

// A graphic with a role is drawn in the palette's colour of the moment: a new palette
// reaches it without anyone pushing a colour in, and a text nobody coloured is themed text.
TEST(UiCollectorTest, RolesTakeThePaletteColourWhenTheListIsBuilt)
{
    UiTestScene ui;
    ui.runtime.GetApplication().SetScreenSize({1080, 1920});
    auto& card = ui.Box(*ui.canvas, "Card", {0, 0, 100, 100}).AddComponent<Engine::Image>();
    card.SetColorRole(Engine::ColorRole::CARD);
    // Neither a role nor a colour is set on this text. It starts out white and must follow the
    // TEXT role once a palette exists.
    auto& label = ui.Box(*ui.canvas, "Label", {0, 0, 100, 100}).AddComponent<Engine::Text>();
    label.SetContent("7");
    auto& own = ui.Box(*ui.canvas, "Own", {0, 0, 100, 100}).AddComponent<Engine::Text>();
    own.SetContent("8");
    // Setting a colour directly takes the text out of the palette, so this value has to survive
    // both palettes below.
    own.SetColor(Engine::Color::FromHex("#123456"));

    // Builds a new list on each call, so a palette change shows up without touching the graphics.
    // The colours come in hierarchy order: card, label, own.
    const auto colours = [&] {
        std::vector<Engine::Color> out;
        for (const Engine::DrawItem& item : Engine::BuildDrawList(ui.runtime.Scenes(), {1080, 1920}).items) {
            out.push_back(item.color);
        }
        return out;
    };
    // No palette yet: every graphic keeps its own colour.
    EXPECT_EQ(colours(), (std::vector<Engine::Color>{{1, 1, 1, 1}, {1, 1, 1, 1}, Engine::Color::FromHex("#123456")}));

    // Must come after the check above, which needs the state without a palette. The reference is
    // kept and used for both sets of colours.
    Engine::Palette& palette = Engine::EnsurePalette();
    palette.Set(Engine::ColorRole::CARD, Engine::Color::FromHex("#232833"));
    palette.Set(Engine::ColorRole::TEXT, Engine::Color::FromHex("#F7F8FA"));
    EXPECT_EQ(colours(), (std::vector<Engine::Color>{Engine::Color::FromHex("#232833"), Engine::Color::FromHex("#F7F8FA"),
                                                     Engine::Color::FromHex("#123456")}));
    // Replaces colours that have already been drawn once, so a colour stored in the graphic at the
    // first build would fail the next check.
    palette.Set(Engine::ColorRole::CARD, Engine::Color::FromHex("#FFFFFF"));
    palette.Set(Engine::ColorRole::TEXT, Engine::Color::FromHex("#1B1F2A"));
    EXPECT_EQ(colours(), (std::vector<Engine::Color>{Engine::Color::FromHex("#FFFFFF"), Engine::Color::FromHex("#1B1F2A"),
                                                     Engine::Color::FromHex("#123456")}));
    // The getter resolves the role too, so code that reads the colour sees the one being drawn and
    // not the initial white.
    EXPECT_EQ(label.GetColor(), Engine::Color::FromHex("#1B1F2A"));
}
