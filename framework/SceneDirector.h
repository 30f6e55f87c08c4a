// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "framework/ScreenController.h"

#include <map>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace Groundwork {

// The one director of a scene: it registers the scene's screens by their concrete class,
// knows the current one and keeps a stack of the screens that were left. The application
// director hands it the back key, which goes to the current screen.
//
// A screen that is destroyed leaves the table, the stack and the current place by itself;
// one whose object is being destroyed (at the end of this frame) is not hidden any more
// nor put on the stack. Screens and director may go in either order.
class SceneDirector : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "SceneDirector";

    SceneDirector() = default;
    ~SceneDirector() override;

    virtual void OnUserBackPressed();

protected:
    // Registers every screen below this object, inactive ones included, and calls Init().
    void OnStart() override;

    ScreenController* CurrentController() const { return currentController; }
    // The top of the stack; the stack must not be empty.
    ScreenController& BackController() const;

    // Makes the screen of class T current and returns it, without showing it; the screen
    // that was current is hidden (unless it is going) and kept on the stack.
    template <class T>
    T& SetCurrentController()
    {
        auto it = controllersDict.find(std::type_index(typeid(T)));
        if (it == controllersDict.end()) {
            throw std::logic_error("No screen of the asked class is registered");
        }
        MakeCurrent(*it->second);
        return static_cast<T&>(*it->second);
    }
    // Returns to the screen on top of the stack and shows it.
    void ToBackController();

private:
    friend class ScreenController;

    void MakeCurrent(ScreenController& _target);
    // A screen going away: every reference to it is dropped.
    void Forget(ScreenController& _screen);
    void Unregister();
    static bool IsGone(const ScreenController& _screen);

    std::map<std::type_index, ScreenController*> controllersDict;
    std::vector<ScreenController*> controllersStack;
    ScreenController* currentController = nullptr;
};

} // namespace Groundwork
