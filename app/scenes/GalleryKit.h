// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/core/Component.h"
#include "framework/components/RectTouch.h"
#include "game/colors/ColorsMeta.h"
#include "game/screens/BasePopup.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
class RectTransform;
} // namespace Engine

namespace Groundwork::Components {
class CanvasSafeZone;
class TouchPanel;
class ToggleButton;
} // namespace Groundwork::Components

namespace Numora::App {

// The gallery's popup made the game's way: a BasePopup on the shared popup animator,
// coloured by tuners. A tap on the shade or on OK hides it.
class GalleryKitPopup : public BasePopup {
public:
    void OnRaycastBlockPressed() override;
    void OnOkPressed();
    // How the popup was closed last: "ok", "outside" or "" before that.
    const std::string& ClosedBy() const { return closedBy; }

private:
    std::string closedBy;
};

// The second page of the gallery: the framework's component kit. A two-picture toggle
// button in the title row switches between the widget page and this one; the page shows
// a touch panel with its last records, the themed popup, and sits in a safe zone whose
// edges it outlines. Its colours follow the gallery's theme switch, through the game's
// colour themes and tuners.
class GalleryKit : public Engine::Component {
public:
    struct Parts {
        std::vector<Engine::SceneObject*> widgetPage;
        Engine::SceneObject* kitPage = nullptr;
        Groundwork::Components::ToggleButton* pageButton = nullptr;
        Groundwork::Components::TouchPanel* touchPanel = nullptr;
        Engine::RectTransform* touchDot = nullptr;
        Engine::Text* touchRecord = nullptr;
        Engine::Text* touchClicks = nullptr;
        GalleryKitPopup* popup = nullptr;
        Engine::Text* popupResult = nullptr;
        Groundwork::Components::CanvasSafeZone* canvasZone = nullptr;
        Engine::Text* zoneCaption = nullptr;
    };

    explicit GalleryKit(Colors::ColorsMeta _themes) : themes(std::move(_themes)) {}
    void SetParts(const Parts& _parts);
    // Everything below _root that takes theme colours.
    void SetThemeRoot(Engine::SceneObject& _root) { themeRoot.Set(&_root); }

    // Scene-bound handlers.
    void OnPageToggled(bool _isKitPage);
    void OnThemeChanged(bool _isDark);
    void OnTouch(const Groundwork::Components::RectTouch& _touch);
    void OnTouchClick(const Groundwork::Components::RectTouch& _touch);
    void OnOpenPopupPressed();

    int Clicks() const { return clicks; }

protected:
    void OnFrame() override;

private:
    Colors::ColorsMeta themes;
    std::vector<Engine::SceneObject*> widgetPage;
    Engine::SceneRef<Engine::SceneObject> kitPage{*this, "its kit page"};
    Engine::SceneRef<Groundwork::Components::ToggleButton> pageButton{*this, "its page button"};
    Engine::SceneRef<Groundwork::Components::TouchPanel> touchPanel{*this, "its touch panel"};
    Engine::SceneRef<Engine::RectTransform> touchDot{*this, "its touch dot"};
    Engine::SceneRef<Engine::Text> touchRecord{*this, "its touch record"};
    Engine::SceneRef<Engine::Text> touchClicks{*this, "its click counter"};
    Engine::SceneRef<GalleryKitPopup> popup{*this, "its popup"};
    Engine::SceneRef<Engine::Text> popupResult{*this, "its popup result"};
    Engine::SceneRef<Groundwork::Components::CanvasSafeZone> canvasZone{*this, "its safe zone"};
    Engine::SceneRef<Engine::Text> zoneCaption{*this, "its zone caption"};
    Engine::SceneRef<Engine::SceneObject> themeRoot{*this, "its theme root"};
    int clicks = 0;
    std::string shownClosedBy;
    std::string shownZone;
};

// Adds the kit page, its page switch and the themed popup to the gallery's canvas.
void AddGalleryKit(Engine::SceneObject& _canvas);

} // namespace Numora::App
