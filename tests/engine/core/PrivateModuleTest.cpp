// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/PrivateModule.h"

#include <gtest/gtest.h>

namespace {

// A module that cannot be found says where it was looked for, and keeps saying so without
// looking again.
TEST(PrivateModuleTest, AModuleNotFoundNamesEveryPlaceTried)
{
    Engine::PrivateModule nowhere("the test module", "NumoraTestOpen");
    std::string why;
    EXPECT_EQ(nowhere.Symbol("NumoraTestOpen", why), nullptr);
    EXPECT_EQ(why, "the test module could not be loaded (no place to look was given)");

    Engine::PrivateModule module("the test module", "NumoraTestOpen");
    module.SetPlaces({"/nonexistent/numora-test.so", "/nonexistent/lib/numora-test.so"});
    why.clear();
    EXPECT_EQ(module.Symbol("NumoraTestOpen", why), nullptr);
    EXPECT_NE(why.find("/nonexistent/numora-test.so is missing; /nonexistent/lib/numora-test.so is missing"),
              std::string::npos)
        << why;
    std::string again;
    EXPECT_EQ(module.Symbol("NumoraTestOpen", again), nullptr);
    EXPECT_EQ(again, why);
}

} // namespace
