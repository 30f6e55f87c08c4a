// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/AccessibleView.h"

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCollector.h"

#include <unordered_map>

namespace Engine {

namespace {

// Below this opacity a graphic is taken as not shown (a fade's last frames).
constexpr float SHOWN_ALPHA = 0.05f;

// Turns the scene tree into the nodes a screen reader is given. The builder first records which
// objects are drawn, where, and which one has the focus; Add then walks down from a root and looks
// these up, so both must be complete before the first Add. Controls become nodes, while plain
// objects hand their children up to the same list. BuildAccessibleView runs the walk and, if
// dialogs turned up, returns the last of them alone. The builder holds raw pointers to scene
// objects, so it serves one build over an unchanging scene.
class ViewBuilder {
public:
    ViewBuilder(const SceneManager& _scenes, Vector2 _screenSize) : screenHeight(_screenSize.y)
    {
        for (const UiEntry& entry : CollectUi(_scenes, _screenSize)) {
            // The three opacities multiply, so a graphic can drop out though none of them is near
            // zero: 0.5 * 0.5 * 0.1 gives 0.025, below 0.05.
            if (entry.alpha * entry.graphic->GetColor().a * entry.graphic->Tint().a < SHOWN_ALPHA) {
                continue;
            }
            // The first graphic of an object gives its bounds; drawn ones only.
            shown.try_emplace(&entry.graphic->Object(), entry.screenRect);
        }
        for (const SceneObject* root : _scenes.AllRoots()) {
            FindFocus(*root);
        }
    }

    void Add(const SceneObject& _object, std::vector<AccessibleNode>& _out) const
    {
        if (!_object.IsActiveInHierarchy()) {
            return;
        }
        const auto* info = _object.GetComponent<AccessibleInfo>();
        const auto* toggle = _object.GetComponent<Toggle>();
        const auto* button = _object.GetComponent<Button>();
        const auto* text = _object.GetComponent<Text>();
        // Passes over this object alone: what lies under it lands in the caller's list, whether or
        // not the object itself is drawn.
        if (info != nullptr && info->Role() == AccessibleRole::None) {
            AddChildren(_object, _out);
            return;
        }
        if (info == nullptr && toggle == nullptr && button == nullptr) {
            if (text != nullptr && !text->Content().empty() && shown.contains(&_object)) {
                _out.push_back(Node(_object, AccessibleRole::Label, text->Content()));
            }
            AddChildren(_object, _out);
            return;
        }
        Rect bounds;
        // Nothing drawn here or below means no node, and no need to descend.
        if (!Shows(_object, bounds)) {
            return;
        }
        const AccessibleRole role = info != nullptr ? info->Role()
                                    : toggle != nullptr ? AccessibleRole::ToggleButton
                                                        : AccessibleRole::PushButton;
        AccessibleNode node = Node(_object, role, info != nullptr ? info->Name() : std::string());
        // Node fills bounds just for an object drawn itself; a control without a graphic of its
        // own takes those of the first drawn object below it.
        node.bounds = bounds;
        // A dialog alone nests its contents. They must be built before the name, as an unnamed
        // dialog borrows its first label.
        if (role == AccessibleRole::Dialog) {
            AddChildren(_object, node.children);
            if (node.name.empty()) {
                node.name = FirstLabel(node.children);
            }
        } else if (role == AccessibleRole::TextEntry) {
            // What is drawn under an entry is its content, so it goes to text and the name stays
            // as AccessibleInfo gave it, even when empty.
            node.text = Caption(_object);
        } else if (node.name.empty()) {
            node.name = Caption(_object);
        }
        const auto* selectable = _object.GetComponent<Selectable>();
        // Without a Selectable the node keeps its defaults: enabled and not pressed.
        if (selectable != nullptr) {
            node.pressed = selectable->CurrentState() == SelectionState::Pressed;
            node.enabled = selectable->IsEffectivelyInteractable();
        }
        node.checked = toggle != nullptr && toggle->IsOn();
        _out.push_back(std::move(node));
        // A label or entry marked by hand may sit over buttons of its own (a keypad).
        if (role == AccessibleRole::Label || role == AccessibleRole::TextEntry) {
            // Runs after the push, so the buttons follow their label in the same list. The node
            // has been moved from by now, hence the test on the local role.
            AddButtonsBelow(_object, _out);
        }
    }

private:
    AccessibleNode Node(const SceneObject& _object, AccessibleRole _role, std::string _name) const
    {
        AccessibleNode node;
        node.id = &_object;
        node.role = _role;
        node.name = std::move(_name);
        node.focused = &_object == focused;
        if (const auto found = shown.find(&_object); found != shown.end()) {
            node.bounds = Flip(found->second);
        }
        return node;
    }

    void AddChildren(const SceneObject& _object, std::vector<AccessibleNode>& _out) const
    {
        for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
            Add(_object.Child(i), _out);
        }
    }

    // Looks for the nearest Selectable on each branch and leaves the rest to Add. Texts passed on
    // the way are not added, since Caption has already gathered them for the label or entry above.
    void AddButtonsBelow(const SceneObject& _object, std::vector<AccessibleNode>& _out) const
    {
        for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
            const SceneObject& child = _object.Child(i);
            if (child.GetComponent<Selectable>() != nullptr) {
                Add(child, _out);
            } else if (child.IsActiveInHierarchy()) {
                AddButtonsBelow(child, _out);
            }
        }
    }

    // Whether the object or something under it is drawn; the bounds of the first drawn.
    bool Shows(const SceneObject& _object, Rect& _bounds) const
    {
        if (!_object.IsActiveInHierarchy()) {
            return false;
        }
        if (const auto found = shown.find(&_object); found != shown.end()) {
            _bounds = Flip(found->second);
            return true;
        }
        for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
            if (Shows(_object.Child(i), _bounds)) {
                return true;
            }
        }
        return false;
    }

    // The drawn texts under the object, joined by spaces, in scene order.
    std::string Caption(const SceneObject& _object) const
    {
        std::string caption;
        AppendCaption(_object, caption);
        return caption;
    }

    void AppendCaption(const SceneObject& _object, std::string& _caption) const
    {
        if (!_object.IsActiveInHierarchy()) {
            return;
        }
        if (const auto* text = _object.GetComponent<Text>();
            text != nullptr && !text->Content().empty() && shown.contains(&_object)) {
            // The space goes in front of each text but the first, so "New" and "Game" give "New
            // Game" with nothing trailing.
            _caption += (_caption.empty() ? "" : " ") + text->Content();
        }
        for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
            AppendCaption(_object.Child(i), _caption);
        }
    }

    // Looks at the direct nodes only. Labels under plain objects count too, because Add has
    // already handed them up to this level.
    static std::string FirstLabel(const std::vector<AccessibleNode>& _nodes)
    {
        for (const AccessibleNode& node : _nodes) {
            if (node.role == AccessibleRole::Label) {
                return node.name;
            }
        }
        return {};
    }

    void FindFocus(const SceneObject& _object)
    {
        if (!_object.IsActiveInHierarchy()) {
            return;
        }
        if (const auto* navigator = _object.GetComponent<FocusNavigator>();
            navigator != nullptr && navigator->IsEnabled()) {
            // Each enabled navigator overwrites the one before, so the last in scene order decides
            // the focus.
            focused = navigator->Focused();
        }
        for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
            FindFocus(_object.Child(i));
        }
    }

    // Turns a lower-left origin into a top-left one: on a screen 1000 high, a rectangle at y 100
    // with height 50 starts at 1000 - 100 - 50 = 850.
    Rect Flip(const Rect& _rect) const { return {_rect.x, screenHeight - _rect.y - _rect.height, _rect.width, _rect.height}; }

    float screenHeight;
    std::unordered_map<const SceneObject*, Rect> shown;
    const SceneObject* focused = nullptr;
};

} // namespace

namespace {

// Moves dialogs out in walk order and leaves moved-from nodes behind in _nodes. It does not look
// inside a dialog, so one nested in another stays among that one's children.
void TakeDialogs(std::vector<AccessibleNode>& _nodes, std::vector<AccessibleNode>& _dialogs)
{
    for (AccessibleNode& node : _nodes) {
        if (node.role == AccessibleRole::Dialog) {
            _dialogs.push_back(std::move(node));
        } else {
            TakeDialogs(node.children, _dialogs);
        }
    }
}

} // namespace

std::vector<AccessibleNode> BuildAccessibleView(const SceneManager& _scenes, Vector2 _screenSize)
{
    const ViewBuilder builder(_scenes, _screenSize);
    std::vector<AccessibleNode> nodes;
    for (const SceneObject* root : _scenes.AllRoots()) {
        builder.Add(*root, nodes);
    }
    // A popup is modal: while one shows, the screen under it cannot be reached, nor a popup
    // under it (the settings over the About popup): only the last one drawn is there, as
    // only it takes the keyboard.
    std::vector<AccessibleNode> dialogs;
    TakeDialogs(nodes, dialogs);
    // No dialog means nothing was moved out, so nodes is still whole.
    if (dialogs.empty()) {
        return nodes;
    }
    std::vector<AccessibleNode> top;
    // Moved in by push_back, since an initializer list would copy the node with its whole tree.
    top.push_back(std::move(dialogs.back()));
    return top;
}

const char* AccessibleRoleName(AccessibleRole _role)
{
    switch (_role) {
    case AccessibleRole::Dialog: return "dialog";
    case AccessibleRole::PushButton: return "push button";
    case AccessibleRole::ToggleButton: return "toggle button";
    case AccessibleRole::Label: return "label";
    case AccessibleRole::TextEntry: return "text";
    case AccessibleRole::None: return "none";
    }
    // Reached only by a value outside the enumerators. Leaving out a default lets the compiler
    // warn when a new role has no case.
    return "label";
}

} // namespace Engine
