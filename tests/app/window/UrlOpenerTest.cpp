// SPDX-License-Identifier: GPL-3.0-or-later
// The window asks for a desktop opener itself, since SDL reports success without one.
#include "app/window/UrlOpener.h"

#include "../kit/DriveClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Numora::App {
namespace {

TEST(UrlOpenerTest, AnOpenerCountsOnlyWhenAnExecutableXdgOpenIsOnThePath)
{
    // The folder gets two directories that differ only in the mode of their xdg-open file, so the
    // executable bit alone decides between them.
    const auto dir = Testing::MakeTempDir("numora-opener");
    const auto withOpener = dir / "bin";
    const auto notExecutable = dir / "plain";
    std::filesystem::create_directories(withOpener);
    std::filesystem::create_directories(notExecutable);
    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before its mode is set.
    std::ofstream(withOpener / "xdg-open") << "#!/bin/sh\n";
    std::filesystem::permissions(withOpener / "xdg-open", std::filesystem::perms::owner_all);
    std::ofstream(notExecutable / "xdg-open") << "#!/bin/sh\n";
    std::filesystem::permissions(notExecutable / "xdg-open", std::filesystem::perms::owner_read);

    struct Case {
        std::string path;
        bool found;
    };
    // The last case puts the usable directory third, behind a file that cannot be run and an empty
    // entry between the two colons: the search has to pass over both and go on.
    const Case cases[] = {
        {"", false},
        {(dir / "missing").string(), false},
        {notExecutable.string(), false},
        {notExecutable.string() + "::" + withOpener.string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(HasUrlOpener(c.path), c.found);
    }
    EXPECT_EQ(CannotOpenNotice("https://example.org/privacy"), "Could not open https://example.org/privacy");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Numora::App
