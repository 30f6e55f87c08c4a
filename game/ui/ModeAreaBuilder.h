// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneObject.h"
#include "framework/SimpleEvent.h"
#include "game/colors/ColoredType.h"
#include "game/data/GameMode.h"
#include "game/screens/ModeDependencies.h"
#include "game/screens/ModeHooks.h"
#include "game/ui/scores/ResultDialogBuilder.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Numora::UIElements::Scores {
class ScoresUIE;
}
namespace Numora::UIElements::TaskPanel {
class TaskPanelUIE;
}

namespace Numora::UIElements {

// What a screen needs of a built mode area.
template <class Controller>
struct ModeArea {
    Engine::SceneObject& object;
    Controller& controller;
    // The on-screen back button; the screen binds it (its press is a back press with
    // _isSystem false on the road through the screen).
    Engine::Button& backButton;
    // How a host screen drives the mode.
    ModeHooks hooks;
};

// What a mode's area builder tells the shared one: its names, its first-time line, the
// controller's own calls for the host screen and the piece only it has at the top.
template <class Controller>
struct ModeAreaConfig {
    Data::GameMode gameMode = Data::GameMode::QUIZ;
    const char* name = "";      // the hooks' name: "Quiz"
    const char* showEvent = ""; // sent once the screen has moved in and the game starts
    const char* objectName = "";     // the area object: "quizUIC"
    const char* controllerName = ""; // the controller's name for its handlers: "QuizUIC"
    const char* howToKey = "";       // the first-time line's string
    const char* howToSeenKey = "";   // the preference that remembers it was seen
    void (Controller::*prepare)() = nullptr;
    void (Controller::*start)() = nullptr;
    void (Controller::*back)(bool _isSystem) = nullptr;
    Groundwork::SimpleEvent& (Controller::*endEvent)() = nullptr;
    // While it holds after a game ended, back presses wait; none for a mode that ends at once.
    bool (Controller::*isClosing)() const = nullptr;
    // Adds the mode's own piece at the top right (level info, task counter), between the
    // score and the task panel; may be empty.
    std::function<void(Engine::SceneObject& _area, Controller& _controller)> addTopRight;
    // What the controller uses; the running game's when none is given.
    const ModeDependencies* dependencies = nullptr;
};

// The mode's own card at the top right, between the score and the task panel: a muted
// caption over a large value.
struct TopRightCardConfig {
    const char* name = "";        // the card object, which carries the mode's component
    float height = 0.0f;
    const char* captionName = "";
    const char* captionKey = "";
    const char* valueName = "";
    const char* initialValue = ""; // shown until the game sets it
    float valueSize = 0.0f;
};

template <class Info>
struct TopRightCard {
    Info& info;
    Engine::Text& value;
};

// How a mode's result popup differs from the others'.
struct ResultCardConfig {
    float dialogHeight = 0.0f;
    Colors::ColoredType restartRole = Colors::ColoredType::FIELD;
    bool isRestartBold = false;
    // Adds the mode's own buttons above Restart, before it in the card; may be empty.
    std::function<void(Engine::SceneObject& _dialog)> addAbove;
};

// Builds what all mode areas repeat: the area object "<objectName>" under _parent (a
// rectangle under a canvas, filled by the area) with the controller on it, the back button
// and score at the top, the task panel with its first-time line in the middle, and the
// hooks a host screen drives the mode by. The area starts active; the screen decides when
// it shows. The mode then adds what lies over the panel (result popup, settings).
//
// Every mode area is themed, with captions bound to the string table; every object carries
// the name of the field that refers to it, and every listener the area needs is bound in
// its builder by its handler's name.
class ModeAreaBuilder {
public:
    // Sets the controller's score counter and task panel and binds its OnTaskResultEvent and
    // OnTaskNextEvent as "<controllerName>.OnTaskResultEvent" and "….OnTaskNextEvent".
    template <class Controller>
    static ModeArea<Controller> Build(Engine::SceneObject& _parent, const ModeAreaConfig<Controller>& _config)
    {
        Engine::SceneObject& object = AreaObject(_parent, _config.objectName);
        auto& controller = object.AddComponent<Controller>();
        PanelConfig panel{_config.gameMode, _config.howToKey, _config.howToSeenKey, _config.controllerName, {},
                          [&controller](bool _result, float _remainingTime) {
                              controller.OnTaskResultEvent(_result, _remainingTime);
                          },
                          [&controller] { controller.OnTaskNextEvent(); }};
        if (_config.addTopRight) {
            panel.addTopRight = [&controller, &_config](Engine::SceneObject& _area) { _config.addTopRight(_area, controller); };
        }
        const Parts parts = BuildParts(object, panel);
        controller.SetScoresUIE(&parts.scores);
        controller.SetTaskPanel(&parts.panel);
        const ModeDependencies& dependencies =
            _config.dependencies != nullptr ? *_config.dependencies : ModeDependencies::OfGame();
        controller.SetDependencies(dependencies);
        UseTexts(parts, dependencies);

        ModeHooks hooks = ModeHooks::Of(controller, _config.gameMode, _config.name, _config.showEvent, parts.backButton,
                                        (controller.*_config.endEvent)(), _config.prepare, _config.start, _config.back);
        if (_config.isClosing != nullptr) {
            hooks.isClosing = [&controller, isClosing = _config.isClosing] { return (controller.*isClosing)(); };
        }
        return {object, controller, parts.backButton, std::move(hooks)};
    }

    // Gives _controller its result popup and binds the popup's choice to the controller's
    // OnResultPopupEvent as _handlerName.
    template <class Controller, class Popup>
    static void AttachResultPopup(Controller& _controller, Popup& _popup, const char* _handlerName)
    {
        _controller.SetResultPopup(&_popup);
        _popup.GetResultEvent().Bind(_handlerName, [&_controller](typename Popup::Result _result) {
            _controller.OnResultPopupEvent(_result);
        });
    }

    // Builds the top right card under _area with an Info on it; the mode gives the Info its
    // value text and adds what else only it shows.
    template <class Info>
    static TopRightCard<Info> BuildTopRightCard(Engine::SceneObject& _area, const TopRightCardConfig& _config)
    {
        Engine::SceneObject& object = TopRightObject(_area, _config);
        auto& info = object.AddComponent<Info>();
        return {info, TopRightContent(object, _config)};
    }

    // Builds the mode's result popup over _area, switched off: the frame, what the mode adds
    // above, Restart (which takes the keyboard first unless the mode's own buttons do) and
    // End, bound to the popup (ResultDialogBuilder::AddPopup). The mode binds its own buttons.
    template <class Popup>
    static Popup& BuildResultPopup(Engine::SceneObject& _area, const ResultCardConfig& _config)
    {
        const ResultCard card = BuildResultCard(_area, _config);
        auto& popup = Scores::ResultDialogBuilder::AddPopup<Popup>(card.frame, card.restart, card.end);
        card.frame.object.SetActive(false);
        return popup;
    }

private:
    struct ResultCard {
        Scores::ResultDialog frame;
        Engine::SceneObject& restart;
        Engine::SceneObject& end;
    };
    // The parts every mode area has.
    struct Parts {
        Engine::Button& backButton;
        Scores::ScoresUIE& scores;
        TaskPanel::TaskPanelUIE& panel;
    };
    struct PanelConfig {
        Data::GameMode gameMode;
        const char* howToKey;
        const char* howToSeenKey;
        std::string controllerName;
        std::function<void(Engine::SceneObject& _area)> addTopRight;
        std::function<void(bool, float)> onTaskResult;
        std::function<void()> onTaskNext;
    };

    static Engine::SceneObject& AreaObject(Engine::SceneObject& _parent, const char* _name);
    static Parts BuildParts(Engine::SceneObject& _area, const PanelConfig& _panel);
    // The parts' texts that change in play come from _dependencies' string table.
    static void UseTexts(const Parts& _parts, const ModeDependencies& _dependencies);
    static Engine::SceneObject& TopRightObject(Engine::SceneObject& _area, const TopRightCardConfig& _config);
    static Engine::Text& TopRightContent(Engine::SceneObject& _card, const TopRightCardConfig& _config);
    static ResultCard BuildResultCard(Engine::SceneObject& _area, const ResultCardConfig& _config);
};

} // namespace Numora::UIElements
