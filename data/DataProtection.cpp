/*
 * Seals short texts with AES-256-GCM through OpenSSL and manages the key file they depend on.
 * protect reads the key, encrypts the UTF-8 bytes and returns the prefix plus Base64; unprotect
 * runs the same steps backwards and refuses text that lacks the prefix, is damaged or fails
 * authentication. The key is read from disk for each call and wiped afterwards. createKeyFile must
 * have made the key before either can work.
 */
#include "data/DataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

namespace mandrol
{

namespace
{

constexpr int KeySize = 32;
// Twelve bytes is OpenSSL's default nonce length for GCM, so no call sets it. A change here would
// need one, and would make stored values unreadable.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

// Plain key bytes, wiped when they go out of scope.
struct KeyMaterial {
    std::array<unsigned char, KeySize> bytes{};
    // OPENSSL_cleanse is used because a plain memset just before the object dies may be optimised
    // away.
    ~KeyMaterial() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    unsigned char* data() { return bytes.data(); }
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newCipherContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// The non-const data() detaches a shared array first, so writes through the pointer stay in this
// array. The pointer holds until the array is resized or reassigned.
unsigned char* bytesOf(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

// The array must not share its data with another one: data() would then detach, and only the fresh
// copy would be wiped.
void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), bytes.size());
}

// Returns false in every case, so a bool function can report and leave in one statement.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The prefix is authenticated too, so a value cannot be moved to another format.
bool addPrefixAsAad(EVP_CIPHER_CTX* context)
{
    // A null output buffer makes OpenSSL take the input as authenticated data rather than text to
    // encrypt. This has to come after the key and nonce are set and before the first real data,
    // alike in both directions.
    int length = 0;
    return EVP_CipherUpdate(context, nullptr, &length,
                            reinterpret_cast<const unsigned char*>(DataProtection::Prefix),
                            int(std::strlen(DataProtection::Prefix))) == 1;
}

bool readKey(const QString& keyFilePath, KeyMaterial& key, QString* error)
{
    // Unbuffered, so that no copy of the key stays behind in a buffer.
    QFile file(keyFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(error, QStringLiteral("Nøglefilen %1 mangler eller kan ikke læses (%2).")
                               .arg(nativePath(keyFilePath), file.errorString()));
    // One byte more is asked for to catch files that are too long: 31 bytes fail the first read,
    // 33 bytes fail the second. A read error gives -1 and is refused too.
    char extra = 0;
    if (file.read(reinterpret_cast<char*>(key.data()), KeySize) != KeySize ||
        file.read(&extra, 1) != 0)
        return fail(
            error,
            QStringLiteral("Nøglefilen %1 er ikke en gyldig nøgle.").arg(nativePath(keyFilePath)));
    return true;
}

// Lays out nonce, ciphertext and tag in one buffer. A plain text of 3 bytes gives 12 + 3 + 16 = 31
// bytes, with the ciphertext at offset 12 and the tag at 15. The nonce is drawn anew for each
// call, since GCM must not see the same nonce twice under one key.
bool encrypt(KeyMaterial& key, QByteArray& plain, QByteArray& sealed)
{
    sealed = QByteArray(NonceSize + plain.size() + TagSize, '\0');
    unsigned char* nonce = bytesOf(sealed);
    unsigned char* cipherText = nonce + NonceSize;
    unsigned char* tag = cipherText + plain.size();
    int length = 0;
    const CipherContext context = newCipherContext();
    return context && RAND_bytes(nonce, NonceSize) == 1 &&
           EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
           addPrefixAsAad(context.get()) &&
           EVP_EncryptUpdate(context.get(), cipherText, &length, bytesOf(plain),
                             int(plain.size())) == 1 &&
           EVP_EncryptFinal_ex(context.get(), cipherText + length, &length) == 1 &&
           EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag) == 1;
}

// The caller must have checked that sealed holds at least 28 bytes, else cipherSize is negative.
// 31 bytes give a ciphertext of 3.
bool decrypt(KeyMaterial& key, QByteArray& sealed, QByteArray& plain)
{
    const int cipherSize = int(sealed.size()) - NonceSize - TagSize;
    unsigned char* nonce = bytesOf(sealed);
    unsigned char* cipherText = nonce + NonceSize;
    unsigned char* tag = cipherText + cipherSize;
    plain = QByteArray(cipherSize, '\0');
    int length = 0;
    const CipherContext context = newCipherContext();
    // The tag must be set before the final step, which is where it is verified. Until that
    // succeeds plain holds unverified bytes, so it may be used only when this returns true.
    return context &&
           EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
           addPrefixAsAad(context.get()) &&
           EVP_DecryptUpdate(context.get(), bytesOf(plain), &length, cipherText, cipherSize) == 1 &&
           EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag) == 1 &&
           EVP_DecryptFinal_ex(context.get(), bytesOf(plain) + length, &length) == 1;
}

bool writeNewKey(const QString& path, QString* error)
{
    KeyMaterial key;
    if (RAND_bytes(key.data(), KeySize) != 1)
        return fail(error, QStringLiteral("Der kunne ikke dannes en tilfældig nøgle."));
    QFile file(path);
    // NewOnly refuses a file that already exists, and the permissions are given at creation, so
    // the key is not readable by others even for a moment.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFile::ReadOwner | QFile::WriteOwner))
        return fail(error, file.errorString());
    // fsync puts the key on disk before the caller renames the file into place.
    const bool written =
        file.write(reinterpret_cast<const char*>(key.data()), KeySize) == KeySize &&
        ::fsync(file.handle()) == 0;
    // Fetched before close, which clears the error text.
    const QString writeError = file.errorString();
    file.close();
    return written || fail(error, writeError);
}

} // namespace

QString DataProtection::keyFilePathFor(const QString& configFilePath)
{
    return QFileInfo(configFilePath).absoluteDir().filePath(QString::fromLatin1(KeyFileName));
}

bool DataProtection::createKeyFile(const QString& keyFilePath, QString* error)
{
    const QString cannotCreate =
        QStringLiteral("Nøglefilen %1 kan ikke oprettes").arg(nativePath(keyFilePath));
    // This check gives the clear message; the rename below is what holds if the file appears
    // later.
    if (QFileInfo::exists(keyFilePath))
        return fail(error, QStringLiteral("Nøglefilen %1 findes allerede og bliver ikke erstattet.")
                               .arg(nativePath(keyFilePath)));
    QDir().mkpath(QFileInfo(keyFilePath).absolutePath());

    // Written beside its place and then moved there, so that nobody sees half a key. The move
    // refuses to replace a key file that appeared in the meantime.
    const QString temporaryPath = keyFilePath + QStringLiteral(".ny");
    // A leftover from an interrupted run would make the NewOnly open fail.
    QFile::remove(temporaryPath);
    QString reason;
    if (!writeNewKey(temporaryPath, &reason)) {
        QFile::remove(temporaryPath);
        return fail(error, cannotCreate + QStringLiteral(": ") + reason);
    }
    if (!QFile::rename(temporaryPath, keyFilePath)) {
        QFile::remove(temporaryPath);
        return fail(error, cannotCreate + u'.');
    }
    return true;
}

// Looks at the prefix alone; whether the rest can be decrypted shows only in unprotect.
bool DataProtection::isProtected(const QString& text)
{
    return text.startsWith(QLatin1String(Prefix));
}

DataProtection::DataProtection(QString keyFilePath) : m_keyFilePath(std::move(keyFilePath)) {}

std::optional<QString> DataProtection::protect(const QString& plain, QString* error) const
{
    KeyMaterial key;
    if (!readKey(m_keyFilePath, key, error))
        return std::nullopt;
    QByteArray plainBytes = plain.toUtf8();
    QByteArray sealed;
    const bool encrypted = encrypt(key, plainBytes, sealed);
    // Wiped before the result is looked at, so that both outcomes leave no plain bytes in this
    // buffer.
    wipe(plainBytes);
    if (!encrypted) {
        fail(error, QStringLiteral("Værdien kan ikke beskyttes (fejl i krypteringen)."));
        return std::nullopt;
    }
    return QLatin1String(Prefix) + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> DataProtection::unprotect(const QString& protectedText, QString* error) const
{
    if (!isProtected(protectedText)) {
        fail(error, QStringLiteral("Værdien er ikke beskyttet; den skal beskyttes med "
                                   "mandrol-admin og må aldrig stå i klar tekst."));
        return std::nullopt;
    }
    // Without the abort option Qt skips characters that are not Base64, and damaged text would
    // reach decrypt.
    const auto decoded =
        QByteArray::fromBase64Encoding(protectedText.mid(int(std::strlen(Prefix))).toLatin1(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    // 12 + 16 = 28 bytes is the size with an empty ciphertext; anything shorter cannot hold nonce
    // and tag.
    if (!decoded || decoded.decoded.size() < NonceSize + TagSize) {
        fail(error, QStringLiteral("Den beskyttede værdi er ødelagt."));
        return std::nullopt;
    }
    KeyMaterial key;
    if (!readKey(m_keyFilePath, key, error))
        return std::nullopt;
    QByteArray sealed = decoded.decoded;
    QByteArray plainBytes;
    if (!decrypt(key, sealed, plainBytes)) {
        // A failed tag check can leave decrypted bytes behind in the buffer.
        wipe(plainBytes);
        fail(error, QStringLiteral("Den beskyttede værdi er ændret, eller den er beskyttet med en "
                                   "anden maskines nøgle."));
        return std::nullopt;
    }
    const QString plain = QString::fromUtf8(plainBytes);
    wipe(plainBytes);
    return plain;
}

} // namespace mandrol
