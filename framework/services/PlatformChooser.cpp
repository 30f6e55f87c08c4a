// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/services/PlatformChooser.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/OverlayWidgets.h"

#include <algorithm>
#include <memory>

namespace Groundwork::Services {

using namespace Engine;

namespace {

const int TRIGGER_HIDE = Animator::StringToHash("Hide");

constexpr float MARGIN = 36.0f;
constexpr float PADDING = 40.0f;
constexpr float TITLE_HEIGHT = 110.0f;
constexpr float ROW_HEIGHT = 150.0f;
constexpr float ROW_GAP = 20.0f;
constexpr float SLIDE = 260.0f;

const Color SHEET_COLOR = Color::FromHex("#F7F8FA");
const Color ROW_COLOR = Color::FromHex("#FFFFFF");
const Color INK = Color::FromHex("#1E2430");
const Color MUTED_INK = Color::FromHex("#6B7385");
const Color ACCENT = Color::FromHex("#2F6FE4");

// Takes the chooser away once its hide animation has played.
class ChooserHiddenRouter final : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& _animator, const AnimatorStateInfo&, int) override { _animator.Object().Destroy(); }
};

AnimatorController ChooserController()
{
    AnimatorController controller;
    controller.AddTrigger("Hide");
    AnimationClip show("Show");
    show.Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.2f, Ease::EaseOut)
        .Tween("Sheet", AnimatedProperty::Offset, Vector2{0.0f, -SLIDE}, Vector2{0.0f, 0.0f}, 0.25f, Ease::EaseOut);
    AnimationClip hide("Hide");
    hide.Tween("", AnimatedProperty::Alpha, 1.0f, 0.0f, 0.15f, Ease::EaseIn)
        .Tween("Sheet", AnimatedProperty::Offset, Vector2{0.0f, 0.0f}, Vector2{0.0f, -SLIDE}, 0.15f, Ease::EaseIn);
    controller.AddState("Shown", std::move(show));
    controller.AddState("Hiding", std::move(hide));
    controller.AddState("Hidden").AddBehaviour<ChooserHiddenRouter>();
    controller.AddTransition("Shown", "Hiding").If("Hide");
    controller.AddTransition("Hiding", "Hidden").ExitTime(1.0f);
    return controller;
}

// A full-width row of the sheet, _top canvas units below the sheet's top edge.
RectTransform& Row(SceneObject& _object, float _top, float _height)
{
    auto& rect = _object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}, {PADDING, -_top - _height}, {-PADDING, -_top});
    return rect;
}

Text& Label(SceneObject& _parent, const std::string& _content, float _size, const Color& _color, bool _isBold)
{
    SceneObject& object = _parent.CreateChild("Label");
    object.AddComponent<RectTransform>().Stretch(16.0f);
    auto& text = object.AddComponent<Text>();
    text.SetContent(_content);
    text.SetFontSize(_size);
    text.SetColor(_color);
    text.SetBold(_isBold);
    return text;
}

Button& RowButton(SceneObject& _sheet, const std::string& _name, float _top, const std::string& _label,
                  const Color& _ink)
{
    SceneObject& object = _sheet.CreateChild(_name);
    Row(object, _top, ROW_HEIGHT);
    auto& image = object.AddComponent<Image>();
    image.SetRounded(32.0f);
    image.SetColor(ROW_COLOR);
    auto& button = object.AddComponent<Button>();
    Label(object, _label, 46.0f, _ink, false);
    return button;
}

} // namespace

PlatformChooser& PlatformChooser::Show(Runtime& _runtime, const std::string& _title, std::vector<Option> _options,
                                       const std::string& _cancelLabel)
{
    for (SceneObject* root : _runtime.Scenes().AllRoots()) {
        if (root->Name() == OBJECT_NAME && !root->IsDestroyPending()) {
            root->Destroy();
        }
    }

    auto root = std::make_unique<SceneObject>(OBJECT_NAME);
    root->AddComponent<RectTransform>().Stretch();
    root->AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root->AddComponent<CanvasGroup>();
    auto& chooser = root->AddComponent<PlatformChooser>();
    chooser.title = _title;
    chooser.options = std::move(_options);

    SceneObject& blocker = root->CreateChild("Blocker");
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    auto& blockerButton = blocker.AddComponent<Button>();
    ColorBlock flat;
    flat.pressedColor = flat.highlightedColor = flat.selectedColor = flat.normalColor;
    blockerButton.SetColors(flat);
    blockerButton.OnClick().Bind("PlatformChooser.OnBlockerPressed", [&chooser] { chooser.Close(); });

    // The sheet sits above a simulated cut-out at the bottom (a phone's home bar).
    const Application& application = _runtime.GetApplication();
    const CanvasMapping mapping = CanvasMapping::Fit(Canvas::DEFAULT_REFERENCE_SIZE, application.ScreenSize());
    const float cutOut = mapping.scale > 0.0f ? mapping.ToCanvas({0.0f, application.SafeArea().y}).y : 0.0f;
    const float bottom = MARGIN + std::max(0.0f, cutOut);
    const std::size_t count = chooser.options.size();
    const float height = PADDING + TITLE_HEIGHT + static_cast<float>(count + 1) * (ROW_HEIGHT + ROW_GAP) + PADDING;
    SceneObject& sheet = root->CreateChild("Sheet");
    sheet.AddComponent<RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}, {MARGIN, bottom}, {-MARGIN, bottom + height});
    auto& sheetImage = sheet.AddComponent<Image>();
    sheetImage.SetRounded(48.0f);
    sheetImage.SetColor(SHEET_COLOR);

    SceneObject& titleObject = sheet.CreateChild("Title");
    Row(titleObject, PADDING, TITLE_HEIGHT);
    auto& titleText = titleObject.AddComponent<Text>();
    titleText.SetContent(_title);
    titleText.SetFontSize(44.0f);
    titleText.SetColor(MUTED_INK);
    titleText.SetBold(true);

    float top = PADDING + TITLE_HEIGHT;
    for (std::size_t i = 0; i < count; ++i) {
        const Option& option = chooser.options[i];
        Button& button = RowButton(sheet, "Option" + std::to_string(i + 1), top, option.label, INK);
        button.OnClick().Bind(option.handlerName, [&chooser, i] { chooser.Pick(i); });
        top += ROW_HEIGHT + ROW_GAP;
    }
    Button& cancel = RowButton(sheet, "Cancel", top, _cancelLabel, ACCENT);
    cancel.OnClick().Bind("PlatformChooser.OnCancelPressed", [&chooser] { chooser.Close(); });

    root->AddComponent<Animator>(ChooserController());

    SceneObject& live = _runtime.Scenes().ActiveScene().AddRoot(std::move(root));
    live.KeepAcrossLoads();
    return chooser;
}

void PlatformChooser::OnEnable()
{
    backHook = OverlayWidgets::CloseOnBackKey([this] { Close(); });
}

void PlatformChooser::OnDisable()
{
    backHook.Reset();
}

void PlatformChooser::Close()
{
    if (closing) {
        return;
    }
    closing = true;
    // Nothing under a closing sheet may be pressed twice.
    if (auto* group = Object().GetComponent<CanvasGroup>()) {
        group->SetInteractable(false);
    }
    Object().RequireComponent<Animator>().SetTrigger(TRIGGER_HIDE);
}

void PlatformChooser::Pick(std::size_t _index)
{
    if (closing) {
        return;
    }
    // Copy first: the action may show another chooser and replace this one.
    const auto action = options.at(_index).action;
    Close();
    if (action) {
        action();
    }
}

void PlatformChooser::Install(PlatformServices& _platform, Runtime& _runtime)
{
    _platform.SetChooser([&_runtime](const std::string& _title, std::vector<Option> _options,
                                     const std::string& _cancelLabel) {
        Show(_runtime, _title, std::move(_options), _cancelLabel);
    });
}

} // namespace Groundwork::Services
