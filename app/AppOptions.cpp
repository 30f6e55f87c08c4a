// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppOptions.h"

#include <cstdlib>
#include <optional>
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

// The language of a locale or LANGUAGE entry ("ru_RU.UTF-8", "en"), when the game has it.
std::optional<Engine::SystemLanguage> KnownLanguage(const std::string& _name)
{
    if (_name.rfind("ru", 0) == 0) {
        return Engine::SystemLanguage::Russian;
    }
    if (_name.rfind("en", 0) == 0) {
        return Engine::SystemLanguage::English;
    }
    return std::nullopt;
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
    // The messages locale as the C library finds it: LC_ALL, LC_MESSAGES, then LANG.
    std::string locale = "C";
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    if (locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX") {
        // gettext ignores LANGUAGE in the C locale, and so does the game.
        return Engine::SystemLanguage::English;
    }
    // As gettext does, LANGUAGE's list (ru_RU:de:en) comes before the locale: its first
    // language the game speaks wins; when it names none of them, the texts are the
    // untranslated ones.
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
        std::istringstream entries(list);
        for (std::string entry; std::getline(entries, entry, ':');) {
            if (const auto language = KnownLanguage(entry)) {
                return *language;
            }
        }
        return Engine::SystemLanguage::Other;
    }
    return KnownLanguage(locale).value_or(Engine::SystemLanguage::Other);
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
