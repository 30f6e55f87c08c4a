// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// A listener's registration that ends itself: destroying or resetting the handle removes
// the listener from its source. Either may go first: the handle watches its source's
// life token, so a handle that outlives its source only forgets it. A listener must not
// outlive what it captures; keep the handle beside what the listener captures (usually a
// member of the object whose `this` it uses) and the rule holds by itself.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<const void> _sourceAlive, std::function<void()> _remove)
        : sourceAlive(std::move(_sourceAlive)), remove(std::move(_remove))
    {
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& _other) noexcept
        : sourceAlive(std::move(_other.sourceAlive)), remove(std::exchange(_other.remove, nullptr))
    {
    }
    Subscription& operator=(Subscription&& _other) noexcept
    {
        if (this != &_other) {
            Reset();
            sourceAlive = std::move(_other.sourceAlive);
            remove = std::exchange(_other.remove, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the listener now; later calls do nothing.
    void Reset()
    {
        if (remove && !sourceAlive.expired()) {
            remove();
        }
        remove = nullptr;
        sourceAlive.reset();
    }
    // True while the listener is registered with a live source.
    bool IsActive() const { return remove != nullptr && !sourceAlive.expired(); }

private:
    std::weak_ptr<const void> sourceAlive;
    std::function<void()> remove;
};

// The life token a source hands to its subscriptions. Copying a source gives the copy a
// token of its own: subscriptions belong to the instance they were made on.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) : token(std::make_shared<char>()) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<const void> Watch() const { return token; }

private:
    std::shared_ptr<char> token = std::make_shared<char>();
};

} // namespace Engine
