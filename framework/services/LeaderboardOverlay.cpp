// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/services/LeaderboardOverlay.h"

#include "framework/services/OverlayWidgets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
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

constexpr float CARD_WIDTH = 920.0f;
// Four boards leave the card short enough to sit below a title and its subtitle.
constexpr float ROW_HEIGHT = 150.0f;
constexpr float ROW_GAP = 16.0f;
constexpr float OUTLINE = 5.0f;
constexpr float PADDING = 48.0f;
constexpr float TITLE_HEIGHT = 120.0f;
constexpr float BUTTON_HEIGHT = 130.0f;

} // namespace

bool LeaderboardOverlay::IsShowing(Runtime& _runtime)
{
    for (SceneObject* root : _runtime.Scenes().AllRoots()) {
        if (root->Name() == OBJECT_NAME && !root->IsDestroyPending()) {
            return true;
        }
    }
    return false;
}

LeaderboardOverlay& LeaderboardOverlay::Show(Runtime& _runtime, const Texts& _texts, const std::vector<Board>& _boards,
                                             const Look& _look)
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
    auto& overlay = root->AddComponent<LeaderboardOverlay>();

    SceneObject& shade = root->CreateChild("Blocker");
    shade.AddComponent<RectTransform>().Stretch();
    shade.AddComponent<Image>().SetColor(_look.shade);
    auto& shadeButton = shade.AddComponent<Button>();
    ColorBlock flat;
    flat.pressedColor = flat.highlightedColor = flat.selectedColor = flat.normalColor;
    shadeButton.SetColors(flat);
    shadeButton.OnClick().Bind("LeaderboardOverlay.OnBlockerPressed", [&overlay] { overlay.Close(); });

    const float rows = static_cast<float>(_boards.size());
    const float height = PADDING + TITLE_HEIGHT + rows * (ROW_HEIGHT + ROW_GAP) + BUTTON_HEIGHT + 2.0f * PADDING;
    SceneObject& card = Placed(*root, "Card", {0.5f, 0.5f}, {}, {CARD_WIDTH, height}, {0.5f, 0.5f});
    auto& cardImage = card.AddComponent<Image>();
    cardImage.SetRounded(56.0f);
    cardImage.SetColor(_look.card);

    SceneObject& title = Placed(card, "Title", {0.5f, 1.0f}, {0.0f, -PADDING}, {CARD_WIDTH - 2 * PADDING, TITLE_HEIGHT},
                                {0.5f, 1.0f});
    Label(title, _texts.title, 64.0f, _look.ink, true, TextAnchor::MiddleCenter);

    float top = PADDING + TITLE_HEIGHT;
    for (std::size_t i = 0; i < _boards.size(); ++i) {
        const Board& board = _boards[i];
        SceneObject& row = Placed(card, "Board" + std::to_string(i + 1), {0.5f, 1.0f}, {0.0f, -top},
                                  {CARD_WIDTH - 2 * PADDING, ROW_HEIGHT}, {0.5f, 1.0f});
        auto& rowImage = row.AddComponent<Image>();
        rowImage.SetRounded(36.0f);
        rowImage.SetColor(_look.row);
        rowImage.SetRaycastTarget(false);
        SceneObject& name = Placed(row, "Title", {0.0f, 0.5f}, {40.0f, 26.0f}, {480.0f, 64.0f}, {0.0f, 0.5f});
        Label(name, board.title, 48.0f, _look.ink, true, TextAnchor::MiddleLeft);
        SceneObject& count = Placed(row, "Entries", {0.0f, 0.5f}, {40.0f, -34.0f}, {480.0f, 52.0f}, {0.0f, 0.5f});
        const std::string entries =
            board.entriesText.empty() ? std::to_string(board.entries) + " " + _texts.entries : board.entriesText;
        Label(count, entries, 44.0f, _look.muted, false, TextAnchor::MiddleLeft);
        SceneObject& best = Placed(row, "Best", {1.0f, 0.5f}, {-40.0f, 0.0f}, {300.0f, 100.0f}, {1.0f, 0.5f});
        Label(best, board.best ? std::to_string(*board.best) : _texts.noBest, 72.0f, _look.ink, true,
              TextAnchor::MiddleRight)
            .SetMinFontSize(44.0f);
        top += ROW_HEIGHT + ROW_GAP;
    }

    SceneObject& close = Placed(card, "CloseBtn", {0.5f, 0.0f}, {0.0f, PADDING}, {CARD_WIDTH - 2 * PADDING, BUTTON_HEIGHT},
                                {0.5f, 0.0f});
    auto& closeImage = close.AddComponent<Image>();
    closeImage.SetRounded(BUTTON_HEIGHT * 0.5f);
    closeImage.SetColor(_look.accent);
    closeImage.SetOutline(OUTLINE, _look.outline);
    close.AddComponent<PrimaryFocus>();
    auto& closeButton = close.AddComponent<Button>();
    // Hover darkens it clearly, pressing more.
    ColorBlock closeColors;
    closeColors.highlightedColor = {0.84f, 0.84f, 0.84f, 1.0f};
    closeColors.selectedColor = closeColors.normalColor;
    closeColors.pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
    closeButton.SetColors(closeColors);
    closeButton.OnClick().Bind("LeaderboardOverlay.OnClosePressed", [&overlay] { overlay.Close(); });
    SceneObject& closeText = close.CreateChild("Text");
    closeText.AddComponent<RectTransform>().Stretch();
    Label(closeText, _texts.close, 50.0f, _look.accentInk, true, TextAnchor::MiddleCenter);

    SceneObject& live = _runtime.Scenes().ActiveScene().AddRoot(std::move(root));
    live.KeepAcrossLoads();
    return overlay;
}

void LeaderboardOverlay::OnEnable()
{
    backHook = OverlayWidgets::CloseOnBackKey([this] { Close(); });
}

void LeaderboardOverlay::OnDisable()
{
    backHook.Reset();
}

void LeaderboardOverlay::Close()
{
    if (!Object().IsDestroyPending()) {
        Object().Destroy();
    }
}

} // namespace Groundwork::Services
