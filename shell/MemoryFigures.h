#pragma once

#include <QString>
#include <QtGlobal>

namespace mandrol
{

// The memory figures of the main window's status bar, from the operating system; 0 where it
// does not tell.
struct MemoryFigures {
    qint64 usedPhysicalKb = 0; // total physical memory minus the available part
    qint64 totalPhysicalMb = 0;
    qint64 processVirtualMb = 0; // the address space this process has mapped

    static MemoryFigures current();

    // "Log:<used>KB Fys:<total>MB Vir:<virtual>MB", numbers with thousands separators and
    // nothing for 0.
    QString text() const;
};

} // namespace mandrol
