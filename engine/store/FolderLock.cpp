// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string ReadHolder(int _fd)
{
    char text[32] = {};
    const ssize_t n = ::pread(_fd, text, sizeof text - 1, 0);
    std::string holder = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.pop_back();
    }
    return holder;
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& _folder)
{
    const std::filesystem::path file = _folder / FILE_NAME;
    // The pid is written over whatever the lock file holds: it must be our own plain
    // file, never one a link points at. O_NONBLOCK keeps a FIFO put there from stopping us.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        throw std::runtime_error("cannot open the lock file " + file.string() + ": "
                                 + (error == ELOOP ? std::string("it is a symbolic link; remove it") : std::strerror(error)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        const bool regular = S_ISREG(info.st_mode);
        ::close(fd);
        fd = -1;
        throw std::runtime_error("cannot use the lock file " + file.string() + ": "
                                 + (regular ? "it has other names (hard links) elsewhere" : "it is not a regular file")
                                 + "; remove it");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = ReadHolder(fd);
        ::close(fd);
        fd = -1;
        if (error == EWOULDBLOCK) {
            throw Busy("another Numora" + (holder.empty() ? std::string() : " (process " + holder + ")")
                       + " is already using the data folder " + _folder.string()
                       + "; close it first, or give this one another folder with --data-dir");
        }
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(error));
    }
    // The holder's process id, for the message a second copy shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

FolderLock::~FolderLock()
{
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace Engine
