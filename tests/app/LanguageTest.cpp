// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the texts from --lang and the environment, as gettext chooses it.
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Numora::App {
namespace {

using Engine::SystemLanguage;

// Sets the four variables for one case (nullptr: unset) and puts them back afterwards.
class LanguageTest : public ::testing::Test {
protected:
    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override
    {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            saved.emplace_back(value != nullptr, value != nullptr ? value : "");
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            Set(NAMES[i], saved[i].first ? saved[i].second.c_str() : nullptr);
        }
    }
    static void Set(const char* _name, const char* _value)
    {
        if (_value == nullptr) {
            unsetenv(_name);
        } else {
            setenv(_name, _value, 1);
        }
    }

    std::vector<std::pair<bool, std::string>> saved;
};

TEST_F(LanguageTest, LanguageComesFirstExceptInTheCLocale)
{
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, SystemLanguage::English},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        {nullptr, nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", SystemLanguage::Russian},
        {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", SystemLanguage::Other},
        // LANGUAGE before the locale: its first language the game has.
        {"ru", nullptr, nullptr, "en_US.UTF-8", SystemLanguage::Russian},
        {"de:ru_RU:en", "en_US.UTF-8", nullptr, nullptr, SystemLanguage::Russian},
        {"en:ru", nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::English},
        // A list of languages the game lacks gives the untranslated texts, not the locale's.
        {"de:fr", nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Other},
        {"", nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        // In the C locale (nothing set, or C, or POSIX) gettext ignores LANGUAGE.
        {"ru", nullptr, nullptr, nullptr, SystemLanguage::English},
        {"ru", "C", nullptr, "ru_RU.UTF-8", SystemLanguage::English},
        {"ru", nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
        {"ru", nullptr, "POSIX", nullptr, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "(unset)") + " LC_ALL=" +
                     (c.lcAll ? c.lcAll : "(unset)") + " LC_MESSAGES=" + (c.lcMessages ? c.lcMessages : "(unset)") +
                     " LANG=" + (c.lang ? c.lang : "(unset)"));
        Set("LANGUAGE", c.language);
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        EXPECT_EQ(ResolveLanguage(""), c.expected);
        // --lang overrides them all.
        EXPECT_EQ(ResolveLanguage("ru"), SystemLanguage::Russian);
        EXPECT_EQ(ResolveLanguage("en"), SystemLanguage::English);
    }
}

} // namespace
} // namespace Numora::App
