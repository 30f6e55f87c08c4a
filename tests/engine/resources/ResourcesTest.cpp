// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest()
    {
        dir = std::filesystem::temp_directory_path() /
              ("numora-resources-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Tables");
    }
    ~ResourcesTest() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& _relative, const std::string& _text)
    {
        std::ofstream(dir / _relative, std::ios::binary) << _text;
    }

    std::filesystem::path dir;
};

TEST_F(ResourcesTest, FindsTextByNameWithItsExtension)
{
    Write("Tables/EN.json", "{\"json\":1}");
    Write("Tables/Notes.txt", "plain\nlines\n");
    Write("Tables/Both.json", "from json");
    Write("Tables/Both.txt", "from txt");
    const Engine::Resources resources(dir);

    EXPECT_EQ(resources.LoadText("Tables/EN"), "{\"json\":1}");
    EXPECT_EQ(resources.LoadText("Tables/Notes"), "plain\nlines\n");
    EXPECT_EQ(resources.LoadText("Tables/Both"), "from json");
    EXPECT_TRUE(resources.HasText("Tables/EN"));
    // The name is without the extension: the file name itself is not a resource name.
    EXPECT_FALSE(resources.HasText("Tables/EN.json"));
}

TEST_F(ResourcesTest, EmptyResourceIsEmptyText)
{
    Write("Tables/Empty.txt", "");
    EXPECT_EQ(Engine::Resources(dir).LoadText("Tables/Empty"), "");
}

TEST_F(ResourcesTest, MissingResourceNamesItselfAndTheFolder)
{
    const Engine::Resources resources(dir);
    EXPECT_FALSE(resources.HasText("Tables/DE"));
    try {
        resources.LoadText("Tables/DE");
        FAIL() << "a missing resource must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Tables/DE"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
    }
}

TEST_F(ResourcesTest, NamesMustStayInsideTheAssetsFolder)
{
    std::filesystem::create_directories(dir / "inner");
    Write("Secret.txt", "outside");
    const Engine::Resources resources(dir / "inner");
    for (const std::string name : {"", "/etc/passwd", "../Secret", "a/../../Secret"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(resources.LoadText(name), std::invalid_argument);
    }
}

TEST_F(ResourcesTest, ShippedStringTablesAreFound)
{
    const Engine::Resources resources(NUMORA_TEST_ASSETS_DIR);
    for (const char* name : {"Groundwork/Localization/EN", "Groundwork/Localization/RU", "Numora/Colors/ColorsMeta"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(resources.LoadText(name).empty());
    }
}

} // namespace
