// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(FontLocatorTest, RememberedFilesAreUsedWhileTheyExistElseFontconfigDecides)
{
    const Engine::FontFiles found = Engine::LocateFonts({});
    ASSERT_TRUE(found.IsComplete());
    EXPECT_NE(found.regular, found.bold);
    EXPECT_EQ(found.regular, Engine::FindDejaVuSans(false));

    // A copy elsewhere stands for the files an earlier start found.
    const auto dir = std::filesystem::temp_directory_path() / ("numora-fonts-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const Engine::FontFiles remembered{dir / "regular.ttf", dir / "bold.ttf"};
    std::filesystem::copy_file(found.regular, remembered.regular);
    std::filesystem::copy_file(found.bold, remembered.bold);
    EXPECT_EQ(Engine::LocateFonts(remembered), remembered);

    // One of them gone (fonts upgraded or removed): ask fontconfig again.
    std::filesystem::remove(remembered.bold);
    EXPECT_EQ(Engine::LocateFonts(remembered), found);
    EXPECT_EQ(Engine::LocateFonts({dir / "regular.ttf", {}}), found);
    std::filesystem::remove_all(dir);
}

} // namespace
