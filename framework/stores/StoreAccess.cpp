// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/stores/StoreAccess.h"

#include <charconv>
#include <stdexcept>

namespace Groundwork::Managers {

FilesManager& StoreAccess::Files()
{
    return FilesManager::Instance();
}

std::int64_t StoreAccess::ParseLong(const std::string& _text)
{
    if (_text.empty()) {
        return 0;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("'" + _text + "' is beyond the range of a 64-bit integer");
    }
    if (error != std::errc() || end != _text.data() + _text.size()) {
        throw std::invalid_argument("'" + _text + "' is not a decimal 64-bit integer");
    }
    return value;
}

} // namespace Groundwork::Managers
