// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreFixture.h"

namespace fs = std::filesystem;

using FilesManagerTest = StoreFixture;

// Runs a FilesManager against real folders and checks its work from outside, by reading and
// writing the same files directly. The fixture supplies a ready manager with its root folder;
// tests about creating that folder add a second manager with a path that does not exist yet. Text
// must come back byte for byte, and deletion must stay within the root.
TEST_F(FilesManagerTest, KeepsItsFolderUnderThePersistentDataFolder)
{
    EXPECT_TRUE(fs::is_directory(Root()));
    files->SaveFile("a.txt", "text");
    EXPECT_EQ(ReadBytes(Root() / "a.txt"), "text");
}

TEST_F(FilesManagerTest, CreatesAMissingFolderWithItsParents)
{
    auto& nested = managers->CreateChild("nested").AddComponent<Groundwork::Managers::FilesManager>("deep/inside/store");
    // Adding the component leaves the disk alone; the folder appears on request or with the first
    // write.
    EXPECT_FALSE(fs::exists(dir / "deep"));
    nested.CheckCreateRootDirectory();
    EXPECT_TRUE(fs::is_directory(dir / "deep" / "inside" / "store"));
    nested.CheckCreateRootDirectory(); // already there: nothing changes
    EXPECT_TRUE(fs::is_empty(dir / "deep" / "inside" / "store"));
}

TEST_F(FilesManagerTest, TheFirstWriteMakesTheFolder)
{
    // The game does not make the folder at start, so a write must not depend on it.
    auto& lazy = managers->CreateChild("lazy").AddComponent<Groundwork::Managers::FilesManager>("later/store");
    EXPECT_FALSE(lazy.IsFileExists("a.txt"));
    EXPECT_FALSE(fs::exists(dir / "later")) << "asking about a file makes no folder";
    lazy.SaveFile("a.txt", "text");
    EXPECT_EQ(ReadBytes(dir / "later" / "store" / "a.txt"), "text");
}

TEST_F(FilesManagerTest, WritesAndReadsWholeUtf8TextWithoutAByteOrderMark)
{
    // Mixed line ends, a tab and multi-byte characters show up any conversion on the way to disk
    // or back.
    const std::string text = "строка 1\nline 2\r\n\tÜ ✓";
    files->SaveFile("text.json", text);
    EXPECT_EQ(ReadBytes(Root() / "text.json"), text);
    EXPECT_EQ(files->ReadFile("text.json"), text);

    files->SaveFile("text.json", "short");
    // The new text is shorter than the old one, so a write that did not cut the file would leave a
    // tail.
    EXPECT_EQ(files->ReadFile("text.json"), "short");
    // Exactly one entry in the folder: overwriting leaves no temporary file or backup beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 1);

    // Another editor's mark is not part of the text.
    WriteBytes(Root() / "marked.txt", "\xEF\xBB\xBF" "abc");
    EXPECT_EQ(files->ReadFile("marked.txt"), "abc");
}

TEST_F(FilesManagerTest, TellsWhichFilesExist)
{
    EXPECT_FALSE(files->IsFileExists("a.txt"));
    // An empty file still exists and reads as empty text, which is not the same as a missing file.
    files->SaveFile("a.txt", "");
    EXPECT_TRUE(files->IsFileExists("a.txt"));
    EXPECT_EQ(files->ReadFile("a.txt"), "");
    fs::create_directories(Root() / "folder");
    // A folder of that name does not count as a file.
    EXPECT_FALSE(files->IsFileExists("folder"));
}

TEST_F(FilesManagerTest, ReadingAMissingFileThrowsFileNotFound)
{
    try {
        files->ReadFile("missing.txt");
        FAIL() << "no error";
    } catch (const fs::filesystem_error& error) {
        // The error carries both the reason and the full path, so a caller can tell a missing file
        // from other failures.
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(error.path1(), Root() / "missing.txt");
    }
}

TEST_F(FilesManagerTest, DeleteAllFilesLeavesTheFolderEmptyAndNothingElseChanges)
{
    files->SaveFile("a.txt", "a");
    fs::create_directories(Root() / "sub" / "subsub");
    WriteBytes(Root() / "sub" / "subsub" / "b.txt", "b");
    WriteBytes(dir / "beside.txt", "outside the store");
    files->DeleteAllFiles();
    EXPECT_TRUE(fs::is_directory(Root()));
    // Nested folders go as well, not just the files at the top, while the root itself stays.
    EXPECT_TRUE(fs::is_empty(Root()));
    EXPECT_EQ(ReadBytes(dir / "beside.txt"), "outside the store");
}
