// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Numora::Server {

// How much work an argon2id hash costs. MODERATE for a real server; MINIMAL only makes
// tests fast (a hash then guards nothing worth having).
enum class PasswordCost { MODERATE, MINIMAL };

// Teachers' passwords and pupils' PINs, hashed with libsodium's argon2id
// (crypto_pwhash_str): each hash carries its salt and parameters, so a change of cost
// leaves existing ones readable. A moderate password hash takes about 256 MiB: at most
// two run at a time, the rest wait their turn.
class SecretHasher {
public:
    explicit SecretHasher(PasswordCost _cost);
    std::string HashPassword(std::string_view _password);
    std::string HashPin(std::string_view _pin);
    // Whether _secret is the one _hash was made from; false for a malformed hash.
    bool Verify(const std::string& _hash, std::string_view _secret);

private:
    std::string Hash(std::string_view _secret, unsigned long long _ops, std::size_t _memory);
    void Enter();
    void Leave();

    PasswordCost cost;
    std::mutex mutex;
    std::condition_variable turn;
    int running = 0;
};

namespace Secrets {

// Letters and digits no one misreads: no 0/O, 1/I/L.
inline constexpr std::string_view JOIN_ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t JOIN_CODE_LENGTH = 8;

// 128 random bits from libsodium's generator as 32 lowercase hex digits.
std::string RandomToken();
// A new join code: JOIN_CODE_LENGTH characters of JOIN_ALPHABET, uniformly drawn.
std::string NewJoinCode();
// What a pupil typed as a code, upper-cased with spaces and '-' dropped; nullopt when it
// cannot be a join code.
std::optional<std::string> NormalJoinCode(std::string_view _typed);
// The SHA-256 of a token as 64 hex digits (the database keeps no token itself).
std::string Digest(std::string_view _token);
// Compares in time independent of where they differ.
bool SameText(std::string_view _a, std::string_view _b);

} // namespace Secrets

} // namespace Numora::Server
