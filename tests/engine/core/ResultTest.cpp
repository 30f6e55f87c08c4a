// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Fail;
using Engine::Result;
using Steps = std::vector<std::string>;

Result<void, std::string> Step(Steps& _ran, const std::string& _name, bool _fails)
{
    _ran.push_back(_name);
    if (_fails) {
        return Fail(_name + " failed");
    }
    return {};
}

Result<int, std::string> Count(Steps& _ran, int _failAt)
{
    NUMORA_TRY(Step(_ran, "open", _failAt == 0));
    NUMORA_TRY(Step(_ran, "check", _failAt == 1));
    NUMORA_TRY(Step(_ran, "read", _failAt == 2));
    return static_cast<int>(_ran.size());
}

TEST(ResultTest, TryStopsAtTheFirstFailedStepAndPassesItsErrorOn)
{
    struct Case {
        int failAt;
        Steps ran;
        std::string error; // empty: the value 3
    };
    const Case cases[] = {
        {0, {"open"}, "open failed"},
        {1, {"open", "check"}, "check failed"},
        {2, {"open", "check", "read"}, "read failed"},
        {-1, {"open", "check", "read"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        Steps ran;
        const auto result = Count(ran, c.failAt);
        EXPECT_EQ(ran, c.ran);
        ASSERT_EQ(result.Ok(), c.error.empty());
        if (result.Ok()) {
            EXPECT_EQ(result.Value(), 3);
        } else {
            EXPECT_EQ(result.Error(), c.error);
        }
    }
}

} // namespace
