#pragma once

#include <QString>
#include <optional>

namespace mandrol
{

// Protects secrets kept in MANDROL.ini (Adgangskode, FoersteAdgangskode) with AES-256-GCM under
// a per-machine key. The key is 32 random bytes in the file "mandrol.key" in the same folder as
// the configuration file in use (keyFilePathFor), readable only by the program's users.
//
// Protected text: "mandrol-aesgcm1:" followed by Base64 of nonce (12 bytes), ciphertext and
// tag (16 bytes). Error texts are Danish and never contain the secret.
class DataProtection
{
public:
    static constexpr auto Prefix = "mandrol-aesgcm1:";
    static constexpr auto KeyFileName = "mandrol.key";

    static QString keyFilePathFor(const QString& configFilePath);
    // Writes a new random key, owner read/write only. Never replaces an existing file.
    static bool createKeyFile(const QString& keyFilePath, QString* error = nullptr);
    static bool isProtected(const QString& text);

    explicit DataProtection(QString keyFilePath);

    QString keyFilePath() const { return m_keyFilePath; }
    std::optional<QString> protect(const QString& plain, QString* error = nullptr) const;
    std::optional<QString> unprotect(const QString& protectedText, QString* error = nullptr) const;

private:
    QString m_keyFilePath;
};

} // namespace mandrol
