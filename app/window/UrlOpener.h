// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace Numora::App {

// Whether the desktop can open addresses: an executable xdg-open in one of the folders of
// _pathList (PATH's form, "a:b:c"). SDL hands addresses to it and reports success even
// when it is missing, so the window asks first.
bool HasUrlOpener(const std::string& _pathList);

// "Could not open <address>" in the player's language.
std::string CannotOpenNotice(const std::string& _url);

} // namespace Numora::App
