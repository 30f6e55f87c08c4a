// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/classroom/AssignmentLineUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/history/HistoryRecorder.h"
#include "game/history/HistoryStore.h"
#include "game/learning/FactSet.h"
#include "game/ui/classroom/SessionBatches.h"
#include "game/ui/training/TrainingFocus.h"
#include "game/ui/mainmenu/MainMenuUIC.h"

#include <algorithm>
#include <string>

namespace Numora::UIControllers::Classroom {

using Engine::ClassroomClient;

namespace {

std::string Tr(const char* _key) { return Groundwork::Managers::Localization::String(_key); }

std::string Filled(std::string _text, const std::string& _first, const std::string& _second = "")
{
    return Groundwork::Managers::Localization::Filled(std::move(_text), {_first, _second});
}

ClassroomClient* Client()
{
    return Engine::Services::HasCurrent() ? &Engine::Services::Current().Classroom() : nullptr;
}

} // namespace

void AssignmentLineUIE::SetParts(MainMenu::MainMenuUIC& _menu, Engine::SceneObject& _card, Engine::Text& _title,
                                 Engine::Text& _goal, Engine::SceneObject* _tagline)
{
    menu = &_menu;
    card = &_card;
    title = &_title;
    goal = &_goal;
    tagline = _tagline;
    card->SetActive(false);
}

std::string AssignmentLineUIE::TitleLine(const ClassroomClient::Assignment& _assignment)
{
    // A long set is cut to what the card holds on one line.
    std::string line = Filled(Tr(ResLocaleKeys::Class_Assignment), SetText(_assignment.set));
    if (Engine::Utf8::CodePointCount(line) > TITLE_CHARACTERS) {
        std::string cut;
        for (std::size_t at = 0; at < line.size() && Engine::Utf8::CodePointCount(cut) < TITLE_CHARACTERS - 1;) {
            const std::size_t length = std::max<std::size_t>(1, Engine::Utf8::At(line, at).length);
            cut.append(line, at, length);
            at += length;
        }
        line = cut + "…";
    }
    return line;
}

std::string AssignmentLineUIE::GoalLine(const ClassroomClient::Assignment& _assignment, std::int64_t _done)
{
    if (_assignment.goal <= 0) {
        return _assignment.due.empty() ? Tr(ResLocaleKeys::Class_NoGoal)
                                       : Filled(Tr(ResLocaleKeys::Class_Due), _assignment.due);
    }
    const char* key = _assignment.goalKind == "minutes" ? ResLocaleKeys::Class_GoalMinutes : ResLocaleKeys::Class_GoalAnswers;
    std::string line = Filled(Tr(key), std::to_string(_done), std::to_string(_assignment.goal));
    if (_done >= _assignment.goal) {
        line += " ✓";
    }
    if (!_assignment.due.empty()) {
        line += "  ·  " + Filled(Tr(ResLocaleKeys::Class_Due), _assignment.due);
    }
    return line;
}

std::int64_t AssignmentLineUIE::DoneToday(const ClassroomClient::Assignment& _assignment)
{
    History::HistoryRecorder* recorder = History::HistoryRecorder::Current();
    if (recorder == nullptr) {
        return 0;
    }
    // Everything queued is in the file first; the recorder's own read waits the same way.
    recorder->Flush();
    const History::HistoryStore store(recorder->File(), History::HistoryStore::Access::READ_ONLY);
    std::int64_t answers = 0;
    std::int64_t ms = 0;
    // From the start of the pupil's day, or from when the teacher set the assignment, if later.
    const History::UtcMillis since =
        std::max(LocalDayStart(recorder->Now()), ParseIsoTime(_assignment.created).value_or(0));
    store.ForEachAnswer(since, [&](const History::StoredAnswer& _answer) {
        if (_answer.mode == "TRAINING") {
            ++answers;
            ms += _answer.answer.responseMs;
        }
    });
    return _assignment.goalKind == "minutes" ? ms / 60'000 : answers;
}

std::string AssignmentLineUIE::SetText(const std::string& _set)
{
    std::string text;
    for (const char character : _set) {
        switch (character) {
        case 'm': text += "× "; break;
        case 'd': text += "÷ "; break;
        case 'a': text += "+ "; break;
        case 's': text += "− "; break;
        case 'c': break; // across a ten: a detail the teacher chose, not the pupil's to read
        case '/': text += " · "; break;
        default: text += character;
        }
    }
    return text;
}

void AssignmentLineUIE::OnEnable()
{
    shown.reset();
    seenVersion = -1;
    if (ClassroomClient* client = Client(); client != nullptr && client->IsJoined()) {
        QueueNewSessions();
        client->FetchAssignment({});
    }
    Refresh();
}

void AssignmentLineUIE::OnFrame()
{
    // The assignment's answer comes a few frames after the menu shows.
    const ClassroomClient* client = Client();
    if (client != nullptr && client->StateVersion() != seenVersion) {
        Refresh();
    }
}

void AssignmentLineUIE::Refresh()
{
    if (card == nullptr) {
        return;
    }
    const ClassroomClient* client = Client();
    seenVersion = client != nullptr ? client->StateVersion() : -1;
    const std::optional<ClassroomClient::Assignment> current =
        client != nullptr ? client->CurrentAssignment() : std::nullopt;
    if (current == shown && (card->IsActiveSelf() == current.has_value())) {
        return;
    }
    // While an assignment is current, Training trains it, from this card or the mode's button.
    FocusOn(current);
    Show(current, current ? DoneToday(*current) : 0);
}

void AssignmentLineUIE::Show(const std::optional<ClassroomClient::Assignment>& _assignment, std::int64_t _done)
{
    shown = _assignment;
    if (card == nullptr) {
        return;
    }
    card->SetActive(_assignment.has_value());
    if (tagline != nullptr) {
        tagline->SetActive(!_assignment.has_value());
    }
    if (_assignment) {
        title->SetContent(TitleLine(*_assignment));
        goal->SetContent(GoalLine(*_assignment, _done));
    }
}

bool AssignmentLineUIE::FocusOn(const std::optional<ClassroomClient::Assignment>& _assignment)
{
    Training::TrainingFocus& focus = Training::TrainingFocus::OfGame();
    const std::string label = Tr(ResLocaleKeys::Class_AssignmentName);
    const std::optional<Learning::FactSet> set =
        _assignment ? Learning::FactSet::Parse(_assignment->set) : std::optional<Learning::FactSet>();
    if (set && !set->Facts().empty()) {
        focus.Choose(*set, label);
        return true;
    }
    // The assignment is over (or its set is not one this game knows): back to the path,
    // unless the player chose another set since.
    if (focus.Current() && focus.Current()->name == label) {
        focus.ChoosePath();
    }
    return false;
}

void AssignmentLineUIE::OnPressed()
{
    if (menu != nullptr && FocusOn(shown)) {
        menu->OnTrainFocus();
    }
}

} // namespace Numora::UIControllers::Classroom
