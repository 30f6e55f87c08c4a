// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ServerOptions.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <stdexcept>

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
    } else if (host.find(':') != std::string_view::npos) {
        // "::1:80" is ambiguous; an IPv6 address takes brackets.
        return std::nullopt;
    }
    if (host.find_first_of("[] /") != std::string_view::npos) {
        return std::nullopt;
    }
    return ListenAddress{.host = host.empty() ? "127.0.0.1" : std::string(host), .port = port};
}

std::string FormatListenAddress(const std::string& _host, int _port)
{
    const bool isV6 = _host.find(':') != std::string::npos;
    return (isV6 ? "[" + _host + "]" : _host) + ":" + std::to_string(_port);
}

std::filesystem::path DefaultDatabase()
{
    std::filesystem::path folder;
    if (const char* state = std::getenv("STATE_DIRECTORY"); state != nullptr && *state != '\0') {
        // systemd lists one folder per StateDirectory= entry, separated by colons.
        const std::string_view all = state;
        folder = std::string(all.substr(0, all.find(':')));
    } else if (::geteuid() == 0) {
        folder = "/var/lib/numora-server";
    } else if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && *xdg == '/') {
        folder = std::filesystem::path(xdg) / "numora-server";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folder = std::filesystem::path(home) / ".local/state/numora-server";
    } else {
        throw std::runtime_error("no state folder for the database (no STATE_DIRECTORY, XDG_STATE_HOME or HOME); "
                                 "give --db");
    }
    std::filesystem::create_directories(folder);
    return folder / "leaderboards.db";
}

} // namespace Numora::Server
