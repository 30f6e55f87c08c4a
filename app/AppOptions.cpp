// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppOptions.h"

#include <cstdlib>
#include <random>
#include <sstream>

namespace Numora::App {

namespace {

// The game's folder under an XDG base directory: $_variable when it is an absolute path,
// else the default below the home folder.
std::filesystem::path XdgFolder(const char* _variable, const std::filesystem::path& _homeDefault)
{
    if (const char* xdg = std::getenv(_variable); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "numora";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / _homeDefault / "numora";
    }
    return std::filesystem::current_path() / ".numora";
}

} // namespace

std::filesystem::path DefaultDataDir() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path DefaultStateDir() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

std::optional<Engine::Rect> ParseSafeArea(const std::string& _text)
{
    std::istringstream in(_text);
    float values[4];
    for (int i = 0; i < 4; ++i) {
        if (!(in >> values[i])) {
            return std::nullopt;
        }
        if (i < 3 && in.get() != ',') {
            return std::nullopt;
        }
    }
    if (in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    if (values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0) {
        return std::nullopt;
    }
    return Engine::Rect{values[0], values[1], values[2], values[3]};
}

Engine::SystemLanguage ResolveLanguage(const std::string& _lang)
{
    if (_lang == "ru") {
        return Engine::SystemLanguage::Russian;
    }
    if (_lang == "en") {
        return Engine::SystemLanguage::English;
    }
    // The locale variables in the order the C library consults them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string locale = value;
        if (locale.rfind("ru", 0) == 0) {
            return Engine::SystemLanguage::Russian;
        }
        if (locale.rfind("en", 0) == 0) {
            return Engine::SystemLanguage::English;
        }
        return locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX" ? Engine::SystemLanguage::English
                                                                                  : Engine::SystemLanguage::Other;
    }
    return Engine::SystemLanguage::English;
}

Engine::Runtime::Options MakeRuntimeOptions(const AppOptions& _options)
{
    Engine::Runtime::Options runtime;
    runtime.seed = _options.seed ? *_options.seed : std::random_device{}();
    runtime.application.version = NUMORA_VERSION;
    runtime.application.persistentDataPath = _options.dataDir.string();
    runtime.application.language = ResolveLanguage(_options.lang);
    runtime.preferencesFile = _options.dataDir / "prefs.db";
    return runtime;
}

} // namespace Numora::App
