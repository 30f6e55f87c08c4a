// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Numora::App {

// Whether the desktop's accessibility bus says assistive technology (a screen reader) is
// on: org.a11y.Status's IsEnabled or ScreenReaderEnabled, asked over the session bus with
// libdbus, which SDL has loaded already. Asked before the accessibility module is loaded,
// so a desktop with no reader on pays nothing for the module, GLib's D-Bus and ATK.
// False without a session bus or an answer within a second.
bool IsReaderOn();

} // namespace Numora::App
