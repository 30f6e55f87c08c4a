// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <system_error>

namespace Engine {

// The player's record and analytics are nobody else's business: the folders the game
// makes for them are 0700 and the files 0600, whatever the umask says. Folders and files
// that already exist keep the permissions their owner gave them.

// Creates _folder and any missing parents, each new one 0700.
std::error_code CreatePrivateFolder(const std::filesystem::path& _folder);
// Creates _file empty with 0600 when it does not exist yet (its folder must exist).
std::error_code CreatePrivateFile(const std::filesystem::path& _file);

} // namespace Engine
