// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/stores/FilesManager.h"

#include "engine/store/PrivateFiles.h"
#include "engine/core/Application.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Groundwork::Managers {

namespace fs = std::filesystem;

FilesManager::FilesManager() : FilesManager(NUMORA_FILES_ROOT_DIRECTORY) {}

FilesManager::FilesManager(std::string _rootDirectory) : rootDirectory(std::move(_rootDirectory)) {}

const std::string& FilesManager::RootPath()
{
    if (rootPath.empty()) {
        rootPath = (fs::path(Engine::Application::Instance().PersistentDataPath()) / rootDirectory).string();
    }
    return rootPath;
}

std::string FilesManager::GetFilePath(const std::string& _fileName) { return (fs::path(RootPath()) / _fileName).string(); }

void FilesManager::CheckCreateRootDirectory()
{
    if (!fs::is_directory(RootPath())) {
        // Private like the rest of the player's data.
        if (const std::error_code error = Engine::CreatePrivateFolder(RootPath())) {
            throw fs::filesystem_error("Could not create the folder", RootPath(), error);
        }
    }
}

std::string FilesManager::ReadFile(const std::string& _fileName)
{
    const std::string path = GetFilePath(_fileName);
    if (!fs::is_regular_file(path)) {
        throw fs::filesystem_error("Could not find the file", path, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw fs::filesystem_error("Could not read the file", path, std::make_error_code(std::errc::io_error));
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

void FilesManager::SaveFile(const std::string& _fileName, const std::string& _fileContent)
{
    CheckCreateRootDirectory();
    const fs::path path = GetFilePath(_fileName);
    const fs::path temporary = path.string() + ".saving";
    Engine::CreatePrivateFile(temporary);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << _fileContent;
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw fs::filesystem_error("Could not write the file", path, std::make_error_code(std::errc::io_error));
        }
    }
    fs::rename(temporary, path);
}

bool FilesManager::IsFileExists(const std::string& _fileName)
{
    std::error_code error;
    return fs::is_regular_file(GetFilePath(_fileName), error);
}

void FilesManager::DeleteAllFiles()
{
    fs::remove_all(RootPath());
    CheckCreateRootDirectory();
}

} // namespace Groundwork::Managers
