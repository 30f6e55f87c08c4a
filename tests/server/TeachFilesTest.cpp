// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page's files: only the names read at start are served, with their type,
// the security fields and a validator; nothing else under /teach reaches the disk.
#include "server/TeachFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Numora::Server::Tests {

namespace {

namespace fs = std::filesystem;

class TeachFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("numora-teach-" + std::to_string(::getpid()));
        fs::create_directories(folder / "sub");
        Write("index.html", "<!DOCTYPE html><p>page</p>");
        Write("teach.js", "export const a = 1;");
        Write("teach.css", "p{}");
        Write("README.md", "not served");
        Write("Upper.js", "not served");
        Write("sub/inner.js", "not served");
        // Beside the folder: what a traversal would want.
        std::ofstream(folder.parent_path() / "secret.js") << "secret";
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        fs::remove(folder.parent_path() / "secret.js");
    }
    void Write(const std::string& _name, const std::string& _text) { std::ofstream(folder / _name) << _text; }
    static ApiRequest Get(const std::string& _target, const std::string& _etag = "")
    {
        return {.method = "GET", .target = _target, .ifNoneMatch = _etag};
    }
    static std::string Header(const ApiResponse& _answer, const std::string& _name)
    {
        for (const auto& [name, value] : _answer.headers) {
            if (name == _name) {
                return value;
            }
        }
        return "";
    }

    fs::path folder;
};

TEST_F(TeachFilesTest, ServesTheFilesReadAtStartWithTheirType)
{
    const TeachFiles files(folder);
    struct Case {
        std::string target;
        int status;
        std::string contentType;
        std::string body;
    };
    for (const Case& c : std::vector<Case>{
             {"/teach", 200, "text/html; charset=utf-8", "<!DOCTYPE html><p>page</p>"},
             {"/teach/", 200, "text/html; charset=utf-8", "<!DOCTYPE html><p>page</p>"},
             {"/teach/?lang=ru", 200, "text/html; charset=utf-8", "<!DOCTYPE html><p>page</p>"},
             {"/teach/teach.js", 200, "text/javascript; charset=utf-8", "export const a = 1;"},
             {"/teach/teach.css?v=2", 200, "text/css; charset=utf-8", "p{}"},
         }) {
        const auto answer = files.Serve(Get(c.target));
        ASSERT_TRUE(answer) << c.target;
        EXPECT_EQ(answer->status, c.status) << c.target;
        EXPECT_EQ(answer->contentType, c.contentType) << c.target;
        EXPECT_EQ(answer->body, c.body) << c.target;
        EXPECT_EQ(Header(*answer, "Content-Security-Policy").rfind("default-src 'self'", 0), 0u) << c.target;
        EXPECT_EQ(Header(*answer, "X-Content-Type-Options"), "nosniff") << c.target;
        EXPECT_EQ(Header(*answer, "Cache-Control"), "no-cache") << c.target;
        EXPECT_FALSE(Header(*answer, "ETag").empty()) << c.target;
    }
}

TEST_F(TeachFilesTest, RefusesEveryOtherNameAndLeavesOtherPathsToTheApi)
{
    const TeachFiles files(folder);
    // Folders, traversals (plain and escaped), unlisted types and names are 404: none of
    // them is a key of the files read at start.
    for (const std::string target : {"/teach/README.md", "/teach/Upper.js", "/teach/sub/inner.js", "/teach/sub",
                                     "/teach/../secret.js", "/teach/%2e%2e/secret.js", "/teach/./teach.js",
                                     "/teach//teach.js", "/teach/teach.js/", "/teach/missing.js"}) {
        const auto answer = files.Serve(Get(target));
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, 404) << target;
        EXPECT_EQ(answer->body.find("secret"), std::string::npos) << target;
    }
    for (const std::string target : {"/teachers", "/v1/teach/session", "/", "/teach.js"}) {
        EXPECT_FALSE(files.Serve(Get(target))) << target;
    }
    const auto post = files.Serve({.method = "POST", .target = "/teach/"});
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
}

TEST_F(TeachFilesTest, AnUnchangedCopyGets304AndAChangedOneTheFile)
{
    const TeachFiles files(folder);
    const auto first = files.Serve(Get("/teach/teach.js"));
    ASSERT_TRUE(first);
    const std::string etag = Header(*first, "ETag");
    const auto again = files.Serve(Get("/teach/teach.js", etag));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    Write("teach.js", "export const a = 2;");
    const TeachFiles upgraded(folder);
    const auto fresh = upgraded.Serve(Get("/teach/teach.js", etag));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 200);
    EXPECT_EQ(fresh->body, "export const a = 2;");
}

TEST_F(TeachFilesTest, AMissingFolderOrIndexSaysThePageIsNotInstalled)
{
    fs::remove(folder / "index.html");
    for (const fs::path& place : {folder, folder / "nowhere", fs::path()}) {
        const TeachFiles files(place);
        EXPECT_FALSE(files.Installed());
        const auto answer = files.Serve(Get("/teach/teach.js"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
        EXPECT_NE(answer->body.find("not installed"), std::string::npos);
    }
}

TEST(TeachFilesNames, OnlyPlainLowerCaseNamesOfKnownTypes)
{
    for (const std::string name : {"index.html", "teach.js", "a-b2.css", "icon.svg", "shot.png"}) {
        EXPECT_TRUE(TeachFiles::IsServedName(name)) << name;
    }
    for (const std::string name : {"", ".js", "Index.html", "a.b.js", "../a.js", "a/b.js", "a.json", "a.js~", "a js.js",
                                   ".hidden.css"}) {
        EXPECT_FALSE(TeachFiles::IsServedName(name)) << name;
    }
}

TEST(TeachFilesFind, LooksBesideTheBinaryThenInTeachBelowIt)
{
    const fs::path root = fs::temp_directory_path() / ("numora-teach-find-" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
    std::vector<fs::path> tried;
    EXPECT_FALSE(TeachFiles::Find(root / "bin" / "numora-server", &tried));
    EXPECT_EQ(tried.size(), 2u);
    fs::create_directories(root / "bin" / "teach");
    std::ofstream(root / "bin" / "teach" / "index.html") << "x";
    EXPECT_EQ(TeachFiles::Find(root / "bin" / "numora-server"), root / "bin" / "teach");
    fs::remove_all(root);
}

} // namespace

} // namespace Numora::Server::Tests
