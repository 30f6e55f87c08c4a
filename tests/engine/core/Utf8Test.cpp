// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Utf8 = Engine::Utf8;

TEST(Utf8Test, CodePointsAreReadWholeAndIllFormedBytesOneByOne)
{
    const struct Case {
        const char* what;
        std::string text;
        std::int32_t first;       // -1: ill-formed
        std::size_t firstLength;
        std::size_t count;
        std::size_t startOfLast;
    } cases[] = {
        {"ASCII", "ab", 'a', 1, 2, 1},
        {"two bytes", "\xD0\x96x", 0x416, 2, 2, 2},
        {"three bytes", "\xE2\x88\x92", 0x2212, 3, 1, 0},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4, 1, 0},
        {"a lone lead byte", "\xC3" "a", -1, 1, 2, 1},
        {"a byte UTF-8 never has", "\xFF", -1, 1, 1, 0},
        {"an overlong form", "\xC0\x80", -1, 1, 2, 1},
        {"a cut sequence", "\xE2\x88", -1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8::CodePoint first = Utf8::At(c.text, 0);
        EXPECT_EQ(first.IsValid(), c.first >= 0);
        if (c.first >= 0) {
            EXPECT_EQ(first.value, c.first);
        }
        EXPECT_EQ(first.length, c.firstLength);
        EXPECT_EQ(Utf8::CodePointCount(c.text), c.count);
        EXPECT_EQ(Utf8::StartOfLast(c.text), c.startOfLast);
    }
}

TEST(Utf8Test, StartOfFindsTheLeadOfTheCodePointHoldingAByte)
{
    const std::string text = "a\xD0\x96\xE2\x88\x92";
    const std::size_t expected[] = {0, 1, 1, 3, 3, 3};
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(Utf8::StartOf(text, i), expected[i]) << i;
    }
    EXPECT_EQ(Utf8::StartOf(text, text.size()), text.size());
}

} // namespace
