// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/Text.h"
#include "game/screens/UIElement.h"

#include <string>
#include <vector>

namespace Numora::UIElements::Side {

// The key legend beside a game: each row's plate names the key its action has now, read
// again whenever the legend shows, so a key changed in the settings is the key it shows.
class KeyLegendUIE final : public UIElement {
public:
    // A plate's text and the actions it names (the four answers share one plate).
    void AddRow(Engine::Text& _plate, std::vector<std::string> _actions);
    void Refresh();

    // What a plate says for _actions' first keys: "1–4" for the four answers on their
    // default keys, the keys one by one otherwise; "Esc" and "Enter" for the long names.
    static std::string PlateText(const std::vector<std::string>& _firstChords);

protected:
    void OnEnable() override;

private:
    struct Row {
        Engine::Text* plate;
        std::vector<std::string> actions;
    };
    std::vector<Row> rows;
};

} // namespace Numora::UIElements::Side
