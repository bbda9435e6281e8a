#pragma once

#include "common/TestDatabase.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDateTime>
#include <QVariant>

namespace mandrol::test
{

// Members and service periods written straight into the tables for the enkadrering tests.
class MemberRows
{
public:
    explicit MemberRows(fb::Transaction& transaction) : m_transaction(transaction) {}

    int addMember(const QVariant& enhed = {}, const QString& surname = QStringLiteral("Hansen"))
    {
        fb::Statement insert(m_transaction,
                             QStringLiteral("INSERT INTO STAMKORT (EFTERNAVN, ENHED) VALUES "
                                            "(?, ?) RETURNING PERSONID"));
        return insert.executeScalar({surname, enhed}).toInt();
    }

    // A period from `fromDaysAgo` days before today up to `toDaysAgo` (open when null).
    void addPeriod(int personId, const QVariant& enkadrering, int fromDaysAgo,
                   const QVariant& toDaysAgo = {})
    {
        const QDate today = QDate::currentDate();
        const QVariant to = toDaysAgo.isNull()
                                ? QVariant()
                                : QVariant(today.addDays(-toDaysAgo.toInt()).startOfDay());
        fb::Statement(m_transaction,
                      QStringLiteral("INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, TJENUDNTIL, "
                                     "ENKADRERING) VALUES (?, ?, ?, ?)"))
            .execute({personId, today.addDays(-fromDaysAgo).startOfDay(), to, enkadrering});
    }

    QVariant column(int personId, const QString& column) const
    {
        // The column name is one of our own, never a value.
        return fb::Statement(m_transaction, QStringLiteral("SELECT %1 FROM STAMKORT WHERE "
                                                           "PERSONID = ?")
                                                .arg(column))
            .executeScalar({personId});
    }

    QVariant enhed(int personId) const { return column(personId, QStringLiteral("ENHED")); }

    // From another connection, committed: saving a member with this surname fails with
    // kRefusalText, as a database rule would refuse it.
    static void refuseSavingMembersNamed(const TestDatabase& database, const QString& surname)
    {
        const auto attachment = database.connect();
        fb::Transaction transaction(*attachment);
        fb::Statement(transaction,
                      QStringLiteral("CREATE EXCEPTION TEST_REFUSED '%1'").arg(kRefusalText))
            .execute();
        transaction.commit();
        fb::Statement(transaction,
                      QStringLiteral("CREATE TRIGGER TEST_REFUSE FOR STAMKORT BEFORE UPDATE AS "
                                     "BEGIN IF (NEW.EFTERNAVN = '%1') THEN EXCEPTION "
                                     "TEST_REFUSED; END")
                          .arg(surname))
            .execute();
        transaction.commit();
    }

    static constexpr auto kRefusalText = "Medlemmet er laast";

private:
    fb::Transaction& m_transaction;
};

} // namespace mandrol::test
