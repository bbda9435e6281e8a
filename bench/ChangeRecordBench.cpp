// How large the change record grows and what it costs a save: the record after the company was
// made, then a year of the office's work in the soak's mix of writes, each committed as the
// program commits it; and member saves with the record's triggers on and off.
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace mandrol::bench
{

namespace
{

// A busy office's year: five writing operations per member (50,000 at 10,000 members, some
// 200 a working day).
constexpr int WritesPerMemberAndYear = 5;
constexpr int MostTimedSaves = 2000;

void run(fb::Transaction& transaction, const char* sql, const QVariantList& params = {})
{
    fb::Statement(transaction, QString::fromLatin1(sql)).execute(params);
}

QVariant scalar(fb::Transaction& transaction, const char* sql)
{
    return fb::Statement(transaction, QString::fromLatin1(sql)).executeScalar();
}

QString recordSize(test::TestDataModule& data)
{
    fb::Transaction& transaction = data.transaction();
    return QStringLiteral("%1 changes, %2 fields; database file %3 MB")
        .arg(scalar(transaction, "SELECT COUNT(*) FROM AENDRINGSLOG").toLongLong())
        .arg(scalar(transaction, "SELECT COUNT(*) FROM AENDRINGSFELT").toLongLong())
        .arg(QFileInfo(data.database().path()).size() / (1024 * 1024));
}

// The soak's mix, as writes: a member's field edited (40 of 100 operations), a decoration
// added (15) or deleted (10), a code added (15) or deleted (10); moving, printing and the
// calculation (the other 10) write nothing that is recorded once the units are settled.
void yearOfWork(test::TestDataModule& data, int members, int writes)
{
    fb::Transaction& transaction = data.transaction();
    QRandomGenerator random(7);
    const int firstMember = scalar(transaction, "SELECT MIN(PERSONID) FROM STAMKORT").toInt();
    for (int done = 0; done < writes; ++done) {
        const int pick = int(random.bounded(100));
        const int member = firstMember + int(random.bounded(members));
        if (pick < 40)
            run(transaction, "UPDATE STAMKORT SET MOBILTLF = ? WHERE PERSONID = ?",
                {QStringLiteral("2%1").arg(random.bounded(10000000), 7, 10, QLatin1Char('0')),
                 member});
        else if (pick < 55)
            run(transaction,
                "INSERT INTO DEKO (PERSONID, ARSTAL, DEKORATION) VALUES (?, 2026, "
                "'FN')",
                {member});
        else if (pick < 65)
            run(transaction, "DELETE FROM DEKO WHERE DEKOID = (SELECT MAX(DEKOID) FROM DEKO)");
        else if (pick < 80)
            run(transaction,
                "INSERT INTO AFDELING (AFDELINGSKODE, BESKRIVELSE) VALUES (?, "
                "'Afdeling til prøve')",
                {QStringLiteral("B") + QString::number(done, 36)}); // five characters at most
        else if (pick < 90)
            run(transaction, "DELETE FROM AFDELING WHERE AFDELINGSKODE = (SELECT MAX("
                             "AFDELINGSKODE) FROM AFDELING WHERE AFDELINGSKODE STARTING WITH 'B')");
        data.module().commitRetaining();
    }
}

Timing memberSaves(test::TestDataModule& data, int members, int saves)
{
    fb::Transaction& transaction = data.transaction();
    const int firstMember = scalar(transaction, "SELECT MIN(PERSONID) FROM STAMKORT").toInt();
    return measure([&] {
        for (int save = 0; save < saves; ++save) {
            run(transaction, "UPDATE STAMKORT SET TELEFAX = ? WHERE PERSONID = ?",
                {QString::number(save), firstMember + save % members});
            data.module().commitRetaining();
        }
    });
}

void setRecordTriggers(test::TestDataModule& data, bool active)
{
    fb::Transaction& transaction = data.transaction();
    run(transaction,
        active ? "ALTER TRIGGER STAMKORT_LOG ACTIVE" : "ALTER TRIGGER STAMKORT_LOG INACTIVE");
    data.module().commitRetaining();
}

} // namespace

void benchChangeRecord(test::TestDataModule& data, int members)
{
    reportFigure(QStringLiteral("change record after making the company"), recordSize(data));
    const int writes = WritesPerMemberAndYear * members;
    const Timing year = measure([&] { yearOfWork(data, members, writes); });
    report(QStringLiteral("a year of the office's writes (%1, each committed)").arg(writes), year);
    reportFigure(QStringLiteral("change record after a year's writes"), recordSize(data));
    const int saves = std::min(MostTimedSaves, 10 * members);
    const Timing recorded = memberSaves(data, members, saves);
    setRecordTriggers(data, false);
    const Timing unrecorded = memberSaves(data, members, saves);
    setRecordTriggers(data, true);
    report(QStringLiteral("%1 member saves, recorded beside not recorded").arg(saves), recorded,
           unrecorded);
}

} // namespace mandrol::bench
