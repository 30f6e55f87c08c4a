// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "framework/SimpleEvent.h"
#include "game/data/LevelConfig.h"
#include "game/screens/ModeDependencies.h"
#include "game/screens/UIController.h"

#include <string>

namespace Numora::UIControllers::Practice {

// The Practice settings panel: one toggle that shows or hides three setting buttons
// (through the animator's "IsShow" boolean), and those three buttons, which step the
// tier, the number of operations and the operation of the configuration being edited.
//
// The configuration is not owned: it is the player record's Practice settings, changed
// in place, so every change persists with the record. Each setting button changes its
// value, refreshes the captions, sends its analytics event and then raises
// configChangedEv, whether or not the buttons are currently shown.
class SettingsUIE : public UIController {
public:
    static constexpr int BOOL_IsShow = Engine::Animator::StringToHash("IsShow");

    // Scene configuration.
    void SetSettingsAnimator(Engine::Animator* _settingsAnimator) { settingsAnimator.Set(_settingsAnimator); }
    void SetTierText(Engine::Text* _tierText) { tierText.Set(_tierText); }
    void SetExprCountText(Engine::Text* _exprCountText) { exprCountText.Set(_exprCountText); }
    void SetOperationText(Engine::Text* _operationText) { operationText.Set(_operationText); }
    // Where the buttons' events go (the mode's sink, which outlives the scene).
    void SetAnalytics(AnalyticsSink& _analytics) { analytics = &_analytics; }
    // Raised after every change of a setting.
    Groundwork::SimpleEvent& ConfigChangedEv() { return configChangedEv; }

    // A line of the string table by its key.
    using TextSource = std::string (*)(const std::string& _key);

    // Starts editing _config (which must outlive this panel's use of it); _prefix goes in
    // front of the tier number; _text gives the captions' words. Called at the start of
    // each practice game.
    void Setup(Data::LevelConfig& _config, std::string _prefix, TextSource _text = &DefaultText);

    // The settings toggle.
    void OnSettingsPressed();
    // EASY, MEDIUM, HIGH, EASY...
    void OnTierPressed();
    // 1, 2, 3, 4, 1... (a stored 0 steps to 1, any value of 4 or more to 1).
    void OnExprCountPressed();
    // +, -, ×, ÷, +...
    void OnOperationPressed();

    // Index into Constants::Tiers of the chosen tier.
    int TierId() const { return tierId; }
    // Whether the setting buttons are meant to be shown.
    bool IsShowingButtons() const { return isShowButtons; }

    // The caption of an operation as tasks write it: "+", "−" (the minus sign), "×", "÷";
    // empty for anything else.
    static std::string OperationSign(Data::Operation _operation);
    // The operation count in words of the current language: "1 operation", "2 operations".
    static std::string CountCaption(int _expressionsCount, TextSource _text = &DefaultText);

protected:
    void OnEnable() override;

private:
    AnalyticsSink& Analytics() const;
    AnalyticsSink* analytics = nullptr;
    // The running game's string table.
    static std::string DefaultText(const std::string& _key);

    bool IsShowButtons() const { return isShowButtons; }
    void SetIsShowButtons(bool _isShowButtons);
    void RefreshView();
    Data::LevelConfig& Config() const;

    Engine::SceneRef<Engine::Animator> settingsAnimator{*this, "its settings animator"};
    Engine::SceneRef<Engine::Text> tierText{*this, "its tier text"};
    Engine::SceneRef<Engine::Text> exprCountText{*this, "its operation-count text"};
    Engine::SceneRef<Engine::Text> operationText{*this, "its operation text"};
    Groundwork::SimpleEvent configChangedEv;
    Data::LevelConfig* config = nullptr;
    std::string tierPrefix;
    TextSource text = &DefaultText;
    int operationId = 0;
    int tierId = 0;
    bool isShowButtons = false;
};

} // namespace Numora::UIControllers::Practice
