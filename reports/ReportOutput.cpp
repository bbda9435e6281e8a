#include "reports/ReportOutput.h"

#include "reports/PrintJob.h"

namespace mandrol
{

void ReportOutput::print(const PrintJob& job)
{
    Q_UNUSED(job);
}

} // namespace mandrol
