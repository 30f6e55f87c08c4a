// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/FocusNavigator.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCollector.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Below this the button is faded out (a hidden Next button still in place).
constexpr float VISIBLE_ALPHA = 0.05f;

Vector2 Centre(const Rect& _rect) { return {_rect.x + _rect.width * 0.5f, _rect.y + _rect.height * 0.5f}; }

bool IsWithin(const SceneObject* _node, const SceneObject& _ancestor)
{
    for (; _node != nullptr; _node = _node->Parent()) {
        if (_node == &_ancestor) {
            return true;
        }
    }
    return false;
}

void CollectSelectables(SceneObject& _object, std::vector<Selectable*>& _out)
{
    if (!_object.IsActiveInHierarchy()) {
        return;
    }
    if (auto* selectable = _object.GetComponent<Selectable>()) {
        _out.push_back(selectable);
    }
    for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
        CollectSelectables(_object.Child(i), _out);
    }
}

bool Holds(const SceneObject& _node, const SceneObject* _object)
{
    if (&_node == _object) {
        return true;
    }
    for (std::size_t i = 0; i < _node.ChildCount(); ++i) {
        if (Holds(_node.Child(i), _object)) {
            return true;
        }
    }
    return false;
}

} // namespace

SceneObject* FocusNavigator::Focused() const
{
    if (!Runtime::HasCurrent()) {
        return nullptr;
    }
    if (IsActiveAndEnabled()) {
        Settle(Candidates());
    }
    // The pointer is only compared until it is found in a live tree: the object may have
    // gone with a scene load since the last frame.
    if (focused == nullptr) {
        return nullptr;
    }
    for (const SceneObject* root : Runtime::Current().Scenes().AllRoots()) {
        if (Holds(*root, focused)) {
            return focused->IsDestroyPending() ? nullptr : focused;
        }
    }
    return nullptr;
}

void FocusNavigator::SetRing(SceneObject& _ring, RectTransform& _ringRect)
{
    ring = &_ring;
    ringRect = &_ringRect;
    ring->SetActive(showing);
}

std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates()
{
    Runtime& runtime = Runtime::Current();
    const auto entries = CollectUi(runtime.Scenes(), runtime.GetApplication().ScreenSize());
    std::vector<Selectable*> selectables;
    for (SceneObject* root : runtime.Scenes().AllRoots()) {
        CollectSelectables(*root, selectables);
    }
    std::vector<Candidate> candidates;
    for (Selectable* selectable : selectables) {
        SceneObject& object = selectable->Object();
        const auto* rect = object.GetComponent<RectTransform>();
        const Canvas* canvas = Canvas::Of(object);
        if (rect == nullptr || canvas == nullptr || !selectable->IsActiveAndEnabled() ||
            !selectable->IsEffectivelyInteractable() || object.IsDestroyPending()) {
            continue;
        }
        const Rect world = rect->WorldRect();
        const Vector2 low = canvas->CanvasToScreen({world.x, world.y});
        const Vector2 high = canvas->CanvasToScreen({world.XMax(), world.YMax()});
        const Rect screen{low.x, low.y, high.x - low.x, high.y - low.y};
        const Vector2 centre = Centre(screen);
        // The topmost raycast target there decides, as it would for a tap.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->blocksRaycasts || !it->graphic->IsRaycastTarget() || !it->screenRect.Contains(centre)) {
                continue;
            }
            if (IsWithin(&it->graphic->Object(), object) && it->alpha > VISIBLE_ALPHA) {
                const auto* primary = object.GetComponent<PrimaryFocus>();
                candidates.push_back({&object, screen, primary != nullptr,
                                      primary != nullptr && primary->TakesFocus() == PrimaryFocus::Takes::EVERY_SHOWING});
            }
            break;
        }
    }
    SortReadingOrder(candidates);
    return candidates;
}

void FocusNavigator::SortReadingOrder(std::vector<Candidate>& _candidates)
{
    std::stable_sort(_candidates.begin(), _candidates.end(),
                     [](const Candidate& _a, const Candidate& _b) { return _a.screenRect.YMax() > _b.screenRect.YMax(); });
    std::size_t rowStart = 0;
    while (rowStart < _candidates.size()) {
        const Rect& first = _candidates[rowStart].screenRect;
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < _candidates.size()) {
            const float centreY = Centre(_candidates[rowEnd].screenRect).y;
            if (centreY < first.y || centreY > first.YMax()) {
                break;
            }
            ++rowEnd;
        }
        std::stable_sort(_candidates.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         _candidates.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Candidate& _a, const Candidate& _b) { return _a.screenRect.x < _b.screenRect.x; });
        rowStart = rowEnd;
    }
}

std::optional<std::size_t> FocusNavigator::Nearest(const std::vector<Candidate>& _candidates, const Rect& _from,
                                                    Key _arrow)
{
    Vector2 direction;
    switch (_arrow) {
    case Key::Up: direction = {0.0f, 1.0f}; break;
    case Key::Down: direction = {0.0f, -1.0f}; break;
    case Key::Left: direction = {-1.0f, 0.0f}; break;
    case Key::Right: direction = {1.0f, 0.0f}; break;
    default: return std::nullopt;
    }
    const Vector2 from = Centre(_from);
    std::optional<std::size_t> best;
    float bestCost = 0.0f;
    for (std::size_t i = 0; i < _candidates.size(); ++i) {
        const Vector2 to = Centre(_candidates[i].screenRect);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float along = dx * direction.x + dy * direction.y;
        if (along <= 1.0f) {
            continue;
        }
        // Straight ahead beats a nearer button off to the side.
        const float across = std::fabs(dx * direction.y - dy * direction.x);
        const float cost = along + 2.0f * across;
        // Equally near: the one further left, as the reading order would have it.
        const bool tie = best && std::fabs(cost - bestCost) < 0.5f &&
                         to.x < Centre(_candidates[*best].screenRect).x;
        if (!best || cost < bestCost - 0.5f || tie) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

void FocusNavigator::OnEnable()
{
    frameHook = Runtime::Current().AddPostFrameHook([this] {
        if (IsStepDue()) {
            Step();
        }
    });
}

void FocusNavigator::OnDisable()
{
    frameHook.Reset();
    focused = nullptr;
    lastFocusable.clear();
    returns.clear();
    isFallback = false;
    lastRoots.clear();
}

SceneObject* FocusNavigator::TakeReturn(const std::vector<SceneObject*>& _focusable, bool _isTaking) const
{
    for (auto it = returns.rbegin(); it != returns.rend(); ++it) {
        if (std::find(_focusable.begin(), _focusable.end(), *it) == _focusable.end()) {
            continue;
        }
        SceneObject* found = *it;
        if (_isTaking) {
            returns.erase(std::prev(it.base()), returns.end());
        }
        return found;
    }
    return nullptr;
}

void FocusNavigator::RememberReturn(SceneObject* _object) const
{
    constexpr std::size_t MOST_RETURNS = 16;
    if (_object == nullptr) {
        return;
    }
    std::erase(returns, _object);
    returns.push_back(_object);
    if (returns.size() > MOST_RETURNS) {
        returns.erase(returns.begin());
    }
}

bool FocusNavigator::IsStepDue()
{
    Runtime& runtime = Runtime::Current();
    const Input& input = runtime.GetInput();
    // While it shows, the ring follows its button (which may move or go).
    bool due = showing || input.HadPointerInput();
    for (Key key : {Key::Tab, Key::ShiftTab, Key::Up, Key::Down, Key::Left, Key::Right, Key::Return, Key::Space}) {
        due = due || input.GetKeyDown(key);
    }
    std::vector<SceneObject*> roots = runtime.Scenes().AllRoots();
    const Vector2 screen = runtime.GetApplication().ScreenSize();
    if (roots != lastRoots || screen.x != lastScreenSize.x || screen.y != lastScreenSize.y) {
        lastRoots = std::move(roots);
        lastScreenSize = screen;
        due = true;
    }
    return due;
}

void FocusNavigator::Settle(const std::vector<Candidate>& _candidates) const
{
    std::vector<SceneObject*> focusable;
    focusable.reserve(_candidates.size());
    for (const Candidate& candidate : _candidates) {
        focusable.push_back(candidate.object);
    }
    auto isFocusable = [&focusable](const SceneObject* _object) {
        return std::find(focusable.begin(), focusable.end(), _object) != focusable.end();
    };
    // A primary button that just became focusable means a panel opened.
    const Candidate* opened = nullptr;
    const Candidate* primary = nullptr;
    for (const Candidate& candidate : _candidates) {
        if (!candidate.isPrimary) {
            continue;
        }
        if (primary == nullptr) {
            primary = &candidate;
        }
        if (opened == nullptr &&
            std::find(lastFocusable.begin(), lastFocusable.end(), candidate.object) == lastFocusable.end()) {
            opened = &candidate;
        }
    }
    // A closed panel hands the focus back to the button it was taken from, unless a panel
    // with new content takes it.
    const bool lost = focused != nullptr && !isFocusable(focused);
    const bool renewed = opened != nullptr && opened->takesEveryShowing;
    SceneObject* returned = (lost || isFallback) && !renewed ? TakeReturn(focusable, true) : nullptr;
    if (returned != nullptr) {
        focused = returned;
        isFallback = false;
    } else if (opened != nullptr) {
        if (lost) {
            RememberReturn(focused);
        }
        focused = opened->object;
        isFallback = lost || isFallback;
    } else if (!isFocusable(focused)) {
        RememberReturn(focused);
        focused = primary != nullptr ? primary->object : (focusable.empty() ? nullptr : focusable.front());
        isFallback = true;
    }
    lastFocusable = std::move(focusable);
}

void FocusNavigator::Step()
{
    Input& input = Runtime::Current().GetInput();
    if (input.HadPointerInput()) {
        showing = false;
    }
    const std::vector<Candidate> candidates = Candidates();
    Settle(candidates);
    auto indexOf = [this](const SceneObject* _object) -> std::optional<std::size_t> {
        const auto it = std::find(lastFocusable.begin(), lastFocusable.end(), _object);
        return it == lastFocusable.end() ? std::nullopt : std::optional<std::size_t>(it - lastFocusable.begin());
    };

    const std::optional<std::size_t> current = indexOf(focused);
    const bool back = input.GetKeyDown(Key::ShiftTab);
    if (current && (input.GetKeyDown(Key::Tab) || back)) {
        const std::size_t count = lastFocusable.size();
        // The first key only shows where the focus is.
        if (showing) {
            focused = lastFocusable[back ? (*current + count - 1) % count : (*current + 1) % count];
            isFallback = false;
        }
        showing = true;
    }
    for (Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right}) {
        if (current && input.GetKeyDown(arrow)) {
            if (showing) {
                if (const auto next = Nearest(candidates, candidates[*current].screenRect, arrow)) {
                    focused = lastFocusable[*next];
                    isFallback = false;
                }
            }
            showing = true;
        }
    }
    PlaceRing(candidates);

    for (Key press : {Key::Return, Key::Space}) {
        if (focused != nullptr && indexOf(focused) && input.GetKeyDown(press)) {
            input.ConsumeKey(press);
            showing = true;
            if (EventSystem* events = EventSystem::Current()) {
                events->Click(*focused);
            }
            break;
        }
    }
}

void FocusNavigator::PlaceRing(const std::vector<Candidate>& _candidates)
{
    if (ring == nullptr || ringRect == nullptr) {
        return;
    }
    const SceneObject* target = focused;
    const auto it = std::find_if(_candidates.begin(), _candidates.end(),
                                 [target](const Candidate& _c) { return _c.object == target; });
    const bool show = showing && it != _candidates.end();
    if (show) {
        const Rect& r = it->screenRect;
        ringRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f}, {r.x - RING_MARGIN, r.y - RING_MARGIN},
                             {r.XMax() + RING_MARGIN, r.YMax() + RING_MARGIN});
    }
    ring->SetActive(show);
}

} // namespace Engine
