/*
 * Turns a password into a text holding the iteration count, a random salt and a PBKDF2 key with
 * HMAC-SHA-256, and checks typed passwords against it. The count and salt travel with the text, so
 * a check derives the key with the values it was made with, even when new hashes use another
 * count. A stored value without the prefix is compared as plain text, and a match also returns a
 * hash of it.
 */
#include "data/PasswordHash.h"

#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace mandrol
{

namespace
{

constexpr auto Prefix = "$pbkdf2-sha256$";
constexpr int SaltSize = 16;
constexpr int KeySize = 32;
constexpr auto Base64Options = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    QByteArray utf8 = password.toUtf8();
    QByteArray key(KeySize, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     int(salt.size()), iterations, EVP_sha256(), KeySize,
                                     reinterpret_cast<unsigned char*>(key.data()));
    // Wiped before the result is tested, so that the copy is cleared on failure too.
    OPENSSL_cleanse(utf8.data(), utf8.size());
    if (ok != 1)
        throw std::runtime_error("Adgangskoden kan ikke beregnes.");
    return key;
}

std::optional<QByteArray> fromBase64(const QString& text)
{
    const auto result = QByteArray::fromBase64Encoding(
        text.toLatin1(), Base64Options | QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty())
        return std::nullopt;
    return result.decoded;
}

// "$pbkdf2-sha256$<count>$<salt>$<key>": split on "$" gives "", the scheme, count, salt, key.
std::optional<StoredHash> parse(const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 5)
        return std::nullopt;
    const QString& count = parts[2];
    // Nine digits fit in an int. Testing each character refuses the signs and spaces that toInt
    // would accept.
    bool isNumber = !count.isEmpty() && count.size() <= 9;
    for (const QChar c : count)
        isNumber = isNumber && c >= u'0' && c <= u'9';
    const int iterations = isNumber ? count.toInt() : 0;
    const auto salt = fromBase64(parts[3]);
    const auto key = fromBase64(parts[4]);
    // The comparison in matchesHash reads KeySize bytes from the key, so another length must be
    // refused here.
    if (iterations < 1 || iterations > PasswordHash::MaxIterations || !salt || !key ||
        key->size() != KeySize)
        return std::nullopt;
    return StoredHash{iterations, *salt, *key};
}

bool matchesHash(const QString& typed, const QString& stored)
{
    const auto hash = parse(stored);
    if (!hash)
        return false;
    const QByteArray derived = deriveKey(typed, hash->salt, hash->iterations);
    // Takes the same time wherever the first difference lies.
    return CRYPTO_memcmp(derived.constData(), hash->key.constData(), KeySize) == 0;
}

} // namespace

QString PasswordHash::hash(const QString& password, int iterations)
{
    QByteArray salt(SaltSize, '\0');
    // A new salt each time gives the same password different texts, so two hashes cannot be
    // compared directly.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltSize) != 1)
        throw std::runtime_error("Der kunne ikke dannes tilfældige tal til adgangskoden.");
    const QByteArray key = deriveKey(password, salt, iterations);
    // Base64 has no "$", so parse can split on it.
    return QLatin1String(Prefix) + QString::number(iterations) + u'$' +
           QString::fromLatin1(salt.toBase64(Base64Options)) + u'$' +
           QString::fromLatin1(key.toBase64(Base64Options));
}

bool PasswordHash::isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(Prefix));
}

PasswordHash::CheckResult PasswordHash::check(const QString& typed, const QString& stored,
                                              int upgradeIterations)
{
    // An empty entry never matches, even when the stored value is empty.
    if (typed.isEmpty())
        return {};
    // A damaged hash fails here and is not tried as plain text.
    if (isHash(stored))
        return {matchesHash(typed, stored), std::nullopt};
    if (typed != stored)
        return {};
    return {true, hash(typed, upgradeIterations)};
}

} // namespace mandrol
