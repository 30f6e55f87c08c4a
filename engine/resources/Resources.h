// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// Text resources installed with the game, looked up by a name such as
// "Groundwork/Localization/EN": the file of that name, with ".json" or ".txt" appended,
// below the assets folder given when the engine starts. Names use forward slashes and
// never leave the assets folder.
class Resources {
public:
    static constexpr const char* EXTENSIONS[] = {".json", ".txt"};

    explicit Resources(std::filesystem::path _assetsDir);

    const std::filesystem::path& AssetsDir() const { return assetsDir; }

    // The whole text of the resource. Throws std::invalid_argument for an empty name or one
    // that is absolute or climbs out with "..", and std::runtime_error naming the resource
    // and the folder when no such resource is installed or it cannot be read.
    std::string LoadText(const std::string& _name) const;
    bool HasText(const std::string& _name) const;
    // The error for a resource whose content its reader cannot use: names the installed
    // file, then _what (where and what, e.g. "at /colorsThemes/0/colorTheme: …").
    std::runtime_error Broken(const std::string& _name, const std::string& _what) const;

private:
    std::filesystem::path Locate(const std::string& _name) const;

    std::filesystem::path assetsDir;
};

// A JSON library error's message for a player's eyes: without its "[json.exception.…] "
// prefix.
std::string JsonErrorText(const char* _what);
// The same for an error met while parsing _text, saying where: a syntax error's text has
// the line and column; others (a number too large for a double) get them added.
std::string JsonParseErrorText(const std::string& _text, const char* _what);

} // namespace Engine
