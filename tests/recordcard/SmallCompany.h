/*
 * Fills the database with a fixed set of members whose ids the tests read back through the
 * accessors. The constructor inserts the members first and then the records that refer to Anders
 * by his new id. All statements go through the caller's transaction and nothing here commits, so
 * the caller decides whether the rows last.
 */
#pragma once

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDate>
#include <QVariant>

namespace mandrol::test
{

// Four members for the record card tests. In birth-date order: Bo, Anders, Carl, Dorte (Anders
// and Carl share a birthday); in last-name order: Andersen, "hAnsen   " (stored in mixed case
// with trailing blanks), Hansson, Jensen. Anders has a service record, a decoration, a marking
// and lent equipment with their code-table texts.
class SmallCompany
{
public:
    explicit SmallCompany(fb::Transaction& transaction) : m_transaction(transaction)
    {
        m_anders = addMember(QDate(1970, 2, 1), "Anders", "Andersen", "41000001",
                             QDate(1985, 6, 15), "20 11 11 11");
        // Bo gets a null number from the empty braces, while Carl's empty braces make an invalid
        // date that addMember() stores as null.
        m_bo =
            addMember(QDate(1965, 3, 10), "Bo", "hAnsen   ", {}, QDate(1984, 2, 29), "20 22 22 22");
        m_carl = addMember(QDate(1970, 2, 1), "Carl", "Hansson", "41000003", {}, "20 33 33 33");
        m_dorte = addMember(QDate(1980, 5, 5), "Dorte", "Jensen", "41000004", QDate(2000, 1, 1),
                            "20 33 44 44");
        // Must follow the members, since the records use m_anders.
        addRecordsOfAnders();
    }

    int anders() const { return m_anders; }
    int bo() const { return m_bo; }
    int carl() const { return m_carl; }
    int dorte() const { return m_dorte; }

    // The settings row with only the picture size limit, in kilobytes.
    void setPictureSizeLimit(int kilobytes)
    {
        // Clearing the table first leaves exactly one settings row, so the limit can be set again
        // without a second row 1.
        run("DELETE FROM INDSTILLINGER");
        run("INSERT INTO INDSTILLINGER (INDSTILLINGID, PICTURESIZE) VALUES (1, ?)", {kilobytes});
    }

private:
    // Inserts one member and returns the id the database assigned. Address and telephone are built
    // from the first name: "Anders" gives "Andersvej 1" and "55 00 00 0A".
    int addMember(const QDate& born, const QString& firstNames, const QString& lastName,
                  const QVariant& pNumber, const QDate& seniority, const QString& mobile)
    {
        fb::Statement insert(m_transaction,
                             "INSERT INTO STAMKORT (FOEDSELSDATO, FORNAVNE, EFTERNAVN, PNUMMER, "
                             "ANCDATO, MOBILTLF, ADRESSE, TELEFON) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                             "RETURNING PERSONID");
        return insert
            .executeScalar({born.startOfDay(), firstNames, lastName, pNumber,
                            seniority.isValid() ? QVariant(seniority.startOfDay()) : QVariant(),
                            mobile, firstNames + "vej 1", "55 00 00 0" + firstNames.left(1)})
            .toInt();
    }

    void run(const char* sql, const QVariantList& params = {})
    {
        fb::Statement(m_transaction, sql).execute(params);
    }

    void addRecordsOfAnders()
    {
        // The code rows go in before the records that use their codes.
        run("INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (130, 'Skytte')");
        run("INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (120, 'Gruppefører')");
        run("INSERT INTO DEKOKODE (DEKORATIONSKODE, BESKRIVELSE) VALUES ('FN', 'FN-medaljen')");
        run("INSERT INTO MARKKODE (MARKERINGSKODE, BESKRIVELSE) VALUES (3, 'Sanitet')");
        run("INSERT INTO UDRUSTNING (UDRUSTNINGSNR, BESKRIVELSE) VALUES (7, 'Feltflaske')");
        run("INSERT INTO ENKADRERING (ENHED) VALUES ('1DEL')");
        run("INSERT INTO ENKADRERING (ENHED) VALUES ('2DEL')");
        run("INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, TJENUDNTIL, GRAD, FUNKTION, ENKADRERING) "
            "VALUES (?, ?, ?, 'MG', 130, '1DEL')",
            {m_anders, QDate(1990, 1, 1).startOfDay(), QDate(2000, 12, 31).startOfDay()});
        // Starts the day after the first period ends and has no end date, so it stays open. Code
        // 130 now appears as second function, where the first period had it as main function.
        run("INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, GRAD, FUNKTION, FUNKTION2, ENKADRERING) "
            "VALUES (?, ?, 'KP', 120, 130, '2DEL')",
            {m_anders, QDate(2001, 1, 1).startOfDay()});
        run("INSERT INTO DEKO (PERSONID, ARSTAL, DEKORATION) VALUES (?, 1995, 'FN')", {m_anders});
        run("INSERT INTO MARKERING (PERSONID, MARKERINGSKODE) VALUES (?, 3)", {m_anders});
        run("INSERT INTO UDLEVUDRUST (PERSONID, UDRUSTNINGSNR, UDLEVERETDEN, UDLEVERETAF) "
            "VALUES (?, 7, ?, 'Kvartermester')",
            {m_anders, QDate(2020, 3, 4).startOfDay()});
    }

    // Held by reference, so the transaction must outlive this object.
    fb::Transaction& m_transaction;
    int m_anders = 0;
    int m_bo = 0;
    int m_carl = 0;
    int m_dorte = 0;
};

} // namespace mandrol::test
