// Times the enkadrering calculation beside one UPDATE doing the same for every member.
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "enkadrering/EnkadreringCalculation.h"

namespace mandrol::bench
{

QString plainUnitRefresh()
{
    return QStringLiteral("UPDATE STAMKORT S SET S.ENHED = NULLIF((SELECT FIRST 1 A.ENKADRERING "
                          "FROM HENTAKTUELTJENUDN(S.PERSONID) A), '')");
}

void benchEnkadrering(test::TestDataModule& data)
{
    fb::Transaction& transaction = data.transaction();
    const Timing ours = measure([&] { EnkadreringCalculation(transaction).run([](int, int) {}); });
    transaction.commitRetaining();                      // as the calculation's window saves it
    fb::Transaction apart(data.module().IBDatabase1()); // undone: the memory holds none of it
    const Timing floor = measure([&] { fb::Statement(apart, plainUnitRefresh()).execute(); });
    report(QStringLiteral("enkadrering calculation"), ours, floor);
}

} // namespace mandrol::bench
