#pragma once
#include <any>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Numora::Managers {

// The parameter dictionary of analytics: keys to values of any type, enumerated in the
// order the keys were first set (setting a key again keeps its place). Set stores a
// string literal as std::string, so that texts are not lost to the exact-type filter of
// AnalyticsManager; every other value is stored with its own type.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, std::any>;

    explicit AnalyticsParams(std::size_t _capacity = 10) { entries.reserve(_capacity); }

    template <class T>
    AnalyticsParams& Set(const std::string& _key, T&& _value)
    {
        if constexpr (std::is_convertible_v<T, const char*>) {
            return SetAny(_key, std::any(std::string(_value)));
        } else {
            return SetAny(_key, std::any(std::forward<T>(_value)));
        }
    }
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
