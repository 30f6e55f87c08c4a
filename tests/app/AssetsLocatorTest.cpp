// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AssetsLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Numora::App::AssetsSearch;
using Numora::App::FindAssets;

namespace {

// A scratch folder where each case lays out assets folders around a pretend executable.
class AssetsLocatorTest : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("numora-assets-" + std::to_string(getpid()));

    // Also cleared beforehand, since a run that crashed may have left a folder under a reused
    // process id.
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }

    void MakeAssets(const fs::path& _dir)
    {
        // An ofstream creates the file but no folders, so this has to come first.
        fs::create_directories(_dir / "Groundwork/Localization");
        std::ofstream(_dir / AssetsSearch::MARKER) << "[]";
    }
};

} // namespace

TEST_F(AssetsLocatorTest, TakesTheFirstPlaceThatHoldsAssets)
{
    struct Case {
        const char* name;
        std::vector<std::string> assets;  // folders below root that hold assets
        std::vector<std::string> empties; // folders that exist without the string table
        std::string executable;
        std::string found; // empty: none
    };
    // Rows with two assets folders fix the order of the search: usr/share/numora wins over
    // usr/assets, and the folder beside the executable wins over the one above it.
    const Case cases[] = {
        {"installed", {"usr/share/numora", "usr/assets"}, {}, "usr/bin/numora", "usr/share/numora"},
        {"build folder's link", {"src/build/assets", "src/assets"}, {}, "src/build/numora", "src/build/assets"},
        {"source folder above a build folder", {"src/assets"}, {}, "src/build/dev/numora", "src/assets"},
        {"source folder one up", {"src/assets"}, {}, "src/build/numora", "src/assets"},
        {"a folder without the string table does not count", {"src/assets"}, {"src/build/dev/assets"},
         "src/build/dev/numora", "src/assets"},
        {"nothing near", {"elsewhere/assets"}, {}, "a/b/c/numora", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from nothing; otherwise src/assets from one row could be found by a
        // later one.
        fs::remove_all(root);
        for (const auto& dir : c.assets) {
            MakeAssets(root / dir);
        }
        // These folders lack the marker file, so the search has to pass src/build/dev/assets and
        // go on to src/assets, two levels up.
        for (const auto& dir : c.empties) {
            fs::create_directories(root / dir);
        }
        const AssetsSearch search = FindAssets(nullptr, root / c.executable);
        if (c.found.empty()) {
            EXPECT_FALSE(search.found);
            // A failed search must still report all the places it looked in; elsewhere/assets is
            // not among them.
            EXPECT_EQ(search.tried.size(), 4u);
        } else {
            ASSERT_TRUE(search.found);
            // Paths are compared as text, so the result must come back without ".." parts.
            EXPECT_EQ(*search.found, (root / c.found).lexically_normal());
            // The search stops at its first hit, which makes the hit the last place listed.
            EXPECT_EQ(search.tried.back(), *search.found);
        }
    }
}

TEST_F(AssetsLocatorTest, TheOverrideIsTheOnlyPlaceTriedWhenSet)
{
    // A valid installed folder is present throughout, so the override has something to win over
    // and a wrong override has something it could wrongly fall back to.
    MakeAssets(root / "usr/share/numora");
    MakeAssets(root / "mine");
    const auto mine = FindAssets((root / "mine").c_str(), root / "usr/bin/numora");
    ASSERT_TRUE(mine.found);
    EXPECT_EQ(*mine.found, root / "mine");

    const auto missing = FindAssets((root / "nowhere").c_str(), root / "usr/bin/numora");
    EXPECT_FALSE(missing.found) << "a wrong override must not fall back to another folder";
    EXPECT_EQ(missing.tried, std::vector<fs::path>{root / "nowhere"});

    const auto empty = FindAssets("", root / "usr/bin/numora");
    ASSERT_TRUE(empty.found) << "an empty NUMORA_ASSETS counts as unset";
    EXPECT_EQ(*empty.found, root / "usr/share/numora");
}

TEST_F(AssetsLocatorTest, TheFailureNamesEveryPlaceTried)
{
    // Nothing is created below root here, so every candidate fails.
    const AssetsSearch search = FindAssets(nullptr, root / "opt/numora/bin/numora");
    ASSERT_FALSE(search.found);
    const std::string message = search.FailureMessage();
    for (const auto& place : search.tried) {
        EXPECT_NE(message.find(place.string()), std::string::npos) << message;
    }
    // A fixed path as well: the loop above would pass without checking anything if tried were
    // empty.
    EXPECT_NE(message.find((root / "opt/numora/share/numora").string()), std::string::npos) << message;
    EXPECT_NE(message.find("NUMORA_ASSETS"), std::string::npos) << message;
}
