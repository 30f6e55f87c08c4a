// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class FontFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(packaged.regular, remembered.regular);
        std::filesystem::copy_file(packaged.bold, remembered.bold);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Keeps the first _bytes of a file, as a full disk or a killed copy would leave it.
    static void CutShort(const std::filesystem::path& _file, std::uintmax_t _bytes)
    {
        std::filesystem::resize_file(_file, _bytes);
    }

    const Engine::FontFiles packaged = Engine::PackagedDejaVuSans();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("numora-fonts-" + std::to_string(getpid()));
    // A copy elsewhere stands for the files an earlier start found.
    const Engine::FontFiles remembered{dir / "regular.ttf", dir / "bold.ttf"};
};

TEST_F(FontFilesTest, RememberedFilesWhileTheyExistThenThePackagesPlaceWhichFontconfigAgreesWith)
{
    EXPECT_EQ(Engine::LocateFonts(remembered), remembered);
    EXPECT_EQ(Engine::LocateFonts({}), packaged);
    EXPECT_EQ(packaged.regular, Engine::FindDejaVuSans(false));
    EXPECT_EQ(packaged.bold, Engine::FindDejaVuSans(true));

    // One of them gone (fonts upgraded or removed): looked up again.
    std::filesystem::remove(remembered.bold);
    EXPECT_EQ(Engine::LocateFonts(remembered), packaged);
    EXPECT_EQ(Engine::LocateFonts({dir / "regular.ttf", {}}), packaged);

    // Files that exist but a check refuses are passed over the same way.
    int asked = 0;
    const auto refuseCopies = [&](const Engine::FontFiles& _files) {
        ++asked;
        return _files.regular.parent_path() != dir;
    };
    std::filesystem::copy_file(packaged.bold, remembered.bold);
    EXPECT_EQ(Engine::LocateFonts(remembered, refuseCopies), packaged);
    EXPECT_EQ(asked, 2);
}

TEST_F(FontFilesTest, ADamagedRememberedFontIsForgottenAndThePackagedOneUsed)
{
    for (const auto& [file, bytes] : {std::pair{remembered.regular, std::uintmax_t{4096}},
                                      std::pair{remembered.bold, std::uintmax_t{100}},
                                      std::pair{remembered.regular, std::uintmax_t{0}}}) {
        SCOPED_TRACE(file.string() + " cut to " + std::to_string(bytes));
        std::filesystem::remove(file);
        std::filesystem::copy_file(file == remembered.regular ? packaged.regular : packaged.bold, file);
        CutShort(file, bytes);
        Engine::SdlFonts fonts(nullptr, true, remembered);
        EXPECT_EQ(fonts.Files(), packaged);
        EXPECT_GT(fonts.MeasureWidth("12 × 3", 40.0f, true), 0.0f);
        EXPECT_GT(fonts.MeasureWidth("12 × 3", 40.0f, false), 0.0f);
    }
}

} // namespace
