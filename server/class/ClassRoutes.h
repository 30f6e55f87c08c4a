// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string_view>

namespace Numora::Server::ClassRoutes {

// A class's batch or export is larger than a score: these routes take bodies up to
// MAX_BODY, the leaderboards keep theirs.
inline constexpr std::size_t MAX_BODY = 64 * 1024;

// Whether the request's target is one of the class routes (/v1/teach…, /v1/join…,
// /v1/pupil…), answered by ClassApi.
inline bool Serves(std::string_view _target)
{
    const std::string_view path = _target.substr(0, _target.find('?'));
    const auto under = [&](std::string_view _prefix) {
        return path.starts_with(_prefix) && (path.size() == _prefix.size() || path[_prefix.size()] == '/');
    };
    return under("/v1/teach") || under("/v1/join") || under("/v1/pupil");
}

} // namespace Numora::Server::ClassRoutes
