// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ServerOptions.h"

#include <charconv>

namespace Numora::Server {

std::optional<ListenAddress> ParseListenAddress(std::string_view _text)
{
    const std::size_t colon = _text.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host = _text.substr(0, colon);
    const std::string_view portText = _text.substr(colon + 1);
    int port = -1;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() || port < 0 ||
        port > 65535) {
        return std::nullopt;
    }
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (host.find_first_of("[] /") != std::string_view::npos) {
        return std::nullopt;
    }
    return ListenAddress{.host = host.empty() ? "127.0.0.1" : std::string(host), .port = port};
}

} // namespace Numora::Server
