// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Engine {

class Runtime;

class CanvasGroup;
class SceneObject;
class Text;

// A short notice near the bottom of the screen that answers an action which shows nothing
// else ("Copied"). It stays SHOW_TIME seconds, then fades out in FADE_TIME; a new notice
// replaces the one showing and starts the time again. One toast is current per runtime:
// the last one enabled.
class Toast final : public Component {
public:
    static constexpr float SHOW_TIME = 2.0f;
    static constexpr float FADE_TIME = 0.3f;

    // Shows _text on the running game's toast; does nothing in a run without one.
    static void Show(const std::string& _text);
    static Toast* Current();

    // Scene configuration: the badge that shows and fades, and its text.
    void SetParts(SceneObject& _badge, CanvasGroup& _group, Text& _text);
    void ShowText(const std::string& _text);
    bool IsShowing() const;
    // The last notice shown, for automation.
    const std::string& LastText() const { return lastText; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    // The runtime whose services list this toast while it is enabled.
    Runtime* listedWith = nullptr;
    SceneObject* badge = nullptr;
    CanvasGroup* group = nullptr;
    Text* text = nullptr;
    std::string lastText;
    float elapsed = 0.0f;
};

} // namespace Engine
