#pragma once

#include <QByteArray>
#include <QString>

namespace mandrol
{

class Dataset;

// A member's contact data as the vCard file carries it.
struct ContactData {
    QString familyName;
    QString givenName;
    QString formattedName;
    QString poBox;
    QString extendedAddress;
    QString street;
    QString locality;
    QString postalCode;
    QString organisation;
    QString title;
    QString homePhone;
    QString cellPhone;
    QString workPhone;
    QString email;
};

// Writes one member's vCard: one property a line, lines ended by CR LF, Windows-1252 text,
// values as they stand except that a line break inside a value becomes a space, since it
// would start a new property line.
class VCardWriter
{
public:
    // The contact data of the current member; the town comes from the postal code table.
    static ContactData fromMember(const Dataset& members, const Dataset& postalCodes);
    static QByteArray write(const ContactData& contact);
    // "Fornavne Efternavn.vcf"
    static QString proposedFileName(const ContactData& contact);
};

} // namespace mandrol
