/*
 * Takes the member at the current row through gathering, naming, encoding and saving. The contact
 * data comes first because the proposed file name is built from it, and the card's bytes are made
 * only once a path is chosen. Leaving the dialog without a path ends the run with nothing written
 * and no message.
 */
#include "recordcard/VCardExport.h"

#include "data/Dataset.h"
#include "data/FileErrorText.h"
#include "data/WholeFile.h"
#include "recordcard/VCardWriter.h"
#include "ui/FileDialogService.h"
#include "ui/MessageService.h"

#include <QDir>
#include <QSaveFile>

namespace mandrol
{

namespace
{

const QString Title = QStringLiteral("Stamkort");

} // namespace

void VCardExport::run(QWidget* parent, const Dataset& members, const Dataset& postalCodes)
{
    if (members.currentRow() < 0)
        return;
    const ContactData contact = VCardWriter::fromMember(members, postalCodes);
    const QString path = FileDialogService::saveFileName(
        parent, {QStringLiteral("Gem som vCard-fil"),
                 QDir::home().filePath(VCardWriter::proposedFileName(contact)),
                 {QStringLiteral("vCard-fil (*.vcf)"), QStringLiteral("Alle filer (*)")},
                 QStringLiteral("vcf")});
    if (path.isEmpty())
        return;
    const QByteArray card = VCardWriter::write(contact);
    QSaveFile file(path);
    QString reason;
    // The steps stop at the first failure. When opening or writing fails, commit() is never
    // reached and `reason` is still empty, so the file's own error text is shown instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(card) < 0 ||
        !WholeFile::commit(file, &reason)) {
        MessageService::error(
            Title, FileErrorText::notWritten(path, card.size(),
                                             reason.isEmpty() ? file.errorString() : reason));
        return;
    }
    MessageService::information(
        Title, QStringLiteral("Stamkortets oplysninger er gemt i vCard-filen:\n\n") +
                   QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

} // namespace mandrol
