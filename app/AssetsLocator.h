// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Numora::App {

// Finds the game's assets folder, so one binary works installed, staged, from its build
// folder and from a source checkout, with no folder of the building machine compiled in.
// The places, in order:
//   1. $NUMORA_ASSETS, when set: then nothing else is tried;
//   2. next to the executable as installed: <prefix>/bin/numora -> <prefix>/share/numora;
//   3. the build folder's own link: <build>/assets;
//   4. the source folder a build folder sits in: <exe dir>/../assets, <exe dir>/../../assets.
// A folder counts only when it holds the English string table, which every assets folder has.
struct AssetsSearch {
    static constexpr const char* MARKER = "Groundwork/Localization/EN.json";

    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried; // in order, up to and including the one found

    // "cannot find the game's assets ...; looked in: A, B. Set NUMORA_ASSETS ..."
    std::string FailureMessage() const;
};

// _override: the value of NUMORA_ASSETS (null or empty when unset); _executable: the
// running program's absolute path (empty when unknown: the executable's places are skipped).
AssetsSearch FindAssets(const char* _override, const std::filesystem::path& _executable);
// From the environment and the running program's path.
AssetsSearch FindAssets();
// The running program's absolute path (/proc/self/exe); empty when unknown.
std::filesystem::path RunningExecutable();
// The found folder; throws std::runtime_error with the failure message when there is none.
std::filesystem::path RequireAssets();

} // namespace Numora::App
