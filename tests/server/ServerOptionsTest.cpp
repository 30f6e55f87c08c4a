// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

namespace Numora::Server {

// Runs a table of listen strings through ParseListenAddress and checks the host and port, or the
// rejection, expected for each.
TEST(ServerOptionsTest, ListenAddresses)
{
    const struct Case {
        const char* text;
        std::optional<std::pair<std::string, int>> expected;
    } cases[] = {
        {"127.0.0.1:8080", std::pair{std::string("127.0.0.1"), 8080}},
        {"0.0.0.0:80", std::pair{std::string("0.0.0.0"), 80}},
        {"[::1]:9000", std::pair{std::string("::1"), 9000}},
        {":0", std::pair{std::string("127.0.0.1"), 0}},
        {"127.0.0.1", std::nullopt},
        {"host:", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:-1", std::nullopt},
        {"host:80x", std::nullopt},
        {"a b:80", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseListenAddress(c.text);
        // A mismatch ends the whole test here, so c.expected holds a value whenever the branch
        // below dereferences it.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->host, c.expected->first);
            EXPECT_EQ(parsed->port, c.expected->second);
        }
    }
}

} // namespace Numora::Server
