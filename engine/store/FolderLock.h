// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// One running game per data folder: an exclusive advisory lock (flock) on a lock file in
// the folder, held for the life of the object. Two copies on one folder would each save
// their own whole record over the other's. The kernel drops the lock when the process
// ends, however it ends, so a crash leaves nothing to clean up.
class FolderLock {
public:
    static constexpr const char* FILE_NAME = "numora.lock";

    // Takes the lock on _folder (which must exist). Throws FolderLock::Busy when another
    // process holds it, std::runtime_error when the lock file cannot be made or is not a
    // plain file of its own (a symbolic link, a hard link, a folder, a device): the pid
    // written into it must never land in another file.
    explicit FolderLock(const std::filesystem::path& _folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

private:
    int fd = -1;
};

} // namespace Engine
