// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// A short message for the player about the game's own health: a save the disk refused,
// a damaged record moved aside. `kind` names the situation, so a front end can show its
// own words for it; `text` says it in English for the log and for front ends without them.
struct Notice {
    std::string kind;
    std::string text;
    bool operator==(const Notice&) const = default;
};

// The runtime's notice feed: the engine publishes, a front end subscribes and shows each
// notice briefly. The last MAX_KEPT notices are kept in History() (one published before
// any subscriber among them); older ones are only counted.
class NoticeFeed {
public:
    static constexpr const char* SAVE_FAILED = "save-failed";
    static constexpr const char* STORE_MOVED_ASIDE = "store-moved-aside";
    static constexpr const char* STORE_UNREADABLE = "store-unreadable";
    static constexpr const char* STORE_CLEANED = "store-cleaned";
    static constexpr const char* STORE_EMPTY = "store-empty";
    static constexpr std::size_t MAX_KEPT = 100;

    // The listener hears every later notice until the handle goes.
    Subscription Subscribe(Event<const Notice&>::Listener _listener) { return published.AddListener(std::move(_listener)); }
    void Publish(const Notice& _notice)
    {
        if (history.size() == MAX_KEPT) {
            history.erase(history.begin());
            ++dropped;
        }
        history.push_back(_notice);
        published.Invoke(_notice);
    }
    const std::vector<Notice>& History() const { return history; }
    // How many notices were published before the ones History() holds.
    std::size_t Dropped() const { return dropped; }

private:
    Event<const Notice&> published;
    std::vector<Notice> history;
    std::size_t dropped = 0;
};

} // namespace Engine
