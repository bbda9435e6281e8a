/*
 * Merges two ini files on reading and picks one of them on saving. The constructor loads the
 * shared file and lays the user's own sections over it, and callers work on that merged copy.
 * save() tries the shared file first and then clears the own file's sections; when that fails, it
 * writes them to the own file instead.
 */
#include "data/UserSettings.h"

#include "data/ConfigFile.h"

#include <QDir>
#include <QFileInfo>

namespace mandrol
{

namespace
{

void copySection(const IniFile& from, IniFile& to, const QString& section)
{
    // Erased first, so that a key the source lacks does not survive in the target and mix the two
    // files' values.
    to.eraseSection(section);
    for (const QString& key : from.keys(section))
        to.writeString(section, key, from.readString(section, key));
}

} // namespace

const QStringList& UserSettings::sections()
{
    static const QStringList names{QStringLiteral("Hovedmenu"), QStringLiteral("Stamkort"),
                                   QStringLiteral("StamkortKolonner"), QStringLiteral("Frister")};
    return names;
}

UserSettings::UserSettings() : UserSettings(ConfigFile::pathInUse(), ConfigFile::ownPath()) {}

UserSettings::UserSettings(const QString& sharedPath, QString ownPath)
    : m_merged(sharedPath), m_ownPath(std::move(ownPath))
{
    // Else saving would take the sections just written out of the one file again.
    if (QFileInfo(m_ownPath).absoluteFilePath() == QFileInfo(sharedPath).absoluteFilePath())
        m_ownPath.clear();
    overlayOwnSections();
}

void UserSettings::overlayOwnSections()
{
    if (!QFileInfo::exists(m_ownPath))
        return;
    const IniFile own(m_ownPath);
    for (const QString& section : sections()) {
        // A section the own file lacks keeps the shared values instead of being emptied by the
        // copy.
        if (own.sectionExists(section))
            copySection(own, m_merged, section);
    }
}

bool UserSettings::save(QString* error)
{
    if (m_ownPath.isEmpty())
        return m_merged.save(error);
    // No error text is taken here, since a failure only leads on to the own file, whose outcome is
    // the one reported.
    if (m_merged.save()) {
        forgetOwnSections();
        return true;
    }
    return saveOwnSections(error);
}

bool UserSettings::saveOwnSections(QString* error) const
{
    IniFile own(m_ownPath);
    for (const QString& section : sections())
        copySection(m_merged, own, section);
    QDir().mkpath(QFileInfo(m_ownPath).absolutePath());
    return own.save(error);
}

// The shared file now holds what the user's own file held; left there, the old values would
// hide every later change.
void UserSettings::forgetOwnSections() const
{
    if (!QFileInfo::exists(m_ownPath))
        return;
    IniFile own(m_ownPath);
    bool held = false;
    for (const QString& section : sections()) {
        // Asked before the erase, which would hide the answer; when no section was held, the file
        // is not rewritten.
        held = held || own.sectionExists(section);
        own.eraseSection(section);
    }
    if (held)
        own.save();
}

} // namespace mandrol
