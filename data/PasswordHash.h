#pragma once

#include <QString>
#include <optional>

namespace mandrol
{

// The stored form of a user's password:
//   $pbkdf2-sha256$<iterations>$<salt>$<key>
// PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes, a 16-byte random salt per hash, a 32-byte
// key; salt and key in standard Base64 without the trailing "=". The count is part of the
// stored text, so hashes made with another count stay valid.
// Any other stored value is a legacy password kept as typed by an earlier version.
class PasswordHash
{
public:
    static constexpr int DefaultIterations = 600000;
    // A stored count above this is refused rather than making the login hang.
    static constexpr int MaxIterations = 10000000;

    struct CheckResult {
        bool matches = false;
        // Set when a legacy value matched: the hash to store in its place.
        std::optional<QString> upgradedHash;
    };

    // Tests pass a small count; the program keeps the default. Throws std::runtime_error (with a
    // Danish text) only when the system cannot give random bytes.
    static QString hash(const QString& password, int iterations = DefaultIterations);
    static bool isHash(const QString& stored);
    // An empty typed password never matches, so a row without a password cannot be used.
    // A malformed hash or one with an absurd count never matches either.
    static CheckResult check(const QString& typed, const QString& stored,
                             int upgradeIterations = DefaultIterations);
};

} // namespace mandrol
