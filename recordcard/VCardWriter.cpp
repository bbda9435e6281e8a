/*
 * Turns a member's row into a ContactData and that into the bytes of a vCard. fromMember() fills
 * the fields, finding the town through the postal code, and write() passes them in a fixed order
 * to Lines, which gathers the text and encodes it once at the end. Properties with empty values
 * are left out.
 */
#include "recordcard/VCardWriter.h"

#include "data/Dataset.h"
#include "data/TextDecoding.h"

#include <QRegularExpression>
#include <QStringList>

namespace mandrol
{

namespace
{

QString oneLine(const QString& value)
{
    // CR LF stands first among the alternatives so that the pair becomes one space: "a\r\nb" gives
    // "a b", where matching CR and LF singly would give two spaces.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(value).replace(lineBreak, QStringLiteral(" "));
}

class Lines
{
public:
    void add(const QString& line) { m_text += line + QStringLiteral("\r\n"); }
    void add(const QString& property, const QStringList& parts)
    {
        // A part's meaning is its position, so empty parts keep their semicolon: N with "Hansen",
        // "Bo" and three empty parts gives "N:Hansen;Bo;;;". Line breaks are removed from each
        // part before joining, so the CR LF added at the end is the only one in the line.
        QStringList values;
        for (const QString& part : parts)
            values.append(oneLine(part));
        add(property + QLatin1Char(':') + values.join(QLatin1Char(';')));
    }
    // A property written only when its value is not empty.
    void addIfGiven(const QString& property, const QString& value)
    {
        if (!value.isEmpty())
            add(property, {value});
    }
    QByteArray bytes() const { return encodeWindows1252(m_text); }

private:
    QString m_text;
};

} // namespace

ContactData VCardWriter::fromMember(const Dataset& members, const Dataset& postalCodes)
{
    const auto text = [&](const char* column) { return members.text(QLatin1String(column)); };
    ContactData contact;
    contact.familyName = text("EFTERNAVN");
    contact.givenName = text("FORNAVNE");
    contact.formattedName = contact.givenName + QLatin1Char(' ') + contact.familyName;
    contact.poBox = text("COADR");
    contact.extendedAddress = text("ADRESSE1");
    contact.street = text("ADRESSE");
    contact.postalCode = text("POSTNR");
    // The codes are compared as text, so both tables must write a code alike: "0800" does not
    // match "800".
    const int town = postalCodes.find([&](int row) {
        return postalCodes.valueAt(row, QStringLiteral("POSTNR")).toString() == contact.postalCode;
    });
    contact.locality = postalCodes.valueAt(town, QStringLiteral("BESKRIVELSE")).toString();
    contact.organisation = text("ARBEJDSSTED");
    contact.title = text("STILLING");
    contact.homePhone = text("TELEFON");
    contact.cellPhone = text("MOBILTLF");
    contact.workPhone = text("ARBEJDSTLF");
    contact.email = text("EMAIL");
    return contact;
}

QByteArray VCardWriter::write(const ContactData& contact)
{
    Lines lines;
    lines.add(QStringLiteral("BEGIN:VCARD"));
    lines.add(QStringLiteral("VERSION:1.2"));
    lines.addIfGiven(QStringLiteral("FN"), contact.formattedName);
    // One of the two names is enough for the property. The three empty parts stand for the name
    // fields a member has no data for.
    if (!contact.familyName.isEmpty() || !contact.givenName.isEmpty())
        lines.add(QStringLiteral("N"), {contact.familyName, contact.givenName, {}, {}, {}});
    // The order is fixed by the vCard address: the empty fifth part is the region and the empty
    // last one the country.
    const QStringList address = {contact.poBox,
                                 contact.extendedAddress,
                                 contact.street,
                                 contact.locality,
                                 {},
                                 contact.postalCode,
                                 {}};
    // Joined without a separator, the parts give an empty text only when each of them is empty.
    // Joined with semicolons the text would never be empty, and a member without an address would
    // get a blank address property.
    if (!address.join(QString()).isEmpty())
        lines.add(QStringLiteral("ADR;HOME"), address);
    lines.addIfGiven(QStringLiteral("TEL;HOME;VOICE"), contact.homePhone);
    lines.addIfGiven(QStringLiteral("TEL;VOICE;CELL"), contact.cellPhone);
    lines.addIfGiven(QStringLiteral("TEL;WORK"), contact.workPhone);
    lines.addIfGiven(QStringLiteral("EMAIL;INTERNET"), contact.email);
    // The empty second part, the unit within the organisation, leaves a closing semicolon after
    // the name.
    if (!contact.organisation.isEmpty())
        lines.add(QStringLiteral("ORG"), {contact.organisation, {}});
    lines.addIfGiven(QStringLiteral("TITLE"), contact.title);
    lines.add(QStringLiteral("END:VCARD"));
    return lines.bytes();
}

QString VCardWriter::proposedFileName(const ContactData& contact)
{
    return contact.formattedName + QStringLiteral(".vcf");
}

} // namespace mandrol
