// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/marathon/TasksInfoUIE.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Numora::UIControllers::Marathon {
namespace {

TEST(TasksInfoUIETest, WritesCurrentSlashTotal)
{
    Engine::SceneObject object("TasksInfo");
    auto& text = object.AddComponent<Engine::Text>();
    auto& info = object.AddComponent<TasksInfoUIE>();
    info.SetCounterText(&text);

    struct Case {
        int current;
        int total;
        const char* shown;
    };
    for (const Case& c : {Case{1, 48, "1/48"}, Case{17, 48, "17/48"}, Case{48, 48, "48/48"}}) {
        SCOPED_TRACE(c.shown);
        info.SetValue(c.current, c.total);
        EXPECT_EQ(text.Content(), c.shown);
    }
}

TEST(TasksInfoUIETest, WithoutItsTextItSaysWhatIsMissing)
{
    Engine::SceneObject object("TasksInfo");
    auto& info = object.AddComponent<TasksInfoUIE>();
    EXPECT_THROW(info.SetValue(1, 48), std::logic_error);
}

} // namespace
} // namespace Numora::UIControllers::Marathon
