// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's lock file and its permissions: a lock file that is not a plain file
// of its own is refused and what it points at is left alone; a folder open to others is
// narrowed to its owner.
#include "engine/store/FolderLock.h"
#include "engine/store/PrivateFiles.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    FolderLockTest()
        : dir(fs::temp_directory_path()
              / ("numora-lock-" + std::to_string(::getpid()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "precious.txt") << "not a lock";
    }
    ~FolderLockTest() override { fs::remove_all(dir); }

    std::string Precious()
    {
        std::ifstream in(dir / "precious.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    fs::path lockFile = dir / "data" / Engine::FolderLock::FILE_NAME;
};

TEST_F(FolderLockTest, ALockFileThatIsNotAPlainFileOfItsOwnIsRefused)
{
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* why;
    };
    const Case cases[] = {
        {"a symbolic link to another file", [&] { fs::create_symlink(dir / "precious.txt", lockFile); }, "symbolic link"},
        {"a dangling symbolic link", [&] { fs::create_symlink(dir / "nowhere.txt", lockFile); }, "symbolic link"},
        {"a hard link to another file", [&] { fs::create_hard_link(dir / "precious.txt", lockFile); }, "hard links"},
        {"a folder", [&] { fs::create_directory(lockFile); }, "lock file"},
        {"a FIFO", [&] { ::mkfifo(lockFile.c_str(), 0600); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lockFile);
        c.plant();
        try {
            Engine::FolderLock lock(dir / "data");
            ADD_FAILURE() << "the lock was taken";
        } catch (const Engine::FolderLock::Busy&) {
            ADD_FAILURE() << "refused as busy";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(lockFile.string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(Precious(), "not a lock");
        EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
    }
}

TEST_F(FolderLockTest, APlainLockFileHoldsThePidAndIsNotInheritedByChildren)
{
    Engine::FolderLock lock(dir / "data");
    std::string pid;
    std::ifstream(lockFile) >> pid;
    EXPECT_EQ(pid, std::to_string(::getpid()));
    EXPECT_THROW(Engine::FolderLock(dir / "data"), Engine::FolderLock::Busy);

    bool found = false;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) == lockFile) {
            found = true;
            const int fd = std::stoi(entry.path().filename().string());
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(FolderLockTest, ADataFolderOpenToOthersIsNarrowedToItsOwner)
{
    const fs::path data = dir / "data";
    struct Case {
        mode_t mode;
        bool wider;
        mode_t after;
    };
    const Case cases[] = {{0755, true, 0700}, {0777, true, 0700}, {0750, true, 0700}, {0700, false, 0700},
                          {0500, false, 0500}, {01775, true, 01700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode));
        ::chmod(data.c_str(), c.mode);
        const Engine::FolderNarrowing result = Engine::NarrowFolderToOwner(data);
        EXPECT_FALSE(result.error) << result.error.message();
        EXPECT_EQ(result.widerBefore.has_value(), c.wider);
        if (result.widerBefore) {
            EXPECT_EQ(static_cast<mode_t>(*result.widerBefore), c.mode);
        }
        struct stat info {};
        ASSERT_EQ(::stat(data.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.after);
    }
    ::chmod(data.c_str(), 0700);
    EXPECT_TRUE(Engine::NarrowFolderToOwner(dir / "missing").error);
    EXPECT_TRUE(Engine::NarrowFolderToOwner(dir / "precious.txt").error);
}

} // namespace
