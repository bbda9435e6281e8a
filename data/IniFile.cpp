/*
 * Holds the file as a list of lines without their line endings and answers reads by searching that
 * list afresh, so there is no index to keep in step with writes. A lookup goes from the section's
 * header to its end and then to the key's line, with -1 standing for not found. Writes change or
 * insert lines in memory only; save puts them on disk with the line ending found at load. A failed
 * load is remembered and blocks saving.
 */
#include "data/IniFile.h"

#include "data/TextDecoding.h"
#include "data/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace mandrol
{

namespace
{

// As the Windows profile functions do, one pair of surrounding quotes is not part of the value.
QString unquoted(const QString& value)
{
    // The length test keeps a lone quote as it is, since that one character would count as both
    // the opening and the closing one.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A configuration file is a few kilobytes; anything this large is another kind of file.
constexpr qint64 kLargestFile = 1024 * 1024;

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    load();
}

void IniFile::load()
{
    QFile file(m_path);
    // No error is set, so a later save can create the file.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadError = QStringLiteral("Filen %1 kan ikke læses:\n%2")
                          .arg(nativePath(m_path), file.errorString());
        return;
    }
    if (file.size() > kLargestFile) {
        m_loadError = QStringLiteral("Filen %1 er for stor til at være en konfigurationsfil "
                                     "(over %2 MB).")
                          .arg(nativePath(m_path))
                          .arg(kLargestFile / (1024 * 1024));
        return;
    }
    const QByteArray bytes = file.readAll();
    // Text in UTF-8 or Windows-1252 has no zero bytes. A UTF-16 file with Latin letters does, and
    // is refused here too.
    if (bytes.contains('\0')) {
        m_loadError = QStringLiteral("Filen %1 er ikke en tekstfil.").arg(nativePath(m_path));
        return;
    }
    const QString text = decodeUtf8OrWindows1252(bytes);
    // One CRLF anywhere decides for the whole file, so mixed endings all become CRLF at the next
    // save.
    if (text.contains(QStringLiteral("\r\n")))
        m_lineEnding = QStringLiteral("\r\n");
    m_lines = text.split(u'\n');
    // A final line break leaves an empty last piece, which would grow into a blank line at save:
    // "a\nb\n" splits into three pieces and is kept as two. An empty file still splits into one
    // piece, so last() is valid.
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QString& line : m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
}

// Text after the closing bracket is ignored: "[ Data ] x" gives "Data".
std::optional<QString> IniFile::sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

// Splits at the first equals sign, so a value may hold more of them: "a = b=c" gives key "a" and
// value "b=c". A line with nothing before the sign is no entry.
std::optional<IniFile::KeyValue> IniFile::keyValue(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return KeyValue{trimmed.left(equals).trimmed(), unquoted(trimmed.mid(equals + 1).trimmed())};
}

int IniFile::sectionLine(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

// The result is one past the section's last line, which for the last section is the number of
// lines.
int IniFile::sectionEnd(int headerLine) const
{
    int i = headerLine + 1;
    while (i < m_lines.size() && !sectionName(m_lines[i]))
        ++i;
    return i;
}

int IniFile::keyLine(int headerLine, const QString& key) const
{
    // Takes the -1 of sectionLine as it comes, so callers can chain the two without a test
    // between.
    if (headerLine < 0)
        return -1;
    const int end = sectionEnd(headerLine);
    for (int i = headerLine + 1; i < end; ++i) {
        const auto entry = keyValue(m_lines[i]);
        if (entry && sameName(entry->key, key))
            return i;
    }
    return -1;
}

// Right after the section's last key, so that blank lines and comments that lead into the
// next section stay with it.
int IniFile::newKeyLine(int headerLine) const
{
    // A section without keys gets its first one right under the header. With the header at 3, keys
    // at 4 and 5 and a blank line at 6, the result is 6.
    int line = headerLine + 1;
    const int end = sectionEnd(headerLine);
    for (int i = line; i < end; ++i) {
        if (keyValue(m_lines[i]))
            line = i + 1;
    }
    return line;
}

int IniFile::appendSection(const QString& section)
{
    if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
        m_lines.append(QString());
    m_lines.append(u'[' + section + u']');
    return m_lines.size() - 1;
}

bool IniFile::sectionExists(const QString& section) const
{
    return sectionLine(section) >= 0;
}

bool IniFile::keyExists(const QString& section, const QString& key) const
{
    return keyLine(sectionLine(section), key) >= 0;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList result;
    const int header = sectionLine(section);
    if (header < 0)
        return result;
    const int end = sectionEnd(header);
    // A key that occurs twice is listed twice, though readString gives only the first one's value.
    for (int i = header + 1; i < end; ++i) {
        if (const auto entry = keyValue(m_lines[i]))
            result.append(entry->key);
    }
    return result;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const int line = keyLine(sectionLine(section), key);
    // keyLine returns only lines that keyValue accepts, so the result can be dereferenced. A key
    // with an empty value gives the empty text, not the default.
    return line < 0 ? defaultValue : keyValue(m_lines[line])->value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key reads as empty text, which toInt rejects just as it rejects letters and
    // numbers too large for an int.
    const int value = readString(section, key).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // A line break would end the value and turn the rest into a line of its own.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');

    int header = sectionLine(section);
    if (header < 0)
        header = appendSection(section);
    const int line = keyLine(header, key);
    // Keeps the file's own spelling of the key, while spaces around the equals sign are dropped.
    if (line >= 0)
        m_lines[line] = keyValue(m_lines[line])->key + u'=' + oneLine;
    else
        m_lines.insert(newKeyLine(header), key + u'=' + oneLine);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section)
{
    // Repeated until no section of that name is left; otherwise a second one further down would
    // become the first and be read instead.
    for (int header = sectionLine(section); header >= 0; header = sectionLine(section))
        m_lines.remove(header, sectionEnd(header) - header);
}

bool IniFile::save(QString* error) const
{
    // Writing what we could not read would wipe the file.
    if (!m_loadError.isEmpty()) {
        if (error)
            *error = m_loadError;
        return false;
    }
    QByteArray bytes;
    for (const QString& line : m_lines)
        bytes += (line + m_lineEnding).toUtf8();

    QSaveFile file(m_path);
    // Lets the save work where no temporary file can be made beside the target, but such a write
    // goes straight into the file instead of replacing it whole.
    file.setDirectWriteFallback(true);
    QString reason;
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
        WholeFile::commit(file, &reason))
        return true;
    // The reason is still empty when opening or writing failed before the commit; the file's own
    // error text is used then.
    if (error)
        *error = QStringLiteral("Filen %1 kan ikke gemmes:\n%2")
                     .arg(nativePath(m_path), reason.isEmpty() ? file.errorString() : reason);
    return false;
}

} // namespace mandrol
