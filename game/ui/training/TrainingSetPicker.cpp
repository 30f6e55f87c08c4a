// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingSetPicker.h"

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/managers/AnalyticsManager.h"
#include "game/ui/training/TrainingFocus.h"

#include <stdexcept>

namespace Numora::UIControllers::Training {

using Learning::FactSet;

// Runs the popup in which button presses become a choice of what to train. SetParts and SetFocus
// have to come before the first Show, which throws without a focus and draws captions through the
// stored parts. The toggles and range buttons change only tableOn, addWithin and subWithin;
// Refresh rewrites the captions from these, and Draft builds the set anew from them at each call,
// so there is no second copy to keep in step. A press that settles the choice changes the focus
// and then goes through Close, which tells the listener whether a new session should start.
void TrainingSetPicker::SetParts(const Parts& _parts, std::string (*_text)(const std::string& _key))
{
    bool complete = _parts.path != nullptr && _parts.add != nullptr && _parts.sub != nullptr &&
                    _parts.draft != nullptr && _text != nullptr;
    for (std::size_t i = 0; i < TrainingSets::MAX_SETS; ++i) {
        complete = complete && _parts.saved[i] != nullptr && _parts.savedButtons[i] != nullptr;
    }
    for (const Engine::Text* table : _parts.tables) {
        complete = complete && table != nullptr;
    }
    // Checked before anything is stored, so a throw leaves the former parts in place and Refresh
    // can use the pointers without null checks.
    if (!complete) {
        throw std::invalid_argument("TrainingSetPicker needs all of its buttons' captions and a string table");
    }
    parts = _parts;
    text = _text;
}

void TrainingSetPicker::Show()
{
    if (focus == nullptr) {
        throw std::logic_error("TrainingSetPicker has no focus to set");
    }
    saved = TrainingSets::Read(Engine::PreferenceStore::Instance());
    tableOn.fill(false);
    addWithin = 0;
    subWithin = 0;
    Refresh();
    BasePopup::Show();
}

// The parts come in a fixed order, tables ascending, then +, then -, whatever the order of the
// presses. Tables 9 and 3 with addWithin 2 give MUL_BY {3, 9} and ADD_WITHIN 20.
std::optional<FactSet> TrainingSetPicker::Draft() const
{
    std::vector<FactSet::Part> draft;
    FactSet::Part times{.kind = FactSet::Kind::MUL_BY, .within = 0, .acrossTen = false, .tables = {}};
    for (int table = 1; table <= TABLES; ++table) {
        if (tableOn[static_cast<std::size_t>(table - 1)]) {
            times.tables.push_back(table);
        }
    }
    if (!times.tables.empty()) {
        draft.push_back(times);
    }
    for (const auto& [kind, index] : {std::pair{FactSet::Kind::ADD_WITHIN, addWithin},
                                      std::pair{FactSet::Kind::SUB_WITHIN, subWithin}}) {
        if (WITHIN[index] > 0) {
            draft.push_back({.kind = kind, .within = WITHIN[index], .acrossTen = false, .tables = {}});
        }
    }
    if (draft.empty()) {
        return std::nullopt;
    }
    return FactSet(std::move(draft));
}

void TrainingSetPicker::Refresh()
{
    // An empty current choice means the path, so the mark goes to the path's caption or to a saved
    // set equal to the chosen one.
    const auto& current = focus->Current();
    parts.path->SetContent(text(ResLocaleKeys::Sets_Path) + (current ? "" : MARK));
    for (std::size_t i = 0; i < TrainingSets::MAX_SETS; ++i) {
        const bool kept = i < saved.Sets().size();
        parts.savedButtons[i]->SetActive(kept);
        if (kept) {
            const FactSet& set = saved.Sets()[i];
            parts.saved[i]->SetContent(SetLabel(set, text) + (current && current->set == set ? MARK : ""));
        }
    }
    for (std::size_t i = 0; i < TABLES; ++i) {
        parts.tables[i]->SetContent(std::to_string(i + 1) + (tableOn[i] ? MARK : ""));
    }
    auto range = [&](const char* _sign, std::size_t _index) {
        return std::string(_sign) + " " +
               (WITHIN[_index] > 0 ? text(ResLocaleKeys::Sets_Within) + " " + std::to_string(WITHIN[_index])
                                   : text(ResLocaleKeys::Sets_Off));
    };
    parts.add->SetContent(range("+", addWithin));
    parts.sub->SetContent(range("-", subWithin));
    const auto draft = Draft();
    parts.draft->SetContent(draft ? SetLabel(*draft, text) : text(ResLocaleKeys::Sets_Empty));
}

void TrainingSetPicker::OnPathPressed()
{
    if (!TakesInput()) {
        return;
    }
    // The focus has to change before Close, since a listener may prepare the next session from it
    // within that call.
    focus->ChoosePath();
    Close(AnalyticsEvents::TRN_SETS_B_PATH, true);
}

void TrainingSetPicker::OnPlacementPressed()
{
    if (!TakesInput()) {
        return;
    }
    focus->AskPlacement();
    Close(AnalyticsEvents::TRN_SETS_B_PLACEMENT, true);
}

void TrainingSetPicker::OnSavedPressed(std::size_t _index)
{
    // There can be fewer saved sets than buttons, so the index is checked against the list and not
    // against MAX_SETS.
    if (!TakesInput() || _index >= saved.Sets().size()) {
        return;
    }
    focus->Choose(saved.Sets()[_index]);
    Close(AnalyticsEvents::TRN_SETS_B_SAVED, true);
}

void TrainingSetPicker::OnTablePressed(int _table)
{
    if (_table < 1 || _table > TABLES) {
        throw std::out_of_range("A × table toggle of the set picker is 1 to 10");
    }
    auto& on = tableOn[static_cast<std::size_t>(_table - 1)];
    on = !on;
    Refresh();
}

void TrainingSetPicker::OnAddPressed()
{
    // Wraps round through 0, 10, 20 and 100, so the fourth press turns the range off again.
    addWithin = (addWithin + 1) % WITHIN.size();
    Refresh();
}

void TrainingSetPicker::OnSubPressed()
{
    subWithin = (subWithin + 1) % WITHIN.size();
    Refresh();
}

void TrainingSetPicker::OnSaveTrainPressed()
{
    const auto draft = Draft();
    // With no table and no range on there is no draft, and the press neither saves nor closes.
    if (!TakesInput() || !draft) {
        return;
    }
    saved.Add(*draft);
    // A failed save has told the player already; the set is still trained now.
    saved.Write(Engine::PreferenceStore::Instance());
    focus->Choose(*draft);
    Close(AnalyticsEvents::TRN_SETS_B_SAVE, true);
}

void TrainingSetPicker::OnCancelPressed()
{
    if (TakesInput()) {
        Close(AnalyticsEvents::TRN_SETS_B_CANCEL, false);
    }
}

void TrainingSetPicker::OnBackPressed()
{
    if (TakesInput()) {
        Close(AnalyticsEvents::TRN_SETS_B_SYS_BACK, false);
    }
}

// The result goes out last, so a listener that starts a session does so after Hide has been
// called.
void TrainingSetPicker::Close(const char* _event, bool _chosen)
{
    Managers::AnalyticsManager::SendEvent(_event);
    Hide();
    resultEvent.Invoke(_chosen);
}

} // namespace Numora::UIControllers::Training
