// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/CardPages.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"
#include "game/ui/Widgets.h"

#include <algorithm>
#include <stdexcept>

namespace Numora::UIElements::Progress {

void CardPages::SetSize(float _width, float _pageHeight)
{
    width = _width;
    pageHeight = _pageHeight;
}

Engine::SceneObject& CardPages::AddCard(const std::string& _name, float _height)
{
    if (_height <= 0.0f || _height > pageHeight) {
        throw std::logic_error("A card of " + std::to_string(_height) + " units does not fit a page of " +
                               std::to_string(pageHeight));
    }
    const float top = pages.empty() ? 0.0f : used + GAP;
    if (pages.empty() || top + _height > pageHeight) {
        Engine::SceneObject& page = Widgets::Box(Object(), "Page_" + std::to_string(pages.size() + 1), {0.5f, 1.0f},
                                                 {0.0f, 0.0f}, {width, pageHeight}, {0.5f, 1.0f});
        page.SetActive(pages.empty());
        pages.push_back(&page);
        used = 0.0f;
    }
    const float at = used == 0.0f ? 0.0f : used + GAP;
    used = at + _height;
    return Widgets::Box(*pages.back(), _name, {0.5f, 1.0f}, {0.0f, -at}, {width, _height}, {0.5f, 1.0f});
}

void CardPages::SetControls(Engine::SceneObject& _previous, Engine::SceneObject& _next, Engine::Text& _counter)
{
    previous = &_previous;
    next = &_next;
    counter = &_counter;
}

std::size_t CardPages::PageOf(const Engine::SceneObject& _card) const
{
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (_card.Parent() == pages[i]) {
            return i;
        }
    }
    throw std::logic_error("'" + _card.Path() + "' is no card of '" + Object().Path() + "'");
}

void CardPages::ShowPage(std::size_t _index)
{
    if (pages.empty()) {
        return;
    }
    current = std::min(_index, pages.size() - 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i]->SetActive(i == current);
    }
    // A single page needs no turning. Otherwise both buttons stay, so that the focus stays
    // on the one pressed: pressing it again goes on round the pages.
    const bool several = pages.size() > 1;
    if (previous != nullptr) {
        previous->SetActive(several);
        next->SetActive(several);
        counter->Object().SetActive(several);
        const Engine::Culture& culture = Engine::Culture::Current();
        counter->SetContent(culture.FormatInt(static_cast<std::int64_t>(current + 1)) + " / " +
                            culture.FormatInt(static_cast<std::int64_t>(pages.size())));
    }
}

void CardPages::ShowNext() { ShowPage(current + 1 < pages.size() ? current + 1 : 0); }

void CardPages::ShowPrevious() { ShowPage(current > 0 ? current - 1 : pages.size() - 1); }

} // namespace Numora::UIElements::Progress
