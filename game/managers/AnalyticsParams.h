// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Numora::Managers {

// The parameter dictionary of analytics: keys to values of any type, enumerated in the
// order the keys were first set (setting a key again keeps its place). Set stores a
// string literal as std::string and accepts only the types AnalyticsManager passes on.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, std::any>;

    explicit AnalyticsParams(std::size_t _capacity = 10) { entries.reserve(_capacity); }

    // Only the value types the analytics SDK keeps are accepted: texts, 32- and 64-bit
    // integers and doubles. Anything else is a compile error here rather than a value
    // dropped without notice on the way out; SetAny is the deliberate way around.
    template <class T>
    AnalyticsParams& Set(const std::string& _key, T&& _value)
    {
        using Value = std::remove_cvref_t<T>;
        if constexpr (std::is_convertible_v<T, const char*>) {
            return SetAny(_key, std::any(std::string(_value)));
        } else {
            static_assert(std::is_same_v<Value, std::string> || std::is_same_v<Value, std::int32_t> ||
                              std::is_same_v<Value, std::int64_t> || std::is_same_v<Value, double>,
                          "analytics keeps texts, std::int32_t, std::int64_t and double only");
            return SetAny(_key, std::any(std::forward<T>(_value)));
        }
    }
    // Stores any value as it is; values of other types than Set takes are dropped when
    // the parameters go to the SDK.
    AnalyticsParams& SetAny(const std::string& _key, std::any _value)
    {
        for (Entry& entry : entries) {
            if (entry.first == _key) {
                entry.second = std::move(_value);
                return *this;
            }
        }
        entries.emplace_back(_key, std::move(_value));
        return *this;
    }
    // nullptr when the key is not set.
    const std::any* Find(const std::string& _key) const
    {
        for (const Entry& entry : entries) {
            if (entry.first == _key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

} // namespace Numora::Managers
