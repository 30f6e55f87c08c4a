// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationItem.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Runtime;
using Engine::SystemLanguage;
using Groundwork::LocalizationItem;

namespace {

// Checks that a LocalizationItem writes the value it is given into the Text on its own object, in
// capitals when asked. The device language is part of the runtime's options, so each language case
// builds a fresh runtime with this helper. The item's key is stored and read back but takes no
// part in what is shown.
Runtime::Options WithLanguage(SystemLanguage _language)
{
    Runtime::Options options;
    options.application.language = _language;
    return options;
}

TEST(LocalizationItemTest, CapitalsFollowTheDevicesCulture)
{
    struct Case {
        SystemLanguage language;
        bool isCaps;
        std::string value;
        std::string shown;
    };
    // Capitals may change the length: "ß" becomes "SS". Digits, "×" and punctuation stay as they
    // are, and Cyrillic is raised for an unlisted language as well.
    const Case cases[] = {
        {SystemLanguage::English, false, "Best score", "Best score"},
        {SystemLanguage::English, true, "Best score", "BEST SCORE"},
        {SystemLanguage::English, true, "Straße ×2", "STRASSE ×2"},
        {SystemLanguage::Russian, true, "Лучший счёт: 12", "ЛУЧШИЙ СЧЁТ: 12"},
        {SystemLanguage::Russian, false, "Лучший счёт", "Лучший счёт"},
        {SystemLanguage::Other, true, "ещё раз", "ЕЩЁ РАЗ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Engine::ToString(c.language)) + " " + c.value);
        Runtime runtime{WithLanguage(c.language)};
        auto& label = runtime.Scenes().ActiveScene().CreateRoot("Label");
        auto& text = label.AddComponent<Engine::Text>();
        auto& item = label.AddComponent<LocalizationItem>("Mode_Quiz", c.isCaps);
        item.SetValue(c.value);
        EXPECT_EQ(text.Content(), c.shown);
        EXPECT_EQ(item.TextKey(), "Mode_Quiz");
    }
}

TEST(LocalizationItemTest, AnInactiveLabelTakesItsTextAndAnObjectWithoutTextIsLeftAlone)
{
    Runtime runtime{Runtime::Options{}};
    auto& root = runtime.Scenes().ActiveScene().CreateRoot("Screen");
    // The child is created inactive, so SetValue has to work on an item whose object is not
    // active.
    auto& hidden = root.CreateChild("Hidden", false);
    auto& text = hidden.AddComponent<Engine::Text>();
    hidden.AddComponent<LocalizationItem>("Popup_End", true).SetValue("End");
    EXPECT_EQ(text.Content(), "END");

    auto& bare = root.CreateChild("Bare").AddComponent<LocalizationItem>("Popup_End");
    EXPECT_NO_THROW(bare.SetValue("End"));
    // A missing Text is passed over, and the item does not add one to make up for it.
    EXPECT_EQ(bare.Object().GetComponent<Engine::Text>(), nullptr);
}

} // namespace
