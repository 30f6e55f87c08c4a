// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

struct Noted {
    Noted(Journal& _journal, std::string _name) : journal(_journal), name(std::move(_name)) {}
    ~Noted() { journal.push_back(name + " gone"); }
    Journal& journal;
    std::string name;
};
struct First : Noted {
    using Noted::Noted;
};
struct Second : Noted {
    using Noted::Noted;
};

// Notes when the scene it lives in goes down.
class SceneWitness : public Engine::Component {
public:
    explicit SceneWitness(Journal& _journal) : journal(_journal) {}
    void OnDestroy() override
    {
        // Still reachable here: the runtime's services outlive its scenes.
        journal.push_back(Engine::Runtime::Current().Services().Find<First>() != nullptr ? "scene gone, services here"
                                                                                          : "scene gone, services gone");
    }

private:
    Journal& journal;
};



TEST(RuntimeServicesTest, OwnedServicesGoAfterTheScenesNewestFirst)
{
    Journal journal;
    {
        Engine::Runtime runtime{Engine::Runtime::Options{}};
        runtime.Services().Attach<First>(journal, "first");
        runtime.Services().Attach<Second>(journal, "second");
        runtime.Scenes().ActiveScene().CreateRoot("witness").AddComponent<SceneWitness>(journal);
        EXPECT_THROW(runtime.Services().Attach<First>(journal, "again"), std::logic_error);
        journal.clear(); // the refused second one was made and dropped
    }
    EXPECT_EQ(journal, (Journal{"scene gone, services here", "second gone", "first gone"}));
}

TEST(RuntimeServicesTest, EachRuntimeFindsItsOwnAndRegisteredOnesLeaveWithTheirOwner)
{
    Journal journal;
    Engine::Runtime outer{Engine::Runtime::Options{}};
    First kept(journal, "kept");
    outer.Services().Register(kept);
    {
        Engine::Runtime inner{Engine::Runtime::Options{}};
        EXPECT_EQ(Engine::Runtime::Current().Services().Find<First>(), nullptr);
    }
    EXPECT_EQ(Engine::Runtime::Current().Services().Find<First>(), &kept);
    outer.Services().Unregister<First>(&journal); // not the owner: stays
    EXPECT_EQ(outer.Services().Find<First>(), &kept);
    outer.Services().Unregister<First>(&kept);
    EXPECT_EQ(outer.Services().Find<First>(), nullptr);
    EXPECT_TRUE(journal.empty()); // a registered service is never destroyed by the runtime
}

struct Named {
    static constexpr const char* SERVICE_NAME = "named service (a test attaches it)";
};

TEST(RuntimeServicesTest, ServiceGivesTheRunningOneOrASentenceNamingWhatIsMissing)
{
    Journal journal;
    EXPECT_EQ(Engine::FindService<First>(), nullptr); // no runtime at all
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    auto message = [](auto _get) {
        try {
            _get();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([] { Engine::Service<Named>(); }), "The running runtime has no named service (a test attaches it)");
    EXPECT_EQ(message([] { Engine::Service<First>(); }), "The running runtime has no (anonymous namespace)::First");
    First& first = runtime.Services().Attach<First>(journal, "first");
    EXPECT_EQ(&Engine::Service<First>(), &first);
    EXPECT_EQ(Engine::FindService<First>(), &first);
}

TEST(RuntimeServicesTest, AStackedServiceIsFoundNewestFirstUntilItLeaves)
{
    Journal journal;
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    First lower(journal, "lower");
    First upper(journal, "upper");
    runtime.Services().Stack(lower);
    runtime.Services().Stack(upper);
    EXPECT_EQ(&runtime.Services().Get<First>(), &upper);
    runtime.Services().Unregister<First>(&upper);
    EXPECT_EQ(&runtime.Services().Get<First>(), &lower);
    runtime.Services().Unregister<First>(&lower);
    EXPECT_EQ(runtime.Services().Find<First>(), nullptr);
}

} // namespace
