// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/Secrets.h"

#include "server/PlayerToken.h"

#include <sodium.h>

#include <stdexcept>

namespace Numora::Server {

namespace {

// Makes and checks the secrets of a class: slow hashes for passwords and PINs, random tokens and
// join codes. Hash and Verify both pass through Enter and Leave, which share one count, so the
// limit on parallel hashes holds per SecretHasher object. libsodium must be started before use,
// which the hasher does in its constructor and the two random generators on each call.
void StartSodium()
{
    // Thread-safe and idempotent; fails only when the system has no entropy source.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot start (no source of randomness)");
    }
}

} // namespace

SecretHasher::SecretHasher(PasswordCost _cost) : cost(_cost) { StartSodium(); }

std::string SecretHasher::HashPassword(std::string_view _password)
{
    if (cost == PasswordCost::MINIMAL) {
        return Hash(_password, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    }
    return Hash(_password, crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE);
}

// INTERACTIVE takes about 64 MiB, well below a password's MODERATE, but a PIN uses up one of the
// same two slots.
std::string SecretHasher::HashPin(std::string_view _pin)
{
    if (cost == PasswordCost::MINIMAL) {
        return Hash(_pin, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    }
    return Hash(_pin, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

std::string SecretHasher::Hash(std::string_view _secret, unsigned long long _ops, std::size_t _memory)
{
    char hash[crypto_pwhash_STRBYTES];
    Enter();
    const int result = crypto_pwhash_str(hash, _secret.data(), _secret.size(), _ops, _memory);
    // Comes before the result is checked, so the throw below cannot keep a slot taken.
    Leave();
    if (result != 0) {
        throw std::runtime_error("out of memory for a password hash");
    }
    return hash;
}

bool SecretHasher::Verify(const std::string& _hash, std::string_view _secret)
{
    Enter();
    const int result = crypto_pwhash_str_verify(_hash.c_str(), _secret.data(), _secret.size());
    Leave();
    return result == 0;
}

void SecretHasher::Enter()
{
    std::unique_lock lock(mutex);
    turn.wait(lock, [this] { return running < 2; });
    ++running;
}

void SecretHasher::Leave()
{
    {
        const std::lock_guard lock(mutex);
        --running;
    }
    // Notified after the lock is gone, so the woken thread can take it at once. One slot became
    // free, so one waiter is enough.
    turn.notify_one();
}

std::string Secrets::RandomToken()
{
    StartSodium();
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits a byte plus the closing NUL: 33 characters for 16 bytes.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

std::string Secrets::NewJoinCode()
{
    StartSodium();
    std::string code;
    for (std::size_t i = 0; i < JOIN_CODE_LENGTH; ++i) {
        // A random byte modulo the 31 characters would favour the first 8, as 256 = 8 * 31 + 8;
        // randombytes_uniform has no such bias.
        code += JOIN_ALPHABET[randombytes_uniform(static_cast<std::uint32_t>(JOIN_ALPHABET.size()))];
    }
    return code;
}

// "abcd-efgh" becomes ABCDEFGH; "abcd-efg0" is refused at the 0, and seven letters fail the length
// check at the end.
std::optional<std::string> Secrets::NormalJoinCode(std::string_view _typed)
{
    if (_typed.size() > 32) {
        return std::nullopt;
    }
    std::string code;
    for (char c : _typed) {
        if (c == ' ' || c == '-') {
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (JOIN_ALPHABET.find(c) == std::string_view::npos) {
            return std::nullopt;
        }
        code += c;
    }
    if (code.size() != JOIN_CODE_LENGTH) {
        return std::nullopt;
    }
    return code;
}

std::string Secrets::Digest(std::string_view _token) { return PlayerToken::Digest(_token); }

bool Secrets::SameText(std::string_view _a, std::string_view _b)
{
    // sodium_memcmp takes one length for both, so the sizes must be equal first.
    return _a.size() == _b.size() && sodium_memcmp(_a.data(), _b.data(), _a.size()) == 0;
}

} // namespace Numora::Server
