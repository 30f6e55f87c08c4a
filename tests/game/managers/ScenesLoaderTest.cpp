// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "game/ScenesIds.h"
#include "game/managers/ScenesLoader.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::Runtime;
using Numora::Managers::ScenesLoader;

namespace {

class ScenesLoaderTest : public ::testing::Test {
protected:
    ScenesLoaderTest()
    {
        runtime.Scenes().Register(Numora::ScenesIds::GAME, [](Engine::Scene& _s) { _s.CreateRoot("game"); });
        runtime.Scenes().Register("Other", [](Engine::Scene& _s) { _s.CreateRoot("other"); });
        auto& keeper = runtime.Scenes().ActiveScene().CreateRoot("managers");
        loader = &keeper.AddComponent<ScenesLoader>();
        keeper.KeepAcrossLoads();
        loader->InitManager();
    }
    Runtime runtime{Runtime::Options{}};
    ScenesLoader* loader = nullptr;
};

} // namespace

TEST_F(ScenesLoaderTest, ASynchronousLoadRecordsTheSceneAtOnce)
{
    EXPECT_EQ(&ScenesLoader::Instance(), loader);
    EXPECT_EQ(loader->CurrentSceneName(), "");
    loader->LoadScene(Numora::ScenesIds::GAME);
    EXPECT_EQ(loader->CurrentSceneName(), "Game");
    EXPECT_FALSE(loader->IsAsyncLoading());
    EXPECT_NE(runtime.Scenes().ActiveScene().Find("game"), nullptr);
}

TEST_F(ScenesLoaderTest, ABackgroundLoadShowsProgressAndTheLowestFloatOtherwise)
{
    EXPECT_EQ(loader->AsyncLoadProgress(), std::numeric_limits<float>::lowest());
    EXPECT_EQ(loader->AsyncLoadProgress(), -3.4028235e38f);
    loader->LoadSceneAsync("Other");
    EXPECT_TRUE(loader->IsAsyncLoading());
    EXPECT_EQ(loader->CurrentSceneName(), "");
    EXPECT_GE(loader->AsyncLoadProgress(), 0.0f);
    for (int i = 0; i < 10 && loader->IsAsyncLoading(); ++i) {
        runtime.RunFrame(1.0 / 60);
    }
    EXPECT_FALSE(loader->IsAsyncLoading());
    EXPECT_EQ(loader->CurrentSceneName(), "Other");
    EXPECT_EQ(loader->AsyncLoadProgress(), std::numeric_limits<float>::lowest());
    EXPECT_NE(runtime.Scenes().ActiveScene().Find("other"), nullptr);
}
