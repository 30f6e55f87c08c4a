// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Widths are remembered per font and size; a remembered one must be what SDL2_ttf says,
// also for a view into a longer text (no terminating NUL where the view ends).
TEST(SdlFontsTest, MeasuredWidthsAreSdlTtfsOwnAlsoWhenRememberedAndForViewsIntoLongerTexts)
{
    Engine::SdlFonts fonts(nullptr, true);
    const std::string text = "12 × 3 = 36 Привет WAVE";
    for (const bool bold : {false, true}) {
        for (const float size : {24.0f, 64.0f, 130.0f}) {
            for (const std::size_t length : {std::size_t{2}, std::size_t{7}, text.size()}) {
                const std::string_view view(text.data(), length);
                const std::string copy(view);
                int width = 0;
                int height = 0;
                ASSERT_EQ(TTF_SizeUTF8(fonts.Font(static_cast<int>(size), bold), copy.c_str(), &width, &height), 0);
                SCOPED_TRACE(copy + (bold ? " bold " : " regular ") + std::to_string(size));
                EXPECT_EQ(fonts.MeasureWidth(view, size, bold), static_cast<float>(width));
                EXPECT_EQ(fonts.MeasureWidth(copy, size, bold), static_cast<float>(width)) << "remembered";
            }
        }
    }
    // Past the cap the remembered widths start over, and stay right.
    float last = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        last = fonts.MeasureWidth(std::to_string(i), 40.0f, false);
    }
    EXPECT_EQ(fonts.MeasureWidth("4999", 40.0f, false), last);
    EXPECT_GT(last, fonts.MeasureWidth("4", 40.0f, false));
}

} // namespace
