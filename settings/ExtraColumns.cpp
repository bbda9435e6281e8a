/*
 * Keeps an ordered check list of columns in the ini file as a count and numbered pairs of name and
 * tick. read() and shown() go through the same entries but treat short lists and missing names
 * differently. Keys count from 1 and lists from 0, hence the n - 1.
 */
#include "settings/ExtraColumns.h"

#include "data/IniFile.h"

namespace mandrol
{

namespace
{

const QString kSection = QString::fromLatin1(ExtraColumns::Section);
const QString kCount = QStringLiteral("Antal");
const QString kUnreadable = QStringLiteral("INDLÆSNINGSFEJL!");
// The record card's stand-in for a missing name; such entries are skipped.
const QString kMissingForCard = QStringLiteral("FEJL!");
// As many as there are default names; a shorter list makes shown() return nothing, whatever is
// ticked.
constexpr int kCardMinimum = 11;

QString nameKey(int n)
{
    return QStringLiteral("Kolonne%1").arg(n);
}

QString checkedKey(int n)
{
    return QStringLiteral("Checked%1").arg(n);
}

// Names stored under Kolonne1 to Kolonne11 still take precedence here, each falling back to its
// own default; stored ticks are not read.
QList<ExtraColumn> defaultList(const IniFile& ini)
{
    QList<ExtraColumn> columns;
    const QStringList& names = ExtraColumns::defaultNames();
    for (int n = 1; n <= names.size(); ++n)
        columns.append({ini.readString(kSection, nameKey(n), names[n - 1]), false});
    return columns;
}

} // namespace

// Built on the first call and kept afterwards, so the returned reference stays valid.
const QStringList& ExtraColumns::defaultNames()
{
    static const QStringList names{
        QStringLiteral("Arbejdstelefon"),      QStringLiteral("Email"),
        QStringLiteral("Klassifikationstype"), QStringLiteral("Kontraktdato"),
        QStringLiteral("Militærafdeling"),     QStringLiteral("Militærgrad"),
        QStringLiteral("Militærårgang"),       QStringLiteral("Mobilisabel"),
        QStringLiteral("Våbenkammer 1"),       QStringLiteral("Våbennr 1"),
        QStringLiteral("Våbentype 1")};
    return names;
}

QList<ExtraColumn> ExtraColumns::read(const IniFile& ini)
{
    const int count = ini.readInteger(kSection, kCount, 0);
    if (count <= 0)
        return defaultList(ini);
    QList<ExtraColumn> columns;
    for (int n = 1; n <= count; ++n)
        columns.append({ini.readString(kSection, nameKey(n), kUnreadable),
                        ini.readBool(kSection, checkedKey(n), false)});
    return columns;
}

void ExtraColumns::write(IniFile& ini, const QList<ExtraColumn>& columns)
{
    // An empty list stores 0, which read() answers with the default list. While the count is above
    // 0, higher-numbered entries left from a longer list are ignored.
    ini.writeInteger(kSection, kCount, int(columns.size()));
    for (int n = 1; n <= columns.size(); ++n) {
        ini.writeString(kSection, nameKey(n), columns[n - 1].name);
        ini.writeBool(kSection, checkedKey(n), columns[n - 1].checked);
    }
}

QStringList ExtraColumns::shown(const IniFile& ini)
{
    const int count = ini.readInteger(kSection, kCount, 0);
    if (count < kCardMinimum)
        return {};
    QStringList names;
    for (int n = 1; n <= count; ++n) {
        const QString name = ini.readString(kSection, nameKey(n), kMissingForCard);
        if (name != kMissingForCard && ini.readBool(kSection, checkedKey(n), false))
            names.append(name);
    }
    return names;
}

} // namespace mandrol
