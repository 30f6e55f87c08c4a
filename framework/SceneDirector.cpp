// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SceneDirector.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Groundwork {

SceneDirector::~SceneDirector() { Unregister(); }

void SceneDirector::Unregister()
{
    for (auto& [type, screen] : controllersDict) {
        screen->director = nullptr;
    }
    controllersDict.clear();
    controllersStack.clear();
    currentController = nullptr;
}

void SceneDirector::OnStart()
{
    Unregister();
    for (ScreenController* screen : Object().GetComponentsInChildren<ScreenController>(true)) {
        const auto [it, added] = controllersDict.emplace(std::type_index(typeid(*screen)), screen);
        if (!added) {
            throw std::logic_error("Two screens of class " + screen->TypeName() + " in one scene");
        }
        screen->director = this;
        screen->Init();
    }
}

void SceneDirector::Forget(ScreenController& _screen)
{
    std::erase_if(controllersDict, [&](const auto& _entry) { return _entry.second == &_screen; });
    std::erase(controllersStack, &_screen);
    if (currentController == &_screen) {
        currentController = nullptr;
    }
    _screen.director = nullptr;
}

bool SceneDirector::IsGone(const ScreenController& _screen) { return _screen.Object().IsDestroyPending(); }

void SceneDirector::OnUserBackPressed()
{
    if (currentController == nullptr) {
        throw std::logic_error("The back key reached a scene director with no current screen");
    }
    currentController->OnUserBackPressed();
}

ScreenController& SceneDirector::BackController() const
{
    if (controllersStack.empty()) {
        throw std::logic_error("BackController needs a screen on the stack");
    }
    return *controllersStack.back();
}

void SceneDirector::MakeCurrent(ScreenController& _target)
{
    // A current screen whose object is on its way out is neither hidden nor kept to come
    // back to.
    if (currentController != nullptr) {
        const bool isGone = IsGone(*currentController);
        if (!isGone) {
            currentController->Hide();
        }
        if (!controllersStack.empty() && controllersStack.back() == &_target) {
            controllersStack.pop_back();
        } else if (!isGone) {
            controllersStack.push_back(currentController);
        }
    }
    currentController = &_target;
}

void SceneDirector::ToBackController()
{
    if (controllersStack.empty()) {
        throw std::logic_error("ToBackController needs a screen on the stack");
    }
    ScreenController* back = controllersStack.back();
    controllersStack.pop_back();
    if (currentController != nullptr && !IsGone(*currentController)) {
        currentController->Hide();
    }
    currentController = back;
    currentController->Show();
}

} // namespace Groundwork
