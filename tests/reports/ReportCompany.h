/*
 * Fills a database with a small fixed set of people and the code rows they refer to, through a
 * transaction the caller owns. Construction does the whole job: the code tables come first,
 * because the equipment and marking rows of the members need the keys generated there. Each insert
 * goes through one helper that runs a statement and hands back its scalar, which is how generated
 * keys reach the code. Tests then translate between member letters and database keys with the
 * accessors. Nothing here commits, so whether the rows last is up to the owner of the transaction.
 */
#pragma once

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

namespace mandrol::test
{

// A small company whose five members cover the cases the report collections must get right:
//   A Andersen: everything filled, two education rows (one without end date), two storage
//     controls on her latest date and an older one, two lent items (one without a date);
//   B Bertelsen: no service record, a postal code not in POSTNR, no e-mail, a second weapon
//     without a first;
//   C Christensen: a name line longer than 75 characters, a unit written "120" where the unit
//     table says "0120", two weapons;
//   D Dahl: a unit that is not a number ("A1"), no address lines;
//   E Eriksen: no postal code and no birth date, unit "1", no grade or function.
class ReportCompany
{
public:
    // The transaction is kept by reference and must outlive this object. The order of the two
    // calls matters: addMembers() uses m_helmet, m_backpack and m_firstAid, which are still 0
    // until addCodeTables() has run.
    explicit ReportCompany(fb::Transaction& transaction) : m_transaction(transaction)
    {
        addCodeTables();
        addMembers();
    }

    // An unknown letter gives 0, the default of QHash::value(), and not an error.
    int key(const QString& letter) const { return m_members.value(letter); }
    // Searches the hash by value, which is slow but fine for five entries. A person who is not one
    // of these members gives a null string, so a test can tell foreign rows apart.
    QString letterOf(int personId) const { return m_members.key(personId); }
    int helmet() const { return m_helmet; }
    int backpack() const { return m_backpack; }
    int firstAid() const { return m_firstAid; }

private:
    // Gives midnight local time as a QDateTime, so the bound parameter carries a time part as well
    // as the date.
    static QVariant day(int year, int month, int dayOfMonth)
    {
        return QDate(year, month, dayOfMonth).startOfDay();
    }

    // Parameters bind to the question marks by position. A plain INSERT has its result ignored by
    // the caller; an INSERT with RETURNING delivers the new key as the scalar.
    QVariant run(const QString& sql, const QVariantList& params = {})
    {
        return fb::Statement(m_transaction, sql).executeScalar(params);
    }

    void addCodeTables()
    {
        // The first element names std::pair and so fixes the type; the braces after it convert to
        // the same pair. Postal code 9999 is left out on purpose of the lookup: member B uses it.
        for (const auto& [code, town] :
             {std::pair{"1000", "København K"}, {"2000", "Frederiksberg"}, {"8000", "Aarhus C"}})
            run("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES (?, ?)",
                {QString::fromUtf8(code), QString::fromUtf8(town)});
        for (const auto& [code, text] :
             {std::pair{2, "Skytte"}, {10, "Gruppefører"}, {100, "Delingsfører"}})
            run("INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (?, ?)",
                {code, QString::fromUtf8(text)});
        // The codes are text, and their spelling matters: "0120" keeps its leading zero while
        // member C's service says "120", and "A1" cannot be read as a number. "210" belongs to a
        // service of member A that has ended.
        for (const auto& [unit, text] : {std::pair{"110", "1. gruppe"},
                                         {"0120", "2. gruppe"},
                                         {"A1", "Stab"},
                                         {"1", "1. deling"},
                                         {"210", "Gammel gruppe"}})
            run("INSERT INTO ENKADRERING (ENHED, BESKRIVELSE) VALUES (?, ?)",
                {QString::fromUtf8(unit), QString::fromUtf8(text)});
        for (const auto& [grade, text] :
             {std::pair{"SG", "Sergent"}, {"KP", "Kaptajn"}, {"MG", "Menig"}})
            run("INSERT INTO GRAD (GRAD, BESKRIVELSE) VALUES (?, ?)",
                {QString::fromUtf8(grade), QString::fromUtf8(text)});
        for (const auto& [type, text] : {std::pair{"M/95", "Gevær"}, {"M/75", "Gevær, ældre"}})
            run("INSERT INTO VABEN (VABENTYPE, BESKRIVELSE) VALUES (?, ?)",
                {QString::fromUtf8(type), QString::fromUtf8(text)});
        // The database assigns the number, so it is read back here and tests ask helmet() for it
        // instead of assuming a value.
        m_helmet = run("INSERT INTO UDRUSTNING (BESKRIVELSE) VALUES ('Hjelm') "
                       "RETURNING UDRUSTNINGSNR")
                       .toInt();
        m_backpack = run("INSERT INTO UDRUSTNING (BESKRIVELSE) VALUES ('Rygsæk') "
                         "RETURNING UDRUSTNINGSNR")
                         .toInt();
        m_firstAid = run("INSERT INTO MARKKODE (BESKRIVELSE) VALUES ('Førstehjælp') "
                         "RETURNING MARKERINGSKODE")
                         .toInt();
    }

    // Inserts one STAMKORT row with just the named columns and remembers its generated key under
    // the letter. Values must match the columns in number and order. Column names go straight into
    // the SQL text, so they have to be literals from this class, while the values are bound.
    int addMember(const QString& letter, const QStringList& columns, const QVariantList& values)
    {
        // One question mark per column: EFTERNAVN and FORNAVNE give "(EFTERNAVN, FORNAVNE) VALUES
        // (?, ?)".
        QStringList markers;
        for (int i = 0; i < columns.size(); ++i)
            markers.append(QStringLiteral("?"));
        const int key = run(QStringLiteral("INSERT INTO STAMKORT (%1) VALUES (%2) RETURNING "
                                           "PERSONID")
                                .arg(columns.join(", "), markers.join(", ")),
                            values)
                            .toInt();
        m_members.insert(letter, key);
        return key;
    }

    // The arguments are variants so that a missing end date, grade or function can be passed as an
    // empty one. An empty end date marks a service that is still running.
    void addService(int person, const QVariant& from, const QVariant& to, const QVariant& unit,
                    const QVariant& grade, const QVariant& function)
    {
        run("INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, TJENUDNTIL, ENKADRERING, GRAD, "
            "FUNKTION) VALUES (?, ?, ?, ?, ?, ?)",
            {person, from, to, unit, grade, function});
    }

    // The list must hold exactly eight values, in the order of the columns after PERSONID; the
    // person is put in front to make up the nine parameters.
    void addEducation(int person, const QVariantList& values)
    {
        run("INSERT INTO UDDANNELSE (PERSONID, UDDANNELSEFRA, UDDANNELSETIL, UDDANNELSE, "
            "MYNDIGHEDENHED, BEFOJELSE, UDLOB, STATUS, SEBEMARKNING) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            QVariantList{person} + values);
    }

    void addStorageControl(int person, const QVariant& date, const QString& responsible)
    {
        run("INSERT INTO VABENOPBKONTROL (PERSONID, DATO, ANSVARLIG) VALUES (?, ?, ?)",
            {person, date, responsible});
    }

    void addEquipment(int person, int item, const QVariant& date, const QVariant& by)
    {
        run("INSERT INTO UDLEVUDRUST (PERSONID, UDRUSTNINGSNR, UDLEVERETDEN, UDLEVERETAF) "
            "VALUES (?, ?, ?, ?)",
            {person, item, date, by});
    }

    void addMarking(int person, int code)
    {
        run("INSERT INTO MARKERING (PERSONID, MARKERINGSKODE) VALUES (?, ?)", {person, code});
    }

    void addMembers()
    {
        // An invalid QVariant, passed wherever a column is to have no value.
        const QVariant none;
        const int a = addMember("A",
                                {"EFTERNAVN",
                                 "FORNAVNE",
                                 "FOEDSELSDATO",
                                 "KOEN",
                                 "MOB",
                                 "UDLEVERETIDKORT",
                                 "KLASSIFIKATIONSTYPE",
                                 "COADR",
                                 "ADRESSE",
                                 "ADRESSE1",
                                 "POSTNR",
                                 "TELEFON",
                                 "MOBILTLF",
                                 "EMAIL",
                                 "PNUMMER",
                                 "SNUMMER",
                                 "VABENTYPE1",
                                 "VABENNR1",
                                 "VABEN1KAMMER",
                                 "KUPUDLEVERET1",
                                 "KOREUDDANNELSE",
                                 "SPECIALUDDANNELSE"},
                                {"Andersen",
                                 "Anna",
                                 day(1980, 5, 1),
                                 "K",
                                 "Ja",
                                 "JA",
                                 "TTJ",
                                 "c/o Berg",
                                 "Vejen 1",
                                 "2. sal",
                                 "1000",
                                 "11111111",
                                 "21111111",
                                 "anna@example.dk",
                                 "P1",
                                 "S1",
                                 "M/95",
                                 "111",
                                 "JA",
                                 "NEJ",
                                 "Lastbil C",
                                 "Sanitet"});
        // Two services, of which the first ended the day before the second began. A report of
        // current data should show unit 110 and grade SG, and 210 and MG would reveal that it took
        // the ended one.
        addService(a, day(1990, 1, 1), day(1999, 12, 31), "210", "MG", 2);
        addService(a, day(2000, 1, 1), none, "110", "SG", 10);
        addEducation(a, {day(2001, 3, 1), day(2001, 3, 5), "Grundkursus", "HJV", "Skyd", "03.2030",
                         "G", "JA"});
        addEducation(a, {day(2010, 6, 1), none, QString::fromUtf8("Førerkursus"), none, none, none,
                         "E", "NEJ"});
        addStorageControl(a, day(2020, 1, 10), "Hansen");
        // Two controls share the latest date and differ in the responsible person, so picking the
        // row by its date alone leaves two candidates.
        addStorageControl(a, day(2022, 2, 2), "Jensen");
        addStorageControl(a, day(2022, 2, 2), "Olsen");
        addEquipment(a, m_helmet, day(2021, 4, 4), "Kvarter");
        addEquipment(a, m_backpack, none, none);
        addMarking(a, m_firstAid);

        // No addService() call follows for this member, and the weapon columns filled are those
        // ending in 2, with the first set left out.
        const int b = addMember("B",
                                {"EFTERNAVN", "FORNAVNE", "FOEDSELSDATO", "KOEN", "MOB",
                                 "UDLEVERETIDKORT", "KLASSIFIKATIONSTYPE", "ADRESSE", "POSTNR",
                                 "TELEFON", "VABENTYPE2", "VABENNR2", "KUPUDLEVERET2"},
                                {"Bertelsen", "Bo", day(1975, 1, 15), "M", "Nej", "NEJ", "UKL",
                                 "Skovvej 2", "9999", "22222222", "M/75", "222", "JA"});
        addStorageControl(b, day(2019, 9, 9), "Hansen");
        addEducation(b, {day(2005, 1, 1), day(2005, 1, 2), QString::fromUtf8("Førstehjælp"), none,
                         none, none, "G", none});

        const int c = addMember("C",
                                {"EFTERNAVN", "FORNAVNE", "FOEDSELSDATO", "KOEN", "COADR",
                                 "ADRESSE", "POSTNR", "VABENTYPE1", "VABENNR1", "VABEN1KAMMER",
                                 "KUPUDLEVERET1", "VABENTYPE2", "VABENNR2", "KOREUDDANNELSE"},
                                {"Christensen", "Carl Christian Frederik", day(1990, 12, 24), "M",
                                 "c/o Familien Christensen-Dahl", "Langgade 100", "2000", "M/95",
                                 "333", "NEJ", "JA", "M/75", "334", "Personbil B"});
        addService(c, day(2000, 1, 1), none, "120", "KP", 100);

        // The leap day is a valid date because 2000 was a leap year. The postal code is given
        // although there is no street.
        const int d =
            addMember("D", {"EFTERNAVN", "FORNAVNE", "FOEDSELSDATO", "KOEN", "POSTNR", "EMAIL"},
                      {"Dahl", "Dorte", day(2000, 2, 29), "K", "8000", "dorte@example.dk"});
        addService(d, day(2000, 1, 1), none, "A1", "MG", 2);
        addMarking(d, m_firstAid);
        // A second holder of the helmet, so a list by item has a group of two there and a single
        // holder for the backpack.
        addEquipment(d, m_helmet, day(2023, 1, 1), "Depot");

        const int e = addMember("E", {"EFTERNAVN", "FORNAVNE"}, {"Eriksen", "Erik"});
        addService(e, day(2000, 1, 1), none, "1", none, none);
    }

    fb::Transaction& m_transaction;
    // Member letter to PERSONID, filled by addMember(). The generated keys differ, which keeps the
    // reverse lookup in letterOf() unambiguous.
    QHash<QString, int> m_members;
    int m_helmet = 0;
    int m_backpack = 0;
    int m_firstAid = 0;
};

} // namespace mandrol::test
