// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace Groundwork {

// One entry of a string table: a key and its text as stored in the file.
class LocaleKeyValue {
public:
    LocaleKeyValue() = default;
    LocaleKeyValue(std::string _key, std::string _value) : key(std::move(_key)), value(std::move(_value)) {}

    const std::string& Key() const { return key; }
    const std::string& Value() const { return value; }

    bool operator==(const LocaleKeyValue&) const = default;

private:
    std::string key;
    std::string value;
};

} // namespace Groundwork
