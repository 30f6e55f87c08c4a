// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's animations setting read through GIO, from a schema folder of the test's own
// whose default turns animations off (GIO reads its folder once, so each case is a
// process of its own under ctest).
#include "app/window/DesktopMotion.h"
#include "../kit/DriveClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

// GLib's schema compiler: the one libglib2.0-0 itself ships, else the tools package's.
std::filesystem::path SchemaCompiler()
{
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/glib-2.0/glib-compile-schemas", "/usr/bin/glib-compile-schemas"}) {
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    return {};
}

TEST(DesktopMotionTest, AnimationsTurnedOffOnTheDesktopReduceMotion)
{
    const std::filesystem::path compiler = SchemaCompiler();
    if (compiler.empty()) {
        GTEST_SKIP() << "no glib-compile-schemas";
    }
    const std::filesystem::path folder = Numora::App::Testing::MakeTempDir("numora-schemas");
    std::ofstream(folder / "org.gnome.desktop.interface.gschema.xml")
        << "<schemalist><schema id=\"org.gnome.desktop.interface\" path=\"/org/gnome/desktop/interface/\">"
           "<key name=\"enable-animations\" type=\"b\"><default>false</default></key></schema></schemalist>\n";
    ASSERT_EQ(std::system((compiler.string() + " " + folder.string()).c_str()), 0);
    ::setenv("GSETTINGS_SCHEMA_DIR", folder.c_str(), 1);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    ::setenv("XDG_DATA_DIRS", folder.c_str(), 1);

    const auto readMotion = [] {
        Numora::App::DesktopMotion motion;
        motion.Start();
        while (!motion.HasEnded()) {
            std::this_thread::yield();
        }
        return motion.Reduces();
    };
    // No desktop session: nothing to follow, whatever a schema says.
    ::unsetenv("XDG_CURRENT_DESKTOP");
    EXPECT_EQ(readMotion(), std::nullopt);
    ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    EXPECT_EQ(readMotion(), std::optional<bool>(true));
    ::unsetenv("XDG_CURRENT_DESKTOP");
    std::filesystem::remove_all(folder);
}

} // namespace
