// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/services/BoardStandingsOverlay.h"

#include "framework/services/OverlayWidgets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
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

using OverlayWidgets::Label;
using OverlayWidgets::Placed;

constexpr float CARD_WIDTH = 960.0f;
constexpr float PADDING = 44.0f;
constexpr float TITLE_HEIGHT = 120.0f;
constexpr float ROW_HEIGHT = 96.0f;
constexpr float ROW_GAP = 12.0f;
constexpr float ME_HEIGHT = 110.0f;
constexpr float BUTTON_HEIGHT = 130.0f;
constexpr float CARD_HEIGHT = PADDING + TITLE_HEIGHT + BoardStandingsOverlay::ROWS * (ROW_HEIGHT + ROW_GAP) + ME_HEIGHT +
                              BUTTON_HEIGHT + 3 * PADDING;

Button& Pressable(SceneObject& _object, const Color& _color, float _radius)
{
    auto& image = _object.AddComponent<Image>();
    image.SetRounded(_radius);
    image.SetColor(_color);
    return _object.AddComponent<Button>();
}

void Caption(SceneObject& _button, const std::string& _content, const Color& _color)
{
    SceneObject& text = _button.CreateChild("Text");
    text.AddComponent<RectTransform>().Stretch();
    Label(text, _content, 56.0f, _color, true, TextAnchor::MiddleCenter);
}

} // namespace

BoardStandingsOverlay* BoardStandingsOverlay::Find(Runtime& _runtime)
{
    for (SceneObject* root : _runtime.Scenes().AllRoots()) {
        if (root->Name() == OBJECT_NAME && !root->IsDestroyPending()) {
            return root->GetComponent<BoardStandingsOverlay>();
        }
    }
    return nullptr;
}

BoardStandingsOverlay& BoardStandingsOverlay::Show(Runtime& _runtime, const Texts& _texts, const Palette& _palette,
                                                   std::vector<Board> _boards)
{
    if (BoardStandingsOverlay* showing = Find(_runtime)) {
        showing->Close();
    }
    auto root = std::make_unique<SceneObject>(OBJECT_NAME);
    root->AddComponent<RectTransform>().Stretch();
    root->AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    root->AddComponent<CanvasGroup>();
    auto& overlay = root->AddComponent<BoardStandingsOverlay>();
    overlay.texts = _texts;
    overlay.palette = _palette;
    overlay.boards = std::move(_boards);

    SceneObject& shade = root->CreateChild("Blocker");
    shade.AddComponent<RectTransform>().Stretch();
    shade.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto& shadeButton = shade.AddComponent<Button>();
    ColorBlock flat;
    flat.pressedColor = flat.highlightedColor = flat.selectedColor = flat.normalColor;
    shadeButton.SetColors(flat);
    shadeButton.OnClick().Bind("BoardStandingsOverlay.OnBlockerPressed", [&overlay] { overlay.Close(); });

    overlay.Build();
    SceneObject& live = _runtime.Scenes().ActiveScene().AddRoot(std::move(root));
    live.KeepAcrossLoads();
    return overlay;
}

void BoardStandingsOverlay::ShowBoard(std::size_t _index)
{
    if (boards.empty() || _index == shown) {
        return;
    }
    shown = _index % boards.size();
    Build();
}

void BoardStandingsOverlay::Build()
{
    if (card != nullptr) {
        card->Destroy();
    }
    const float inner = CARD_WIDTH - 2 * PADDING;
    card = &Placed(Object(), "Card" + std::to_string(shown + 1), {0.5f, 0.5f}, {}, {CARD_WIDTH, CARD_HEIGHT},
                   {0.5f, 0.5f});
    auto& cardImage = card->AddComponent<Image>();
    cardImage.SetRounded(56.0f);
    cardImage.SetColor(palette.card);
    if (boards.empty()) {
        return;
    }
    const Board& board = boards[shown];
    const GameServices::BoardView& view = board.view;

    SceneObject& title = Placed(*card, "Title", {0.5f, 1.0f}, {0.0f, -PADDING}, {inner - 280.0f, TITLE_HEIGHT},
                                {0.5f, 1.0f});
    Label(title, board.title, 60.0f, palette.ink, true, TextAnchor::MiddleCenter);
    const std::size_t count = boards.size();
    SceneObject& previous =
        Placed(*card, "PreviousBtn", {0.0f, 1.0f}, {PADDING, -PADDING}, {TITLE_HEIGHT, TITLE_HEIGHT}, {0.0f, 1.0f});
    Pressable(previous, palette.row, TITLE_HEIGHT * 0.5f)
        .OnClick()
        .Bind("BoardStandingsOverlay.OnPreviousPressed", [this, count] { ShowBoard(shown + count - 1); });
    Caption(previous, "<", palette.ink);
    SceneObject& next =
        Placed(*card, "NextBtn", {1.0f, 1.0f}, {-PADDING, -PADDING}, {TITLE_HEIGHT, TITLE_HEIGHT}, {1.0f, 1.0f});
    Pressable(next, palette.row, TITLE_HEIGHT * 0.5f)
        .OnClick()
        .Bind("BoardStandingsOverlay.OnNextPressed", [this] { ShowBoard(shown + 1); });
    Caption(next, ">", palette.ink);

    float top = PADDING + TITLE_HEIGHT + ROW_GAP;
    if (!view.isRead) {
        SceneObject& note = Placed(*card, "Unavailable", {0.5f, 1.0f}, {0.0f, -top}, {inner, ROW_HEIGHT}, {0.5f, 1.0f});
        Label(note, texts.unavailable, 44.0f, palette.ink.WithAlpha(0.7f), false, TextAnchor::MiddleCenter);
    }
    for (std::size_t i = 0; i < view.top.size() && i < ROWS; ++i) {
        const GameServices::BoardEntry& entry = view.top[i];
        const bool isMe = view.me && view.me->name == entry.name;
        SceneObject& row = Placed(*card, "Row" + std::to_string(i + 1), {0.5f, 1.0f}, {0.0f, -top},
                                  {inner, ROW_HEIGHT}, {0.5f, 1.0f});
        auto& rowImage = row.AddComponent<Image>();
        rowImage.SetRounded(30.0f);
        rowImage.SetColor(isMe ? palette.accent : palette.row);
        rowImage.SetRaycastTarget(false);
        Label(Placed(row, "Rank", {0.0f, 0.5f}, {30.0f, 0.0f}, {120.0f, 80.0f}, {0.0f, 0.5f}),
              std::to_string(entry.rank), 44.0f, palette.ink, true, TextAnchor::MiddleLeft);
        Label(Placed(row, "Name", {0.0f, 0.5f}, {160.0f, 0.0f}, {inner - 480.0f, 80.0f}, {0.0f, 0.5f}), entry.name,
              44.0f, palette.ink, false, TextAnchor::MiddleLeft);
        Label(Placed(row, "Score", {1.0f, 0.5f}, {-30.0f, 0.0f}, {280.0f, 80.0f}, {1.0f, 0.5f}),
              std::to_string(entry.score), 44.0f, palette.ink, true, TextAnchor::MiddleRight);
        top += ROW_HEIGHT + ROW_GAP;
    }

    const float meTop = PADDING + TITLE_HEIGHT + ROWS * (ROW_HEIGHT + ROW_GAP) + PADDING * 0.5f;
    SceneObject& me = Placed(*card, "Me", {0.5f, 1.0f}, {0.0f, -meTop}, {inner, ME_HEIGHT}, {0.5f, 1.0f});
    const std::string place = view.me ? std::to_string(view.me->rank) : "—";
    Label(me, texts.yourPlace + ": " + place + " · " + std::to_string(view.count) + " " + texts.players, 46.0f,
          palette.ink, true, TextAnchor::MiddleCenter);

    SceneObject& close =
        Placed(*card, "CloseBtn", {0.5f, 0.0f}, {0.0f, PADDING}, {inner, BUTTON_HEIGHT}, {0.5f, 0.0f});
    Pressable(close, palette.accent, BUTTON_HEIGHT * 0.5f)
        .OnClick()
        .Bind("BoardStandingsOverlay.OnClosePressed", [this] { Close(); });
    Caption(close, texts.close, palette.ink);
}

void BoardStandingsOverlay::OnEnable()
{
    // Before any component of the frame, so the game never sees the keys it takes.
    keyHook = Runtime::Current().AddPreFrameHook([this] {
        Input& input = Runtime::Current().GetInput();
        if (input.GetKeyDown(Key::Escape)) {
            input.ConsumeKey(Key::Escape);
            Close();
        } else if (input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::Left)) {
            const bool forward = input.GetKeyDown(Key::Right);
            input.ConsumeKey(Key::Right);
            input.ConsumeKey(Key::Left);
            ShowBoard(forward ? shown + 1 : shown + boards.size() - 1);
        }
    });
}

void BoardStandingsOverlay::OnDisable()
{
    keyHook.Reset();
}

void BoardStandingsOverlay::Close()
{
    if (!Object().IsDestroyPending()) {
        Object().Destroy();
    }
}

} // namespace Groundwork::Services
