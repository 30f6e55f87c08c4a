// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/PrivateFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

std::error_code CreatePrivateFolder(const std::filesystem::path& _folder)
{
    if (_folder.empty()) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    std::error_code error;
    if (std::filesystem::is_directory(_folder, error)) {
        return {};
    }
    if (_folder.has_parent_path() && _folder.parent_path() != _folder) {
        if (const std::error_code parent = CreatePrivateFolder(_folder.parent_path())) {
            return parent;
        }
    }
    if (::mkdir(_folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {errno, std::generic_category()};
    }
    // mkdir honours the umask, which can only take bits away; a file in the way shows here.
    if (!std::filesystem::is_directory(_folder, error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

std::error_code CreatePrivateFile(const std::filesystem::path& _file)
{
    const int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno == EEXIST ? std::error_code{} : std::error_code{errno, std::generic_category()};
    }
    ::close(fd);
    return {};
}

FolderNarrowing NarrowFolderToOwner(const std::filesystem::path& _folder)
{
    FolderNarrowing result;
    struct stat info {};
    if (::stat(_folder.c_str(), &info) != 0) {
        result.error = {errno, std::generic_category()};
        return result;
    }
    if (!S_ISDIR(info.st_mode)) {
        result.error = std::make_error_code(std::errc::not_a_directory);
        return result;
    }
    const mode_t mode = info.st_mode & 07777;
    if ((mode & 077) == 0) {
        return result;
    }
    result.widerBefore = static_cast<std::filesystem::perms>(mode);
    if (::chmod(_folder.c_str(), mode & ~static_cast<mode_t>(077)) != 0) {
        result.error = {errno, std::generic_category()};
    }
    return result;
}

} // namespace Engine
