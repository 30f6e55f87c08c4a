// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/services/NameEntryPopup.h"

#include "framework/services/OverlayWidgets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace Groundwork::Services {

using namespace Engine;

namespace {

using OverlayWidgets::Placed;

const Color CARD = Color::FromHex("#1E2230");
const Color FIELD = Color::FromHex("#2A3042");
const Color INK = Color::FromHex("#F2F4F8");
const Color MUTED = Color::FromHex("#F2F4F8").WithAlpha(0.6f);
const Color ACCENT = Color::FromHex("#3D8BF2");
constexpr float CARD_WIDTH = 920.0f;
constexpr float CARD_HEIGHT = 640.0f;
constexpr float PADDING = 48.0f;
constexpr float BUTTON_HEIGHT = 130.0f;
constexpr Key ALL_KEYS[] = {Key::Escape, Key::Return, Key::Space, Key::Num1, Key::Num2, Key::Num3, Key::Num4,
                            Key::Backspace, Key::Left, Key::Right, Key::Up, Key::Down, Key::Tab};

Text& Label(SceneObject& _object, const std::string& _content, float _size, const Color& _color, TextAnchor _alignment)
{
    return OverlayWidgets::Label(_object, _content, _size, _color, false, _alignment);
}

std::string Trimmed(const std::string& _text)
{
    const std::size_t first = _text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return _text.substr(first, _text.find_last_not_of(' ') - first + 1);
}

SceneObject& AddButton(SceneObject& _card, const char* _name, float _x, float _width, const Color& _color,
                       const std::string& _caption)
{
    SceneObject& button = Placed(_card, _name, {0.0f, 0.0f}, {_x, PADDING}, {_width, BUTTON_HEIGHT}, {0.0f, 0.0f});
    auto& image = button.AddComponent<Image>();
    image.SetRounded(BUTTON_HEIGHT * 0.5f);
    image.SetColor(_color);
    button.AddComponent<Button>();
    SceneObject& text = button.CreateChild("Text");
    text.AddComponent<RectTransform>().Stretch();
    Label(text, _caption, 50.0f, INK, TextAnchor::MiddleCenter).SetBold(true);
    return button;
}

} // namespace

NameEntryPopup* NameEntryPopup::Find(Runtime& _runtime)
{
    for (SceneObject* root : _runtime.Scenes().AllRoots()) {
        if (root->Name() == OBJECT_NAME && !root->IsDestroyPending()) {
            return root->GetComponent<NameEntryPopup>();
        }
    }
    return nullptr;
}

NameEntryPopup& NameEntryPopup::Show(Runtime& _runtime, const Texts& _texts, Answer _onAnswer)
{
    if (NameEntryPopup* showing = Find(_runtime)) {
        showing->Cancel();
    }
    auto root = std::make_unique<SceneObject>(OBJECT_NAME);
    root->AddComponent<RectTransform>().Stretch();
    root->AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root->AddComponent<CanvasGroup>();
    auto& popup = root->AddComponent<NameEntryPopup>();
    popup.onAnswer = std::move(_onAnswer);

    // The shade takes every tap outside the card, so nothing under it is pressed.
    SceneObject& shade = root->CreateChild("Blocker");
    shade.AddComponent<RectTransform>().Stretch();
    shade.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    SceneObject& card = Placed(*root, "Card", {0.5f, 0.5f}, {}, {CARD_WIDTH, CARD_HEIGHT}, {0.5f, 0.5f});
    auto& cardImage = card.AddComponent<Image>();
    cardImage.SetRounded(56.0f);
    cardImage.SetColor(CARD);
    const float inner = CARD_WIDTH - 2 * PADDING;

    SceneObject& title = Placed(card, "Title", {0.5f, 1.0f}, {0.0f, -PADDING}, {inner, 110.0f}, {0.5f, 1.0f});
    Label(title, _texts.title, 52.0f, INK, TextAnchor::MiddleCenter).SetBold(true);

    SceneObject& field = Placed(card, "Field", {0.5f, 1.0f}, {0.0f, -(PADDING + 130.0f)}, {inner, 140.0f}, {0.5f, 1.0f});
    auto& fieldImage = field.AddComponent<Image>();
    fieldImage.SetRounded(36.0f);
    fieldImage.SetColor(FIELD);
    fieldImage.SetRaycastTarget(false);
    SceneObject& fieldText = Placed(field, "Text", {0.5f, 0.5f}, {}, {inner - 80.0f, 110.0f}, {0.5f, 0.5f});
    popup.field = &Label(fieldText, "", 60.0f, INK, TextAnchor::MiddleLeft);

    SceneObject& note = Placed(card, "Note", {0.5f, 1.0f}, {0.0f, -(PADDING + 290.0f)}, {inner, 80.0f}, {0.5f, 1.0f});
    Label(note, _texts.note, 44.0f, MUTED, TextAnchor::MiddleCenter);

    const float half = (inner - PADDING) * 0.5f;
    AddButton(card, "CancelBtn", PADDING, half, FIELD, _texts.cancel)
        .GetComponent<Button>()
        ->OnClick()
        .Bind("NameEntryPopup.OnCancelPressed", [&popup] { popup.Cancel(); });
    AddButton(card, "OkBtn", PADDING + half + PADDING, half, ACCENT, _texts.ok)
        .GetComponent<Button>()
        ->OnClick()
        .Bind("NameEntryPopup.OnOkPressed", [&popup] { popup.Submit(); });

    popup.Refresh();
    SceneObject& live = _runtime.Scenes().ActiveScene().AddRoot(std::move(root));
    live.KeepAcrossLoads();
    return popup;
}

void NameEntryPopup::Type(const std::string& _text)
{
    for (std::size_t at = 0; at < _text.size();) {
        const Utf8::CodePoint character = Utf8::At(_text, at);
        const std::size_t start = at;
        at += character.length;
        // Control characters and ill-formed bytes are not part of a name.
        if (!character.IsValid() || character.value < 0x20 || character.value == 0x7F
            || Utf8::CodePointCount(typed) >= MAX_CHARACTERS) {
            continue;
        }
        typed.append(_text, start, character.length);
    }
    Refresh();
}

void NameEntryPopup::EraseLast()
{
    if (!typed.empty()) {
        typed.erase(Utf8::StartOfLast(typed));
    }
    Refresh();
}

void NameEntryPopup::Submit()
{
    const std::string name = Trimmed(typed);
    if (!name.empty()) {
        Finish(name);
    }
}

void NameEntryPopup::Cancel() { Finish(std::nullopt); }

void NameEntryPopup::Finish(std::optional<std::string> _name)
{
    if (Object().IsDestroyPending()) {
        return;
    }
    // Outside a frame, Destroy may free this component at once: take the answer first.
    Answer answer = std::move(onAnswer);
    onAnswer = nullptr;
    Object().Destroy();
    if (answer) {
        answer(std::move(_name));
    }
}

void NameEntryPopup::Refresh()
{
    if (field != nullptr) {
        field->SetContent(typed + "|");
    }
}

void NameEntryPopup::OnEnable()
{
    // Before any component of the frame: the keys typed here are the field's alone.
    inputHook = Runtime::Current().AddPreFrameHook([this] {
        Input& input = Runtime::Current().GetInput();
        const bool submit = input.GetKeyDown(Key::Return);
        const bool cancel = input.GetKeyDown(Key::Escape);
        const bool erase = input.GetKeyDown(Key::Backspace);
        for (const Key key : ALL_KEYS) {
            input.ConsumeKey(key);
        }
        if (!input.TypedText().empty()) {
            Type(input.TypedText());
        }
        if (erase) {
            EraseLast();
        }
        if (cancel) {
            Cancel();
        } else if (submit) {
            Submit();
        }
    });
}

void NameEntryPopup::OnDisable()
{
    inputHook.Reset();
}

} // namespace Groundwork::Services
