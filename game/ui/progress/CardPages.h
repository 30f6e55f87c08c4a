// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIElements::Progress {

// The progress screen's cards, a page at a time: cards are added top to bottom and each
// goes on the current page while it fits the page's height, else on a new page. Texts
// stay their readable size in a small window; the player turns the pages with the
// previous and next buttons under them (a tap, or the keys that move the focus and press
// it), round from the last to the first and back, and the counter between says where
// they are. Pages and cards are the object's
// children; the buttons and the counter are set by the builder.
class CardPages final : public Engine::Component {
public:
    static constexpr float GAP = 24.0f; // between two cards of a page

    // _width and _pageHeight in canvas units; pages fill the object from its top.
    void SetSize(float _width, float _pageHeight);
    // A new card _height tall, centred across the page, on the page it goes on.
    Engine::SceneObject& AddCard(const std::string& _name, float _height);
    void SetControls(Engine::SceneObject& _previous, Engine::SceneObject& _next, Engine::Text& _counter);

    std::size_t PageCount() const { return pages.size(); }
    std::size_t CurrentPage() const { return current; }
    // The page a card is on.
    std::size_t PageOf(const Engine::SceneObject& _card) const;
    // Shows page _index (clamped to the pages there are) and no other.
    void ShowPage(std::size_t _index);
    // The next page, after the last the first; the previous, before the first the last.
    void ShowNext();
    void ShowPrevious();

private:
    float width = 0.0f;
    float pageHeight = 0.0f;
    float used = 0.0f; // of the last page
    std::vector<Engine::SceneObject*> pages;
    std::size_t current = 0;
    Engine::SceneObject* previous = nullptr;
    Engine::SceneObject* next = nullptr;
    Engine::Text* counter = nullptr;
};

} // namespace Numora::UIElements::Progress
