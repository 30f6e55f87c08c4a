#include "framework/SceneDirector.h"

#include "engine/core/SceneObject.h"

namespace Groundwork {

void SceneDirector::OnStart()
{
    controllersStack.clear();
    controllersDict.clear();
    for (ScreenController* screen : Object().GetComponentsInChildren<ScreenController>(true)) {
        const auto [it, added] = controllersDict.emplace(std::type_index(typeid(*screen)), screen);
        if (!added) {
            throw std::logic_error("Two screens of class " + screen->TypeName() + " in one scene");
        }
        screen->Init();
    }
}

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
    if (currentController != nullptr) {
        currentController->Hide();
        if (!controllersStack.empty() && controllersStack.back() == &_target) {
            controllersStack.pop_back();
        } else {
            controllersStack.push_back(currentController);
        }
        currentController = nullptr;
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
    if (currentController != nullptr) {
        currentController->Hide();
    }
    currentController = back;
    currentController->Show();
}

} // namespace Groundwork
