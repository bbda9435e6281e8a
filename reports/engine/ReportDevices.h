#pragma once

#include "reports/engine/LaidOutReport.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace mandrol
{

// The devices a laid-out report goes to besides the screen. Failures throw ReportError with
// the file's or the printer's own error text.
class ReportDevices
{
public:
    // Told after each page painted: pages done, pages in all.
    using PageProgress = std::function<void(int done, int total)>;

    static void writePdf(const LaidOutReport& report, const QString& path,
                         const QString& title = QString(), const PageProgress& progress = {});
    static void print(const LaidOutReport& report, QPrinter& printer,
                      const QString& title = QString());

private:
    // Paints every page, one device page each; false when the device refused a new page.
    static bool paintPages(const LaidOutReport& report, QPagedPaintDevice& device, int dpi,
                           const PageProgress& progress = {});
};

} // namespace mandrol
