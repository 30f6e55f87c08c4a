#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string text;
    const char* hex;
};

TEST(Md5Test, MatchesKnownVectorsAsLowercaseHex)
{
    const Case cases[] = {
        // RFC 1321, appendix A.5
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Multi-byte UTF-8: digested as its bytes.
        {"привет", "608333adc72f545078ede3aad71bfe74"},
        {"\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9 \xE2\x9C\x93", "5f043b016f86945b01b4c4576f2d8a45"},
        // An embedded NUL is part of the input, not its end.
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Engine::Md5::Hex(c.text), c.hex);
    }
}

} // namespace
