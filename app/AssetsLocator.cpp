// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AssetsLocator.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Numora::App {

namespace {

bool HoldsAssets(const std::filesystem::path& _dir)
{
    std::error_code error;
    return std::filesystem::is_regular_file(_dir / AssetsSearch::MARKER, error);
}

} // namespace

std::string AssetsSearch::FailureMessage() const
{
    std::string places;
    for (const auto& place : tried) {
        places += (places.empty() ? "" : ", ") + place.string();
    }
    if (places.empty()) {
        places = "nowhere (the program's own path is unknown)";
    }
    return std::string("cannot find the game's assets (a folder with ") + MARKER + "); looked in: " + places +
           ". Set NUMORA_ASSETS to the assets folder.";
}

AssetsSearch FindAssets(const char* _override, const std::filesystem::path& _executable)
{
    AssetsSearch search;
    auto tryPlace = [&search](const std::filesystem::path& _dir) {
        // "bin/../share" is taken as written, the way a reader of the message would.
        search.tried.push_back(_dir.lexically_normal());
        if (HoldsAssets(search.tried.back())) {
            search.found = search.tried.back();
        }
        return search.found.has_value();
    };
    if (_override != nullptr && *_override != '\0') {
        tryPlace(_override);
        return search;
    }
    if (_executable.empty()) {
        return search;
    }
    const std::filesystem::path dir = _executable.parent_path();
    for (const auto& place : {dir / NUMORA_ASSETS_FROM_BINDIR, dir / "assets", dir / ".." / "assets",
                              dir / ".." / ".." / "assets"}) {
        if (tryPlace(place)) {
            break;
        }
    }
    return search;
}

std::filesystem::path RunningExecutable()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

AssetsSearch FindAssets() { return FindAssets(std::getenv("NUMORA_ASSETS"), RunningExecutable()); }

std::filesystem::path RequireAssets()
{
    const AssetsSearch search = FindAssets();
    if (!search.found) {
        throw std::runtime_error(search.FailureMessage());
    }
    return *search.found;
}

} // namespace Numora::App
