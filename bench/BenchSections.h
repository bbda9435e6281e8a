#pragma once

#include <QString>

namespace mandrol::test
{
class TestDataModule;
}

namespace mandrol::bench
{

// Each part of the benchmark reports its rows into the one table; all run on the same company.
void benchRecordCard(test::TestDataModule& data);
void benchSave(test::TestDataModule& data);
void benchCollections(test::TestDataModule& data);
void benchEnkadrering(test::TestDataModule& data);
void benchImport(test::TestDataModule& data);
void benchReportOutput(test::TestDataModule& data);
void benchDeadlines(test::TestDataModule& data);
void benchChangeRecord(test::TestDataModule& data, int members);
// One statement refreshing every member's unit, the floor of the calculation.
QString plainUnitRefresh();
// Last: a second data module takes over the program's instance.
void benchStartup();

} // namespace mandrol::bench
