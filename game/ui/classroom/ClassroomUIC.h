// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Subscription.h"
#include "engine/services/ClassroomClient.h"
#include "game/screens/UIController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIControllers::Classroom {

// The class screen over the records screen: joining a class in three steps (the join code,
// the pupil's name from the class list or typed, the 4-digit PIN), then, once joined, the
// class and the pupil's name with a Leave button that asks first. Every step takes the
// keyboard (typed characters, Backspace, Escape one step back) and the on-screen keys;
// every refusal of the server gets a sentence of its own under the field.
class ClassroomUIC final : public UIController {
public:
    enum class Step { CODE, CHECKING, NAME, TYPED_NAME, PIN, JOINED, CONFIRM_LEAVE };
    static constexpr std::size_t KEYS = 32;
    static constexpr std::size_t NAMES = 7;
    static constexpr std::size_t MAX_NAME = 24;
    // The join codes' letters: no look-alikes (no 0/O, 1/I/L).
    static constexpr const char* CODE_ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    static constexpr const char* DIGITS = "1234567890";

    struct Parts {
        Engine::Text* prompt = nullptr;
        Engine::SceneObject* field = nullptr;
        Engine::Text* fieldText = nullptr;
        Engine::Text* note = nullptr;
        std::array<Engine::SceneObject*, KEYS> keys{};
        Engine::SceneObject* erase = nullptr;
        std::array<Engine::SceneObject*, NAMES> names{};
        Engine::SceneObject* moreNames = nullptr;
        Engine::SceneObject* typeName = nullptr;
        Engine::SceneObject* ok = nullptr;
        Engine::Text* okText = nullptr;
        Engine::SceneObject* leave = nullptr;
        Engine::SceneObject* cancel = nullptr;
    };
    // Scene configuration, once; throws when a part is missing.
    void SetParts(const Parts& _parts);

    void Show();
    // The steps as the server's answers open them: the class found by its code (its list,
    // or the typed name when it shows none), and the class joined.
    void ShowClass(const Engine::ClassroomClient::ClassInfo& _class);
    void ShowJoined(const std::string& _className, const std::string& _pupilName);
    void Hide();
    bool IsShown() const { return IsActive(); }
    Step CurrentStep() const { return step; }
    const std::string& Typed() const { return typed; }

    // Bound in the scene.
    void OnBackPressed();
    void OnKeyPressed(std::size_t _index);
    void OnErasePressed();
    void OnNamePressed(std::size_t _index);
    void OnMoreNamesPressed();
    void OnTypeNamePressed();
    void OnOkPressed();
    void OnLeavePressed();
    void OnCancelPressed();
    // Typed text, as the keyboard gives it.
    void Type(const std::string& _text);

    // The sentence for a refusal, in the current language ("" for none).
    static std::string Sentence(const Engine::ClassroomClient::Outcome& _outcome);
    // "45 s", "3 min": a pause as the sentence says it.
    static std::string PauseText(int _seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Go(Step _step, std::string _note = "");
    void Refresh();
    void ShowKeys(const std::string& _letters);
    void Submit();
    void Joined(const Engine::ClassroomClient::Outcome& _outcome);
    std::size_t MaxTyped() const;
    std::string Shown() const;

    Parts parts;
    Step step = Step::CODE;
    std::string typed;
    std::string note;
    std::string code;
    Engine::ClassroomClient::ClassInfo info;
    std::size_t namesPage = 0;
    // The pupil picked from the list (empty: a typed name) and whether the PIN is new.
    std::string pupilId;
    std::string pupilName;
    bool newPin = true;
    // The class and name the pupil is in, as the joined step says them.
    std::string joinedClass;
    std::string joinedName;
    std::string keyLetters;
    Engine::Subscription inputHook;
    // Answers of the server hold a weak view, so one that comes after the screen is gone
    // is dropped.
    std::shared_ptr<ClassroomUIC*> alive = std::make_shared<ClassroomUIC*>(this);
};

} // namespace Numora::UIControllers::Classroom
