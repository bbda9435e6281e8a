#include "data/PasswordGenerator.h"

#include "data/SetupError.h"

#include <openssl/rand.h>

namespace mandrol
{

namespace
{

constexpr char Alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
constexpr int AlphabetSize = sizeof(Alphabet) - 1;
// Bytes at or above this are dropped, so that every character is equally likely.
constexpr int UnbiasedLimit = 256 - 256 % AlphabetSize;

unsigned char randomByte()
{
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1)
        throw SetupError(QStringLiteral("Systemet kan ikke give tilfældige tal."));
    return byte;
}

} // namespace

QString PasswordGenerator::generate(int length)
{
    QString password;
    while (password.size() < length) {
        const unsigned char byte = randomByte();
        if (byte < UnbiasedLimit)
            password += QLatin1Char(Alphabet[byte % AlphabetSize]);
    }
    return password;
}

} // namespace mandrol
