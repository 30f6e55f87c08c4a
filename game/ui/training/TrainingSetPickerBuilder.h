// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace Engine {
class SceneObject;
}

namespace Numora::UIControllers::Training {

class TrainingSetPicker;

// Builds the set picker ("setPicker") over Training's area, hidden; _text reads the string table.
class TrainingSetPickerBuilder {
public:
    static TrainingSetPicker& Build(Engine::SceneObject& _area, std::string (*_text)(const std::string& _key));
};

} // namespace Numora::UIControllers::Training
