#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

std::string Md5::Hex(std::string_view _bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(_bytes.data(), _bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        throw std::runtime_error("OpenSSL could not compute an MD5 digest");
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = DIGITS[digest[i] >> 4];
        hex[2 * i + 1] = DIGITS[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace Engine
