// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

void CheckName(const std::string& _name)
{
    if (_name.empty()) {
        throw std::invalid_argument("A resource name must not be empty");
    }
    const std::filesystem::path path(_name);
    if (path.is_absolute() || _name.front() == '/') {
        throw std::invalid_argument("A resource name must be relative to the assets folder: '" + _name + "'");
    }
    for (const auto& part : path) {
        if (part == "..") {
            throw std::invalid_argument("A resource name must stay inside the assets folder: '" + _name + "'");
        }
    }
}

} // namespace

Resources::Resources(std::filesystem::path _assetsDir) : assetsDir(std::move(_assetsDir)) {}

std::filesystem::path Resources::Locate(const std::string& _name) const
{
    CheckName(_name);
    for (const char* extension : EXTENSIONS) {
        std::filesystem::path candidate = assetsDir / (_name + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

bool Resources::HasText(const std::string& _name) const { return !Locate(_name).empty(); }

std::string Resources::LoadText(const std::string& _name) const
{
    const std::filesystem::path file = Locate(_name);
    if (file.empty()) {
        throw std::runtime_error("No text resource named '" + _name + "' in the assets folder '" +
                                 assetsDir.string() + "'");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        throw std::runtime_error("The text resource '" + _name + "' (" + file.string() + ") cannot be read");
    }
    return text.str();
}

std::runtime_error Resources::Broken(const std::string& _name, const std::string& _what) const
{
    const std::filesystem::path file = Locate(_name);
    return std::runtime_error("The game's asset " + (file.empty() ? _name : file.string()) + " is broken: " + _what);
}

std::string JsonErrorText(const char* _what)
{
    const std::string what = _what;
    const std::size_t end = what.find("] ");
    return what.starts_with("[json.exception.") && end != std::string::npos ? what.substr(end + 2) : what;
}

} // namespace Engine
