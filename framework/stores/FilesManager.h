// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SharedManager.h"

#include <string>

namespace Groundwork::Managers {

// Owns one folder under the application's persistent data folder and reads, writes,
// tests and deletes whole text files in it. File names are joined to the folder as given.
//
// Errors of the file system are not caught: reading a missing file throws
// std::filesystem::filesystem_error (no such file), as does a write the disk refuses.
class FilesManager : public SharedManager<FilesManager> {
public:
    static constexpr const char* LOG_KEY = "FilesManager";

    // The folder name is a build setting.
    FilesManager();
    explicit FilesManager(std::string _rootDirectory);

    // Creates the folder (and missing parents) when it does not exist.
    void CheckCreateRootDirectory();
    // The whole file as UTF-8 text (a leading byte-order mark dropped).
    std::string ReadFile(const std::string& _fileName);
    // Creates or replaces the file with exactly these bytes, no byte-order mark, creating
    // the folder first when it is missing. The new text replaces the old in one rename, so
    // a crash leaves one or the other.
    void SaveFile(const std::string& _fileName, const std::string& _fileContent);
    bool IsFileExists(const std::string& _fileName);
    // Deletes the folder with everything in it, subfolders too, and creates it empty.
    void DeleteAllFiles();

private:
    // The persistent data folder joined with rootDirectory, computed on first use.
    const std::string& RootPath();
    std::string GetFilePath(const std::string& _fileName);

    std::string rootDirectory;
    std::string rootPath;
};

} // namespace Groundwork::Managers
