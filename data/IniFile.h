#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mandrol
{

// A standard INI file ("[Section]", "Key=Value", ";" or "#" comments), read and rewritten
// line by line so that everything we do not know about survives a save in place.
// Section and key names are compared without regard to case; the first occurrence wins.
// The file is read as UTF-8 when its bytes are valid UTF-8, else as Windows-1252, and
// written as UTF-8.
//
// Other windows or programs may write the same file: load it, change it and save it
// promptly instead of holding one instance for a whole run.
class IniFile
{
public:
    // Reads the file; a missing file gives an empty one.
    explicit IniFile(QString path);

    QString path() const { return m_path; }
    // Empty when the file was read or does not exist; else why it could not be read (or was
    // refused: binary or far too large). A file that was not read is never written over.
    QString loadError() const { return m_loadError; }

    bool sectionExists(const QString& section) const;
    bool keyExists(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // Decimal; a missing key or a value that is not a number gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // True when the stored integer is not 0.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Written as "1" or "0".
    void writeBool(const QString& section, const QString& key, bool value);
    void eraseSection(const QString& section);

    // Writes the file; false and a Danish text in *error when it cannot be written.
    bool save(QString* error = nullptr) const;

private:
    struct KeyValue {
        QString key;
        QString value;
    };

    static std::optional<QString> sectionName(const QString& line);
    static std::optional<KeyValue> keyValue(const QString& line);

    void load();
    int sectionLine(const QString& section) const;
    int sectionEnd(int headerLine) const;
    int keyLine(int headerLine, const QString& key) const;
    int newKeyLine(int headerLine) const;
    int appendSection(const QString& section);

    QString m_path;
    QString m_loadError;
    QStringList m_lines;
    QString m_lineEnding = QStringLiteral("\n");
};

} // namespace mandrol
