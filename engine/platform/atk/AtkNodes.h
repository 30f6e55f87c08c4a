// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/AssistiveOutput.h"

#include <atk/atk.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::AtkLayer {

// The ATK objects of the game: the application root, its one frame (the window), and
// under it one object per accessible node and the announcer (a live notification that
// takes each announced sentence as its name and text). Show keeps them in step with the
// view and emits the ATK signals of what changed; the AT-SPI bridge turns those into
// D-Bus events.
class AtkTree {
public:
    AtkTree(const std::string& _appName, AccessibilityBridge::Activate _activate);
    ~AtkTree();
    AtkTree(const AtkTree&) = delete;
    AtkTree& operator=(const AtkTree&) = delete;

    AtkObject* Root() const { return root; }
    void Show(const std::vector<AccessibleNode>& _nodes);
    // Tells the desktop that the window opened and is the active one.
    void OpenWindow();
    void Announce(const std::string& _text, const std::string& _language);

private:
    void Sync(AtkObject* _container, const std::vector<AccessibleNode>& _nodes);

    AtkObject* root;
    AtkObject* frame;
    AtkObject* announcer;
    std::unordered_map<const void*, AtkObject*> objects;
    AccessibilityBridge::Activate activate;
};

} // namespace Engine::AtkLayer
