// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingSets.h"

#include "engine/store/PreferenceStore.h"
#include "game/ResLocaleKeys.h"

#include <algorithm>

namespace Numora::UIControllers::Training {

using Learning::FactSet;

// Keeps the list of saved sets, carries it to and from its stored text, and puts a set into words.
// Read passes the stored string through FromText, and Write stores the result of ToText; Add
// changes only the list in memory, so Write has to follow for the change to last. FromText and Add
// both hold the list to MAX_SETS sets with no two equal. SetLabel stands apart from the codes: it
// builds its words through the string table.
TrainingSets TrainingSets::FromText(std::string_view _text)
{
    TrainingSets read;
    std::size_t at = 0;
    while (at < _text.size() && read.sets.size() < MAX_SETS) {
        // After the last space find returns npos, which min turns into the text's length, so the
        // last code ends there.
        const std::size_t end = std::min(_text.find(' ', at), _text.size());
        const std::string_view code = _text.substr(at, end - at);
        // Moved on before the checks, so the empty piece between two spaces in a row cannot hold
        // the loop in place.
        at = end + 1;
        if (code.empty()) {
            continue;
        }
        const auto set = FactSet::Parse(code);
        // A rejected code takes no slot, as the loop counts the sets kept and not the codes read.
        if (set && !set->Facts().empty() && std::find(read.sets.begin(), read.sets.end(), *set) == read.sets.end()) {
            read.sets.push_back(*set);
        }
    }
    return read;
}

std::string TrainingSets::ToText() const
{
    std::string text;
    for (const FactSet& set : sets) {
        text += (text.empty() ? "" : " ") + set.Format();
    }
    return text;
}

TrainingSets TrainingSets::Read(const Engine::PreferenceStore& _prefs) { return FromText(_prefs.GetString(KEY)); }

bool TrainingSets::Write(Engine::PreferenceStore& _prefs) const
{
    _prefs.SetString(KEY, ToText());
    return _prefs.Save();
}

void TrainingSets::Add(const FactSet& _set)
{
    // Removing an equal set first keeps the others: adding C to A, B, C, D gives C, A, B, D, while
    // adding E gives E, A, B, C.
    sets.erase(std::remove(sets.begin(), sets.end(), _set), sets.end());
    sets.insert(sets.begin(), _set);
    if (sets.size() > MAX_SETS) {
        sets.resize(MAX_SETS);
    }
}

namespace {

// Finds each run of consecutive tables from i to j, so the tables must come in ascending order.
// {1, 2, 3, 5, 6} gives "1–3, 5, 6".
std::string TablesText(const std::vector<std::int32_t>& _tables)
{
    std::string text;
    for (std::size_t i = 0; i < _tables.size();) {
        std::size_t j = i;
        while (j + 1 < _tables.size() && _tables[j + 1] == _tables[j] + 1) {
            ++j;
        }
        text += (text.empty() ? "" : ", ");
        // A run of three or more reads as a range, as the set's code writes it.
        if (j >= i + 2) {
            text += std::to_string(_tables[i]) + "–" + std::to_string(_tables[j]);
        } else {
            text += std::to_string(_tables[i]);
            if (j > i) {
                text += ", " + std::to_string(_tables[j]);
            }
        }
        i = j + 1;
    }
    return text;
}

} // namespace

std::string SetLabel(const FactSet& _set, std::string (*_text)(const std::string& _key))
{
    std::string label;
    for (const FactSet::Part& part : _set.Parts()) {
        label += label.empty() ? "" : ", ";
        switch (part.kind) {
        case FactSet::Kind::ADD_WITHIN:
        case FactSet::Kind::SUB_WITHIN:
            label += std::string(part.kind == FactSet::Kind::ADD_WITHIN ? "+ " : "- ") +
                     _text(ResLocaleKeys::Sets_Within) + " " + std::to_string(part.within);
            if (part.acrossTen) {
                label += " " + _text(ResLocaleKeys::Sets_AcrossTen);
            }
            break;
        case FactSet::Kind::MUL_BY:
        case FactSet::Kind::DIV_BY:
            label += std::string(part.kind == FactSet::Kind::MUL_BY ? "× " : "÷ ") + _text(ResLocaleKeys::Sets_By) +
                     " " + TablesText(part.tables);
            break;
        }
    }
    return label;
}

} // namespace Numora::UIControllers::Training
