// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

namespace {

// Reads JSON without keeping any of it, to learn where the parser gave up.
class ErrorLocator final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::size_t position = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t _position, const std::string&, const nlohmann::detail::exception&) override
    {
        position = _position;
        return false;
    }
};

} // namespace

std::string JsonParseErrorText(const std::string& _text, const char* _what)
{
    std::string what = JsonErrorText(_what);
    if (what.find(" line ") != std::string::npos) {
        return what;
    }
    ErrorLocator locator;
    nlohmann::json::sax_parse(_text, &locator);
    const std::size_t end = std::min(locator.position, _text.size());
    const auto lines = std::count(_text.begin(), _text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    const std::size_t lineStart = end == 0 ? 0 : _text.rfind('\n', end - 1);
    const std::size_t column = lineStart == std::string::npos ? end : end - lineStart - 1;
    return what + " at line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

} // namespace Engine
