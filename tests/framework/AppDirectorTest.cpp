// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "framework/AppDirector.h"
#include "framework/SceneDirector.h"
#include "framework/SharedManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using Engine::Runtime;
using Engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

constexpr double FRAME = 1.0 / 60.0;
Journal* journal = nullptr;

template <int N>
class TestManager : public Groundwork::Managers::SharedManager<TestManager<N>> {
public:
    void InitManager() override
    {
        Groundwork::Managers::SharedManager<TestManager<N>>::InitManager();
        journal->push_back("init " + this->ObjectName());
    }
    void OnAppDeactivate() override
    {
        journal->push_back("deactivate " + this->ObjectName());
        Groundwork::Managers::SharedManager<TestManager<N>>::OnAppDeactivate();
    }
};

class TestDirector : public Groundwork::AppDirector {
public:
    bool Ready() const { return IsDirectorReady(); }
};

class BackDirector : public Groundwork::SceneDirector {
public:
    void OnUserBackPressed() override { journal->push_back("back"); }
};

class Thrower : public Engine::Component {
protected:
    void OnFrame() override { throw std::logic_error("uncaught"); }
};

class AppDirectorTest : public ::testing::Test {
protected:
    AppDirectorTest()
    {
        journal = &entries;
        dir = std::filesystem::temp_directory_path() /
              ("numora-director-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Runtime::Options options;
        options.preferencesFile = dir / "prefs.db";
        runtime = std::make_unique<Runtime>(options);
        // Managers: m0 on the director, m1 below it with m2 under m1, m3 inactive.
        root = &runtime->Scenes().ActiveScene().CreateRoot("director", false);
        director = &root->AddComponent<TestDirector>();
        root->AddComponent<TestManager<0>>();
        SceneObject& one = root->CreateChild("m1");
        one.AddComponent<TestManager<1>>();
        one.CreateChild("m2").AddComponent<TestManager<2>>();
        root->CreateChild("m3", false).AddComponent<TestManager<3>>();
    }
    ~AppDirectorTest() override
    {
        runtime.reset();
        std::filesystem::remove_all(dir);
        journal = nullptr;
    }
    bool PrefsOnDisk() { return std::filesystem::exists(dir / "prefs.db"); }

    Journal entries;
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;
    SceneObject* root = nullptr;
    TestDirector* director = nullptr;
};

} // namespace

TEST_F(AppDirectorTest, RegistersActiveManagersDepthFirstAndDeactivatesThemInTheSameOrder)
{
    root->SetActive(true);
    runtime->SetPaused(true); // before the director is ready: nothing happens
    runtime->SetPaused(false);
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(PrefsOnDisk());

    runtime->RunFrame(FRAME);
    EXPECT_TRUE(director->Ready());
    EXPECT_EQ(entries, (Journal{"init director", "init m1", "init m2"}));
    EXPECT_EQ(&TestManager<1>::Instance(), root->Find("m1")->GetComponent<TestManager<1>>());
    EXPECT_EQ(TestManager<3>::Find(), nullptr);
    EXPECT_THROW(TestManager<3>::Instance(), std::logic_error);
    EXPECT_TRUE(root->IsKeptAcrossLoads());
    EXPECT_EQ(runtime->GetApplication().TargetFrameRate(), Groundwork::AppDirector::DEFAULT_FPS);
    EXPECT_EQ(runtime->GetApplication().BackgroundLoadingPriority(), Engine::ThreadPriority::Low);
    EXPECT_FALSE(runtime->GetLog().IsOutputEnabled());

    entries.clear();
    Engine::PreferenceStore::Instance().SetInt("k", 1);
    runtime->SetPaused(true);
    EXPECT_EQ(entries, (Journal{"deactivate director", "deactivate m1", "deactivate m2"}));
    EXPECT_TRUE(PrefsOnDisk());

    // A resume only flushes the store.
    entries.clear();
    std::filesystem::remove(dir / "prefs.db");
    runtime->SetPaused(false);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(PrefsOnDisk());

    runtime->GetApplication().Quit();
    runtime->RunFrame(FRAME);
    EXPECT_TRUE(runtime->HasQuit());
    EXPECT_EQ(entries, (Journal{"deactivate director", "deactivate m1", "deactivate m2"}));
}

TEST_F(AppDirectorTest, AnUncaughtErrorQuitsTheApplicationAndTheManagersStillSave)
{
    root->SetActive(true);
    runtime->RunFrame(FRAME);
    entries.clear();
    runtime->Scenes().ActiveScene().CreateRoot("bug").AddComponent<Thrower>();
    runtime->RunFrame(FRAME);
    EXPECT_TRUE(runtime->HasQuit());
    EXPECT_EQ(entries, (Journal{"deactivate director", "deactivate m1", "deactivate m2"}));
}

TEST_F(AppDirectorTest, TheBackKeyGoesToTheSceneDirectorWhenThereIsOne)
{
    root->SetActive(true);
    runtime->RunFrame(FRAME);
    entries.clear();
    runtime->GetInput().PressKey(Engine::Key::Escape);
    runtime->RunFrame(FRAME); // no scene director: nothing
    EXPECT_TRUE(entries.empty());

    runtime->Scenes().ActiveScene().CreateRoot("scene").AddComponent<BackDirector>();
    runtime->RunFrame(FRAME);
    EXPECT_TRUE(entries.empty());
    runtime->GetInput().PressKey(Engine::Key::Escape);
    runtime->RunFrame(FRAME);
    EXPECT_EQ(entries, (Journal{"back"}));
}
