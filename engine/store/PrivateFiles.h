// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <system_error>

namespace Engine {

// The player's record and analytics are nobody else's business: the folders the game
// makes for them are 0700 and the files 0600, whatever the umask says. Folders and files
// that already exist keep the permissions their owner gave them, except the data folder
// itself (NarrowFolderToOwner).

// Creates _folder and any missing parents, each new one 0700.
std::error_code CreatePrivateFolder(const std::filesystem::path& _folder);
// Creates _file empty with 0600 when it does not exist yet (its folder must exist).
std::error_code CreatePrivateFile(const std::filesystem::path& _file);

// What NarrowFolderToOwner did.
struct FolderNarrowing {
    // The folder's permissions before, when others had any.
    std::optional<std::filesystem::perms> widerBefore;
    // Why they could not be taken away; empty when they were (or none were there).
    std::error_code error;
};
// Takes the group's and others' permissions off an existing folder (one made by an older
// version, by hand, or under a lax umask), leaving the owner's as they are. Only for the
// folder that holds the player's data, never for its parents.
FolderNarrowing NarrowFolderToOwner(const std::filesystem::path& _folder);

} // namespace Engine
