// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a mode built with fakes is given besides its record (each test keeps its own record
// fake, as each checks a different use of it), and a hand that answers on its task panel.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/managers/AnalyticsParams.h"
#include "game/screens/ModeDependencies.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Numora::Testing {

// What the fakes were asked, in order.
using Journal = std::vector<std::string>;

// Seven points a task, whatever the settings.
class FakeScorer final : public ModeScorer {
public:
    std::int32_t Scores(std::int32_t, std::int32_t) const override { return 7; }
    std::int32_t ScoresByTime(std::int32_t, std::int32_t, float, float) const override { return 7; }
};

class FakeAnalytics final : public AnalyticsSink {
public:
    explicit FakeAnalytics(Journal& _journal) : journal(_journal) {}
    void Send(const std::string& _eventName) override { journal.push_back(_eventName); }
    void Send(const std::string& _eventName, const Managers::AnalyticsParams& _params) override
    {
        journal.push_back(_eventName + " " + std::to_string(_params.Size()));
    }

private:
    Journal& journal;
};

inline std::string FakeText(const std::string& _key) { return "<" + _key + ">"; }

// Picks the right answer, or a wrong one, of the task on _area's panel and lets the frames
// of its feedback run (after a miss, through to the next task).
inline void AnswerOnPanel(Engine::Runtime& _runtime, Engine::SceneObject& _area,
                          UIElements::TaskPanel::TaskPanelUIE& _panel, bool _isRight)
{
    constexpr double FRAME = 1.0 / 60.0;
    const int value = _panel.Task().Expression().Value();
    for (int i = 0; i < 4; ++i) {
        auto* button =
            _area.Find("taskPanel/buttons/" + std::to_string(i))->GetComponent<UIElements::TaskPanel::AnswerBtn>();
        if ((button->Answer().Value() == value) == _isRight) {
            _panel.OnAnswerBtnSelect(*button);
            for (int frame = 0; frame < (_isRight ? 1 : 21); ++frame) {
                _runtime.RunFrame(FRAME);
            }
            if (!_isRight) {
                _panel.OnNextEvent();
            }
            return;
        }
    }
    throw std::logic_error("no such answer on the panel");
}

} // namespace Numora::Testing
