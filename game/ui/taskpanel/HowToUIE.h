// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Numora::UIElements::TaskPanel {

class TaskPanelUIE;

// The first-time line of a mode ("howToText"): what to do, what the sleeping clock and the
// points mean, which keys work, and in a mode with a clock a hint under it ("paceHint") of
// where the pace is set for more time or no clock. It shows below the answers while the mode's first task is
// open, blocks nothing, goes with the first answer and never comes again for that mode;
// that it was seen is kept in the preference store under its own key (not in the player
// record), so a game left before any answer shows it again next time.
class HowToUIE final : public Engine::Component {
public:
    // Adds the line under _panel's answers, bound to _panel's results; with the pace hint
    // under it when _withPaceHint.
    static HowToUIE& Build(TaskPanelUIE& _panel, const char* _textKey, std::string _seenKey, bool _withPaceHint);

    bool IsSeen() const;
    // Bound to the panel's result: any answer (or time-out) ends the how-to for good.
    void OnTaskResult();

protected:
    void OnEnable() override;

private:
    Engine::SceneObject* line = nullptr;
    std::string seenKey;
};

} // namespace Numora::UIElements::TaskPanel
