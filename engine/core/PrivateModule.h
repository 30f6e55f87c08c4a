// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// One of the game's own shared libraries (numora-http.so, numora-a11y.so), which keep a heavy
// dependency off the start-up path until it is needed: looked for at the places given, in
// order, the first one that has the entry point taken, loaded once and kept for the rest of
// the run (its code may still run in a destructor at exit). Thread-safe.
class PrivateModule {
public:
    // _what names it in a failure ("the HTTP module"); _entry is a symbol it must have.
    PrivateModule(std::string _what, std::string _entry) : what(std::move(_what)), entry(std::move(_entry)) {}

    void SetPlaces(std::vector<std::filesystem::path> _places);
    // The address of _symbol, or null with _why saying why (every place tried is named).
    void* Symbol(const char* _symbol, std::string& _why);

private:
    void* Load(std::string& _why);

    const std::string what;
    const std::string entry;
    std::mutex mutex;
    std::vector<std::filesystem::path> places;
    void* handle = nullptr;
    std::string failure;
};

} // namespace Engine
