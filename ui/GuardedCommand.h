#pragma once

#include <QString>
#include <functional>

namespace mandrol
{

// The edge of a command the user started from a window: a database failure stops the command
// at the failing step and is told in Danish (DbErrorText::show; a lost connection is offered
// to be made anew). True when the command ran to the end.
class GuardedCommand
{
public:
    static bool run(const std::function<void()>& command,
                    const QString& title = QStringLiteral("Fejl"));
    // A save: one over another workstation's change first asks what to keep (ConflictingSave);
    // false also when the user chose to go on editing.
    static bool save(const std::function<void()>& save,
                     const QString& title = QStringLiteral("Fejl"));
};

} // namespace mandrol
