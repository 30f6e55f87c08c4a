// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/side/ProgressSummaryUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"

#include <cmath>

namespace Numora::UIElements::Side {

// Shows a progress report as two lines of text, or an empty-state object in their place. Show
// chooses between them by the report's IsEmpty, and Line adds up the kinds of one period before it
// works out a single percentage. SetParts has to come before Show, which uses all four parts.
std::string ProgressSummaryUIE::Line(const std::vector<History::KindStats>& _kinds)
{
    std::int64_t answers = 0;
    std::int64_t correct = 0;
    for (const History::KindStats& kind : _kinds) {
        answers += kind.answers;
        correct += kind.correct;
    }
    const Engine::Culture& culture = Engine::Culture::Current();
    const auto tr = [](const char* _key) { return Groundwork::Managers::Localization::String(_key); };
    // The share is taken from the sums, so kinds with more answers weigh more: 9 of 10 and 10 of
    // 30 make 19 of 40, which is 47.5 and rounds to 48. No answers give 0 instead of a division by
    // zero.
    const std::int64_t percent =
        answers > 0 ? std::llround(static_cast<double>(correct) * 100.0 / static_cast<double>(answers)) : 0;
    return tr(ResLocaleKeys::Progress_ColAnswers) + ": " + culture.FormatInt(answers) + " · " +
           tr(ResLocaleKeys::Progress_ColRight) + ": " + culture.FormatInt(percent) + "%";
}

void ProgressSummaryUIE::Show(const History::ProgressReport& _report)
{
    const bool empty = _report.IsEmpty();
    parts.figures->SetActive(!empty);
    parts.empty->SetActive(empty);
    if (!empty) {
        parts.week->SetContent(Line(_report.week));
        parts.allTime->SetContent(Line(_report.allTime));
    }
}

} // namespace Numora::UIElements::Side
