// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/side/AnswerStripUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/taskpanel/AnswerBtn.h"

namespace Numora::UIElements::Side {

namespace {

// Keeps the answers of one game in a list and writes the newest of them into a fixed set of text
// cells. Add and Clear change the list and then call Refresh, which rewrites the cells from it, so
// the two stay in step. Answers may come before SetParts: with no cells Refresh writes nothing,
// and the list is shown once the parts arrive.
std::string Tr(const char* _key) { return Groundwork::Managers::Localization::String(_key); }

} // namespace

std::string AnswerStripUIE::CellText(const Entry& _entry)
{
    const char* mark = _entry.outcome == History::Outcome::CORRECT ? TaskPanel::AnswerBtn::MARK_RIGHT
                                                                   : TaskPanel::AnswerBtn::MARK_WRONG;
    // Milliseconds become seconds with one decimal in the current culture, so 1800 gives 1.8
    // before the unit.
    return std::string(mark) + " " +
           Engine::Culture::Current().FormatNumber(static_cast<double>(_entry.responseMs) / 1000.0, "0.0") + " " +
           Tr(ResLocaleKeys::Progress_Seconds);
}

void AnswerStripUIE::Clear()
{
    entries.clear();
    Refresh();
}

void AnswerStripUIE::Add(History::Outcome _outcome, std::int64_t _responseMs)
{
    entries.push_back({_outcome, _responseMs});
    Refresh();
}

void AnswerStripUIE::ShowScore(std::optional<std::int32_t> _score, std::optional<std::int32_t> _best)
{
    // A line whose text is not set yet is skipped, and its value is not kept for later.
    if (parts.score != nullptr) {
        parts.score->Object().SetActive(_score.has_value());
        if (_score) {
            parts.score->SetContent(Tr(ResLocaleKeys::Side_Score) + ": " + Engine::Culture::Current().FormatInt(*_score));
        }
    }
    if (parts.best != nullptr) {
        parts.best->Object().SetActive(_best.has_value());
        if (_best) {
            parts.best->SetContent(Tr(ResLocaleKeys::Side_ToBeat) + ": " + Engine::Culture::Current().FormatInt(*_best));
        }
    }
}

void AnswerStripUIE::Refresh()
{
    // The latest answers fill the cells from the first one on.
    const std::size_t first = entries.size() > parts.cells.size() ? entries.size() - parts.cells.size() : 0;
    for (std::size_t i = 0; i < parts.cells.size(); ++i) {
        Engine::Text* cell = parts.cells[i];
        const std::size_t at = first + i;
        cell->Object().SetActive(at < entries.size());
        if (at < entries.size()) {
            cell->SetContent(CellText(entries[at]));
        }
    }
}

} // namespace Numora::UIElements::Side
