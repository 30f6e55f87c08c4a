// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/core/SceneRef.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class Target : public Engine::Component {};

class Holder : public Engine::Component {
public:
    Engine::SceneRef<Target> target{*this, "its target"};
};

std::string MessageOf(const std::function<void()>& _call)
{
    try {
        _call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(SceneRefTest, AnUnsetReferenceNamesItsOwnerAndWhatItNeeds)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    auto& root = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
    auto& holder = root.CreateChild("quizUIC").AddComponent<Holder>();
    EXPECT_FALSE(holder.target.IsSet());
    EXPECT_EQ(holder.target.Find(), nullptr);
    EXPECT_EQ(MessageOf([&] { holder.target.Get(); }), "Holder on 'Canvas/quizUIC' needs its target set in the scene");

    auto& first = root.AddComponent<Target>();
    holder.target.Set(&first);
    holder.target.Set(&first); // the same again is harmless
    EXPECT_EQ(&holder.target.Get(), &first);
    auto& other = root.CreateChild("other").AddComponent<Target>();
    EXPECT_EQ(MessageOf([&] { holder.target.Set(&other); }), "Holder on 'Canvas/quizUIC' has its target set already");
    EXPECT_EQ(&holder.target.Get(), &first);
}
