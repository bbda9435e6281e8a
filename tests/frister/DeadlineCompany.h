#pragma once

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDate>
#include <QVariant>

namespace mandrol::test
{

// Members whose dates lie on the deadline list's edges, counted from `today`, period 60 days
// and weapon checks every 12 months:
// - Anna Andersen (1DEL): classified until today; a course (GRU, beføjelse INSTR) that expires
//   this month; weapon 1 checked 12 months and a day ago; 10 years of service today.
// - Bent Berg (2DEL, no P-number): classified until yesterday; two unreadable expiries and a
//   blank one; weapon 2 never checked; the 25-year badge due in 30 days, the 10- and 20-year
//   badges given.
// - Carl Clausen (1DEL): classified until today + 60 days; a course that expired last month;
//   an old check but no weapon; 20 years of service, both badges given ("Ja", "JA").
// - Dora Dahl (3DEL): classified until today + 61 days, a course expiring in three months,
//   weapon checked a month ago; nothing due.
// addLeapYearMember() adds Erik Eg (SKUD): seniority 29 February 2008 and a course expiring
// 02.2028, for the leap years; his dates do not follow `today`.
class DeadlineCompany
{
public:
    DeadlineCompany(fb::Transaction& transaction, const QDate& today)
        : m_transaction(transaction), m_today(today)
    {
        addAnna();
        addBent();
        addCarl();
        addDora();
    }

    void addLeapYearMember()
    {
        const int erik = member("Erik", "Eg", "41000005", "SKUD");
        set(erik, "ANCDATO = ?", {day(QDate(2008, 2, 29))});
        course(erik, "GRU", QVariant(), "02.2028");
    }

    int anna() const { return m_anna; }
    int bent() const { return m_bent; }
    int carl() const { return m_carl; }

private:
    static QVariant day(const QDate& date) { return date.startOfDay(); }
    static QString month(const QDate& date) { return date.toString(QStringLiteral("MM.yyyy")); }

    int member(const QString& firstNames, const QString& lastName, const QVariant& pNumber,
               const QString& unit)
    {
        return fb::Statement(m_transaction,
                             "INSERT INTO STAMKORT (FORNAVNE, EFTERNAVN, PNUMMER, ENHED) VALUES "
                             "(?, ?, ?, ?) RETURNING PERSONID")
            .executeScalar({firstNames, lastName, pNumber, unit})
            .toInt();
    }

    void set(int personId, const QString& assignments, QVariantList values)
    {
        values.append(personId);
        fb::Statement(m_transaction,
                      QStringLiteral("UPDATE STAMKORT SET %1 WHERE PERSONID = ?").arg(assignments))
            .execute(values);
    }

    void course(int personId, const QString& course, const QVariant& authority,
                const QString& expiry)
    {
        fb::Statement(m_transaction, "INSERT INTO UDDANNELSE (PERSONID, UDDANNELSE, BEFOJELSE, "
                                     "UDLOB) VALUES (?, ?, ?, ?)")
            .execute({personId, course, authority, expiry});
    }

    void check(int personId, const QDate& date)
    {
        fb::Statement(m_transaction,
                      "INSERT INTO VABENOPBKONTROL (PERSONID, DATO, ANSVARLIG) VALUES (?, ?, ?)")
            .execute({personId, day(date), QStringLiteral("Kvartermester")});
    }

    void addAnna()
    {
        m_anna = member("Anna", "Andersen", "41000001", "1DEL");
        set(m_anna,
            "KLASSIFIKATIONSDATO = ?, KLASSIFIKATIONSTYPE = 'HEM', VABENTYPE1 = 'GV M/95', "
            "ANCDATO = ?",
            {day(m_today), day(m_today.addYears(-10))});
        course(m_anna, "GRU", "INSTR", month(m_today));
        check(m_anna, m_today.addYears(-2));
        check(m_anna, m_today.addMonths(-12).addDays(-1));
    }

    void addBent()
    {
        m_bent = member("Bent", "Berg", QVariant(), "2DEL");
        set(m_bent,
            "KLASSIFIKATIONSDATO = ?, KLASSIFIKATIONSTYPE = 'TTJ', VABENTYPE2 = 'PST M/01', "
            "ANCDATO = ?, TEGN10AR = 'JA', TEGN20AR = 'JA', TEGN25AR = 'NEJ'",
            {day(m_today.addDays(-1)), day(m_today.addDays(30).addYears(-25))});
        course(m_bent, "SKY", QVariant(), "13.2024");
        course(m_bent, "GF", QVariant(), "2028-01");
        course(m_bent, "FHJ", QVariant(), "  .    ");
    }

    void addCarl()
    {
        m_carl = member("Carl", "Clausen", "41000003", "1DEL");
        set(m_carl,
            "KLASSIFIKATIONSDATO = ?, KLASSIFIKATIONSTYPE = 'FTR', ANCDATO = ?, TEGN10AR = 'Ja', "
            "TEGN20AR = 'JA'",
            {day(m_today.addDays(60)), day(m_today.addYears(-20).addDays(-5))});
        course(m_carl, "DF", QVariant(), month(m_today.addMonths(-1)));
        check(m_carl, m_today.addYears(-5));
    }

    void addDora()
    {
        const int dora = member("Dora", "Dahl", "41000004", "3DEL");
        set(dora, "KLASSIFIKATIONSDATO = ?, VABENTYPE1 = 'GV M/95'", {day(m_today.addDays(61))});
        course(dora, "GRU", QVariant(), month(m_today.addMonths(3)));
        check(dora, m_today.addMonths(-1));
    }

    fb::Transaction& m_transaction;
    QDate m_today;
    int m_anna = 0;
    int m_bent = 0;
    int m_carl = 0;
};

} // namespace mandrol::test
