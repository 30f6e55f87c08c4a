// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/atk/AtkNodes.h"

#include <algorithm>

namespace Engine::AtkLayer {

namespace {

enum class Kind { Root, Frame, Node, Announcer };

// What a NumoraAccessible carries besides the AtkObject fields (name, role, parent).
struct Payload {
    Kind kind = Kind::Node;
    AccessibleNode node;
    std::string language = "en";
    std::vector<AtkObject*> children;
    const AccessibilityBridge::Activate* activate = nullptr;
};

struct NumoraAccessible {
    AtkObject parent;
    Payload* payload;
};

struct NumoraAccessibleClass {
    AtkObjectClass parent;
};

gpointer parentClass = nullptr;

Payload& Of(gconstpointer _object) { return *static_cast<const NumoraAccessible*>(_object)->payload; }

// The object's text for AtkText: the sentence, the entry's content or the name.
const std::string& TextOf(const Payload& _payload)
{
    return _payload.node.role == AccessibleRole::TextEntry && _payload.kind == Kind::Node ? _payload.node.text
                                                                                          : _payload.node.name;
}

GType AccessibleType();

gint GetNChildren(AtkObject* _object) { return static_cast<gint>(Of(_object).children.size()); }

AtkObject* RefChild(AtkObject* _object, gint _index)
{
    const auto& children = Of(_object).children;
    if (_index < 0 || static_cast<std::size_t>(_index) >= children.size()) {
        return nullptr;
    }
    return ATK_OBJECT(g_object_ref(children[static_cast<std::size_t>(_index)]));
}

gint GetIndexInParent(AtkObject* _object)
{
    AtkObject* parent = _object->accessible_parent;
    if (parent == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(parent, AccessibleType())) {
        return -1;
    }
    const auto& siblings = Of(parent).children;
    const auto found = std::find(siblings.begin(), siblings.end(), _object);
    return found == siblings.end() ? -1 : static_cast<gint>(found - siblings.begin());
}

AtkStateSet* RefStateSet(AtkObject* _object)
{
    AtkStateSet* states = atk_state_set_new();
    const Payload& payload = Of(_object);
    const AccessibleNode& node = payload.node;
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
    if (payload.kind == Kind::Frame) {
        atk_state_set_add_state(states, ATK_STATE_ACTIVE);
    }
    if (node.enabled) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (payload.kind != Kind::Node) {
        return states;
    }
    const bool pressable = node.role == AccessibleRole::PushButton || node.role == AccessibleRole::ToggleButton;
    if (pressable) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    }
    if (node.focused) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    if (node.pressed) {
        atk_state_set_add_state(states, ATK_STATE_PRESSED);
    }
    if (node.role == AccessibleRole::ToggleButton) {
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
        if (node.checked) {
            atk_state_set_add_state(states, ATK_STATE_CHECKED);
        }
    }
    if (node.role == AccessibleRole::TextEntry) {
        atk_state_set_add_state(states, ATK_STATE_SINGLE_LINE);
    }
    return states;
}

AtkAttributeSet* AddAttribute(AtkAttributeSet* _set, const char* _name, const std::string& _value)
{
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup(_name);
    attribute->value = g_strdup(_value.c_str());
    return g_slist_prepend(_set, attribute);
}

// The announcer is a live region: a reader speaks its changes at once, whole.
AtkAttributeSet* GetAttributes(AtkObject* _object)
{
    const Payload& payload = Of(_object);
    AtkAttributeSet* set = AddAttribute(nullptr, "toolkit", "numora");
    if (payload.kind == Kind::Announcer) {
        set = AddAttribute(set, "live", "assertive");
        set = AddAttribute(set, "container-live", "assertive");
        set = AddAttribute(set, "atomic", "true");
        set = AddAttribute(set, "container-atomic", "true");
        set = AddAttribute(set, "language", payload.language);
    }
    return set;
}

const gchar* GetObjectLocale(AtkObject* _object)
{
    return Of(_object).language == "ru" ? "ru_RU" : "en_US";
}

void Finalize(GObject* _object)
{
    delete static_cast<NumoraAccessible*>(static_cast<void*>(_object))->payload;
    G_OBJECT_CLASS(parentClass)->finalize(_object);
}

void ClassInit(gpointer _class, gpointer)
{
    parentClass = g_type_class_peek_parent(_class);
    auto* atkClass = ATK_OBJECT_CLASS(_class);
    atkClass->get_n_children = GetNChildren;
    atkClass->ref_child = RefChild;
    atkClass->get_index_in_parent = GetIndexInParent;
    atkClass->ref_state_set = RefStateSet;
    atkClass->get_attributes = GetAttributes;
    atkClass->get_object_locale = GetObjectLocale;
    G_OBJECT_CLASS(_class)->finalize = Finalize;
}

void InstanceInit(GTypeInstance* _instance, gpointer)
{
    static_cast<NumoraAccessible*>(static_cast<void*>(_instance))->payload = new Payload();
}

void GetExtents(AtkComponent* _component, gint* _x, gint* _y, gint* _width, gint* _height, AtkCoordType)
{
    const Rect& bounds = Of(_component).node.bounds;
    *_x = static_cast<gint>(bounds.x);
    *_y = static_cast<gint>(bounds.y);
    *_width = static_cast<gint>(bounds.width);
    *_height = static_cast<gint>(bounds.height);
}

void ComponentInit(gpointer _iface, gpointer)
{
    static_cast<AtkComponentIface*>(_iface)->get_extents = GetExtents;
}

bool IsPressable(const Payload& _payload)
{
    return _payload.kind == Kind::Node &&
           (_payload.node.role == AccessibleRole::PushButton || _payload.node.role == AccessibleRole::ToggleButton);
}

gint GetNActions(AtkAction* _action) { return IsPressable(Of(_action)) ? 1 : 0; }

const gchar* GetActionName(AtkAction* _action, gint _index)
{
    return IsPressable(Of(_action)) && _index == 0 ? "click" : nullptr;
}

gboolean DoAction(AtkAction* _action, gint _index)
{
    const Payload& payload = Of(_action);
    if (!IsPressable(payload) || _index != 0 || payload.activate == nullptr || !*payload.activate) {
        return FALSE;
    }
    (*payload.activate)(payload.node.id);
    return TRUE;
}

void ActionInit(gpointer _iface, gpointer)
{
    auto* iface = static_cast<AtkActionIface*>(_iface);
    iface->get_n_actions = GetNActions;
    iface->get_name = GetActionName;
    iface->do_action = DoAction;
}

gchar* GetText(AtkText* _text, gint _start, gint _end)
{
    const std::string& text = TextOf(Of(_text));
    const glong length = g_utf8_strlen(text.c_str(), -1);
    const glong end = _end < 0 || _end > length ? length : _end;
    const glong start = std::clamp<glong>(_start, 0, end);
    return g_utf8_substring(text.c_str(), start, end);
}

gint GetCharacterCount(AtkText* _text) { return static_cast<gint>(g_utf8_strlen(TextOf(Of(_text)).c_str(), -1)); }

gint GetCaretOffset(AtkText* _text) { return GetCharacterCount(_text); }

void TextInit(gpointer _iface, gpointer)
{
    auto* iface = static_cast<AtkTextIface*>(_iface);
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_caret_offset = GetCaretOffset;
}

GType AccessibleType()
{
    static const GType type = [] {
        const GTypeInfo info{sizeof(NumoraAccessibleClass), nullptr, nullptr, ClassInit, nullptr, nullptr,
                             sizeof(NumoraAccessible), 0, InstanceInit, nullptr};
        const GType registered = g_type_register_static(ATK_TYPE_OBJECT, "NumoraAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo component{ComponentInit, nullptr, nullptr};
        const GInterfaceInfo action{ActionInit, nullptr, nullptr};
        const GInterfaceInfo text{TextInit, nullptr, nullptr};
        g_type_add_interface_static(registered, ATK_TYPE_COMPONENT, &component);
        g_type_add_interface_static(registered, ATK_TYPE_ACTION, &action);
        g_type_add_interface_static(registered, ATK_TYPE_TEXT, &text);
        return registered;
    }();
    return type;
}

// The frame is also a window, so that a reader takes it for the active one.
GType WindowType()
{
    static const GType type = [] {
        const GTypeInfo info{sizeof(NumoraAccessibleClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                             sizeof(NumoraAccessible), 0, nullptr, nullptr};
        const GType registered = g_type_register_static(AccessibleType(), "NumoraAccessibleWindow", &info, GTypeFlags(0));
        const GInterfaceInfo window{nullptr, nullptr, nullptr};
        g_type_add_interface_static(registered, ATK_TYPE_WINDOW, &window);
        return registered;
    }();
    return type;
}

AtkRole RoleOf(AccessibleRole _role)
{
    switch (_role) {
    case AccessibleRole::Dialog: return ATK_ROLE_DIALOG;
    case AccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case AccessibleRole::Label: return ATK_ROLE_LABEL;
    case AccessibleRole::TextEntry: return ATK_ROLE_ENTRY;
    case AccessibleRole::None: return ATK_ROLE_INVALID;
    }
    return ATK_ROLE_LABEL;
}

AtkObject* Make(Kind _kind, AtkRole _role, const std::string& _name, AtkObject* _parent)
{
    auto* object = ATK_OBJECT(g_object_new(_kind == Kind::Frame ? WindowType() : AccessibleType(), nullptr));
    Of(object).kind = _kind;
    atk_object_set_role(object, _role);
    atk_object_set_name(object, _name.c_str());
    if (_parent != nullptr) {
        atk_object_set_parent(object, _parent);
    }
    return object;
}

void EmitTextChange(AtkObject* _object, const std::string& _old, const std::string& _new)
{
    const auto oldLength = static_cast<gint>(g_utf8_strlen(_old.c_str(), -1));
    const auto newLength = static_cast<gint>(g_utf8_strlen(_new.c_str(), -1));
    if (oldLength > 0) {
        g_signal_emit_by_name(_object, "text-changed::delete", 0, oldLength);
    }
    if (newLength > 0) {
        g_signal_emit_by_name(_object, "text-changed::insert", 0, newLength);
    }
}

} // namespace

AtkTree::AtkTree(const std::string& _appName, AccessibilityBridge::Activate _activate)
    : root(Make(Kind::Root, ATK_ROLE_APPLICATION, _appName, nullptr)),
      frame(Make(Kind::Frame, ATK_ROLE_FRAME, _appName, root)),
      announcer(Make(Kind::Announcer, ATK_ROLE_NOTIFICATION, "", frame)), activate(std::move(_activate))
{
    Of(root).children.push_back(frame);
    Of(frame).children.push_back(announcer);
}

AtkTree::~AtkTree()
{
    for (const auto& [id, object] : objects) {
        g_object_unref(object);
    }
    g_object_unref(announcer);
    g_object_unref(frame);
    g_object_unref(root);
}

void AtkTree::Show(const std::vector<AccessibleNode>& _nodes) { Sync(frame, _nodes); }

void AtkTree::OpenWindow()
{
    g_signal_emit_by_name(frame, "create");
    g_signal_emit_by_name(frame, "activate");
}

void AtkTree::Sync(AtkObject* _container, const std::vector<AccessibleNode>& _nodes)
{
    Payload& container = Of(_container);
    std::vector<AtkObject*> children;
    std::vector<std::pair<gint, AtkObject*>> added;
    for (const AccessibleNode& node : _nodes) {
        const auto found = objects.find(node.id);
        AtkObject* object = nullptr;
        if (found != objects.end() && found->second->accessible_parent == _container &&
            Of(found->second).node.role == node.role) {
            object = found->second;
            AccessibleNode& old = Of(object).node;
            if (old.name != node.name) {
                old.name = node.name;
                atk_object_set_name(object, node.name.c_str());
            }
            if (old.text != node.text) {
                const std::string before = old.text;
                old.text = node.text;
                EmitTextChange(object, before, node.text);
            }
            const std::pair<bool AccessibleNode::*, AtkStateType> states[] = {{&AccessibleNode::enabled, ATK_STATE_ENABLED},
                                                                              {&AccessibleNode::pressed, ATK_STATE_PRESSED},
                                                                              {&AccessibleNode::checked, ATK_STATE_CHECKED},
                                                                              {&AccessibleNode::focused, ATK_STATE_FOCUSED}};
            for (const auto& [flag, state] : states) {
                if (old.*flag != node.*flag) {
                    old.*flag = node.*flag;
                    atk_object_notify_state_change(object, state, node.*flag);
                }
            }
            old.bounds = node.bounds;
        } else {
            object = Make(Kind::Node, RoleOf(node.role), node.name, _container);
            Payload& payload = Of(object);
            payload.node = node;
            payload.node.children.clear();
            payload.activate = &activate;
            if (found != objects.end()) {
                // The same control under another container: the old object goes with it.
                found->second = object;
            } else {
                objects.emplace(node.id, object);
            }
            added.emplace_back(static_cast<gint>(children.size()), object);
        }
        children.push_back(object);
        Sync(object, node.children);
    }
    if (_container == frame) {
        children.push_back(announcer);
    }
    const std::vector<AtkObject*> old = std::move(container.children);
    container.children = children;
    for (std::size_t index = old.size(); index-- > 0;) {
        AtkObject* object = old[index];
        if (std::find(children.begin(), children.end(), object) != children.end()) {
            continue;
        }
        Sync(object, {});
        g_signal_emit_by_name(_container, "children-changed::remove", static_cast<gint>(index), object);
        atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
        const auto found = objects.find(Of(object).node.id);
        if (found != objects.end() && found->second == object) {
            objects.erase(found);
        }
        g_object_unref(object);
    }
    for (const auto& [index, object] : added) {
        g_signal_emit_by_name(_container, "children-changed::add", index, object);
        if (Of(object).node.focused) {
            atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
        }
    }
}

void AtkTree::Announce(const std::string& _text, const std::string& _language)
{
    Payload& payload = Of(announcer);
    const std::string before = payload.node.name;
    payload.language = _language;
    payload.node.name = _text;
    atk_object_set_name(announcer, _text.c_str());
    EmitTextChange(announcer, before, _text);
    atk_object_notify_state_change(announcer, ATK_STATE_SHOWING, TRUE);
}

} // namespace Engine::AtkLayer
