// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/side/KeyLegendUIE.h"

#include "engine/core/KeyBindings.h"
#include "engine/core/Runtime.h"
#include "game/ui/settings/SettingsPopup.h"

namespace Numora::UIElements::Side {

// Turns action names into the key captions on a set of text plates. AddRow stores a plate with its
// actions, and Refresh takes the first chord of each action and hands the list to PlateText, which
// makes the caption. Refresh runs after each added row and on each enable. Rows hold plain
// pointers to their plates, so a plate has to live as long as the legend.
void KeyLegendUIE::AddRow(Engine::Text& _plate, std::vector<std::string> _actions)
{
    rows.push_back({&_plate, std::move(_actions)});
    Refresh();
}

void KeyLegendUIE::OnEnable()
{
    UIElement::OnEnable();
    Refresh();
}

std::string KeyLegendUIE::PlateText(const std::vector<std::string>& _firstChords)
{
    // Just this exact list in this order is shortened; once 4 is rebound to 5, each key gets its
    // own caption.
    if (_firstChords == std::vector<std::string>{"1", "2", "3", "4"}) {
        return "1\u20134";
    }
    std::string text;
    for (const std::string& chord : _firstChords) {
        std::string caption = chord == "escape" ? "Esc" : chord == "return" ? "Enter" : Settings::SettingsPopup::KeyCaption(chord);
        text += (text.empty() ? "" : " ") + caption;
    }
    return text;
}

void KeyLegendUIE::Refresh()
{
    // A runtime without bindings (a test of the panel alone) keeps the defaults' names.
    const Engine::KeyBindings* bindings =
        Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().Services().Find<Engine::KeyBindings>() : nullptr;
    for (const Row& row : rows) {
        std::vector<std::string> chords;
        for (const std::string& action : row.actions) {
            const std::vector<std::string>* found = nullptr;
            if (bindings != nullptr) {
                found = &bindings->ChordsOf(action);
            } else if (const auto* known = Engine::KeyBindings::FindAction(action)) {
                found = &known->defaults;
            }
            // An action with no chord is passed on as "?", so the list keeps one entry per action.
            chords.push_back(found != nullptr && !found->empty() ? found->front() : "?");
        }
        row.plate->SetContent(PlateText(chords));
    }
}

} // namespace Numora::UIElements::Side
