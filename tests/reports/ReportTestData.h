#pragma once

#include <QString>
#include <QStringList>

namespace mandrol
{
namespace fb
{
class Transaction;
}
} // namespace mandrol

namespace mandrol::test
{

// Fills a report work table by the program's own collection.
void fillWorkTable(fb::Transaction& transaction, const QString& table);

// pdftotext's text of a PDF file (layout kept) and its page count from pdfinfo.
QString pdfText(const QString& path);
int pdfPageCount(const QString& path);
bool havePdfTools();
// The folder of the program's report templates in the source tree.
QString templateFolder();

} // namespace mandrol::test
