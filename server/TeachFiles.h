// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/ApiHandler.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Numora::Server {

// The teacher's page at /teach: a few plain HTML, CSS and script files installed with the
// server, read once at start and served from memory. Only the files found in the folder at
// start are served, by their exact name, so no request reaches the file system.
class TeachFiles {
public:
    // A file's name: lower-case letters, digits and '-', then one of the known extensions.
    static bool IsServedName(const std::string& _name);
    // The folder next to the running executable (installed, or copied into a build
    // folder), or nullopt with the places tried in _tried.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& _executable,
                                                     std::vector<std::filesystem::path>* _tried = nullptr);

    // Reads the folder's servable files; an empty path or a missing folder serves none,
    // and /teach then answers 404 saying the page is not installed.
    explicit TeachFiles(const std::filesystem::path& _folder);

    // The answer to a request under /teach, or nullopt for any other path.
    std::optional<ApiResponse> Serve(const ApiRequest& _request) const;
    bool Installed() const { return !files.empty(); }

private:
    struct File {
        std::string body;
        std::string contentType;
        std::string etag;
    };
    std::map<std::string, File> files;
};

} // namespace Numora::Server
