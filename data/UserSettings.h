#pragma once

#include "data/IniFile.h"

#include <QString>
#include <QStringList>

namespace mandrol
{

// The keys of MANDROL.ini that remember a user's windows: sections Hovedmenu, Stamkort,
// StamkortKolonner and Frister (the deadline list's period). They are read from the shared file and
// then from the user's own file, whose sections replace the shared ones. They are saved into the
// shared file where it can be written, else into the user's own file, so that a machine-wide file
// only the administrator may change does not cost every other user the placement of their windows.
class UserSettings
{
public:
    static const QStringList& sections();

    // The shared file in use (ConfigFile::pathInUse()) and the user's own file. When the file
    // in use is the user's own, it holds the sections itself.
    UserSettings();
    UserSettings(const QString& sharedPath, QString ownPath);

    IniFile& ini() { return m_merged; }
    const IniFile& ini() const { return m_merged; }

    // False and a Danish text in *error when neither file can be written.
    bool save(QString* error = nullptr);

private:
    void overlayOwnSections();
    bool saveOwnSections(QString* error) const;
    void forgetOwnSections() const;

    IniFile m_merged; // the shared file with the user's own sections laid over it
    QString m_ownPath;
};

} // namespace mandrol
