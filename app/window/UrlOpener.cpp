// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/UrlOpener.h"

#include "app/FrontEndTexts.h"
#include "game/ResLocaleKeys.h"

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace Numora::App {

// Searches a path list for an executable opener and builds the notice for an address that cannot
// be opened; the two functions share no state.
bool HasUrlOpener(const std::string& _pathList)
{
    std::istringstream folders(_pathList);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry, as in "a::b", is skipped, although a shell would read it as the current
        // folder.
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(folder) / "xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

std::string CannotOpenNotice(const std::string& _url)
{
    std::string text = FrontEndText(ResLocaleKeys::Toast_CannotOpen, "Could not open {0}");
    const auto at = text.find("{0}");
    // A text without the placeholder still names the address, appended after a space.
    return at == std::string::npos ? text + " " + _url : text.replace(at, 3, _url);
}

} // namespace Numora::App
