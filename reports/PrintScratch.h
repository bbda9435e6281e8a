#pragma once

#include <QString>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// The rows a print collects into its report's work table serve that print alone. They are
// undone when the print is over, so that the program's one long transaction does not keep
// every list's rows, and what it needs to undo them, print after print through a day.
class PrintScratch
{
public:
    explicit PrintScratch(fb::Transaction& transaction);
    ~PrintScratch();
    PrintScratch(const PrintScratch&) = delete;
    PrintScratch& operator=(const PrintScratch&) = delete;

private:
    fb::Transaction& m_transaction;
};

} // namespace mandrol
