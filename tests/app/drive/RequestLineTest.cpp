// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/RequestLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Numora::App::ReadRequestLine;
using Numora::App::RequestLine;

struct Read {
    RequestLine kind;
    std::string line;
    bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(const std::string& _input, std::size_t _maxBytes, std::size_t* _largestCapacity = nullptr)
{
    std::istringstream in(_input);
    std::vector<Read> reads;
    std::string line;
    for (RequestLine kind; (kind = ReadRequestLine(in, line, _maxBytes)) != RequestLine::END;) {
        reads.push_back({kind, line});
        if (_largestCapacity != nullptr) {
            *_largestCapacity = std::max(*_largestCapacity, line.capacity());
        }
    }
    return reads;
}

TEST(RequestLineTest, LinesUpToTheCapAreReadAndLongerOnesSkipped)
{
    constexpr auto LINE = RequestLine::LINE;
    constexpr auto TOO_LONG = RequestLine::TOO_LONG;
    struct Case {
        std::string input;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {{LINE, ""}}},
        {"abc\nde", {{LINE, "abc"}, {LINE, "de"}}},
        {"12345678\n", {{LINE, "12345678"}}},
        {"123456789\nok\n", {{TOO_LONG, ""}, {LINE, "ok"}}},
        {"123456789", {{TOO_LONG, ""}}},
        {"1234567890123456789012345\n\nlast", {{TOO_LONG, ""}, {LINE, ""}, {LINE, "last"}}},
        {std::string("a\0b\n", 4), {{LINE, std::string("a\0b", 3)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ReadAll(c.input, 8), c.reads);
    }
}

TEST(RequestLineTest, ALineFarBeyondTheCapNeverTakesMoreThanTheCap)
{
    const std::string huge(8u << 20, 'x');
    std::size_t largest = 0;
    const auto reads = ReadAll(huge + "\n{}\n", 1u << 16, &largest);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].kind, RequestLine::TOO_LONG);
    EXPECT_EQ(reads[1], (Read{RequestLine::LINE, "{}"}));
    EXPECT_LE(largest, 2u << 16);
}

} // namespace
