/*
 * Replaces the rows of the postal code dataset with those of a chosen text file, inside the
 * dataset's own transaction. run() asks first, takes the job lock, lets importFromFile() do the
 * work and then commits whatever the outcome. deleteAll() sets a savepoint before it empties the
 * table, and until importFromFile() releases it, restoreOldCodes() can bring the rows back. The
 * text passes through readFile(), which checks and decodes it, readLines(), which picks the lines,
 * and importLines(), which posts them one by one.
 */
#include "codetables/PostalCodeImport.h"

#include "data/Dataset.h"
#include "data/JobLock.h"
#include "data/TextDecoding.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "ui/DbErrorText.h"
#include "ui/FileDialogService.h"
#include "ui/JobWaitDialog.h"
#include "ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace mandrol
{

namespace
{

const QString kTitle = QStringLiteral("Postnumre");
const QString kSavepoint = QStringLiteral("POSTNR_IMPORT");
constexpr int kCodeWidth = 4;
constexpr int kTownWidth = 20;
// The postal service's list is some 40 kB; anything this large is another kind of file.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

PostalCodeImport::PostalCodeImport(Dataset& postnumre) : m_postnumre(postnumre) {}

QList<PostalCodeLine> PostalCodeImport::readLines(const QString& text)
{
    QList<PostalCodeLine> lines;
    QSet<QString> seen;
    // CR LF is tried first so that a Windows line end counts as one break; with CR first it would
    // yield an extra empty line.
    const QStringList fileLines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Starts at 1 to pass over the heading. An empty text still splits into one empty line, so the
    // loop then does not run.
    for (qsizetype index = 1; index < fileLines.size(); ++index) {
        const QStringList fields = fileLines[index].split(QLatin1Char('\t'));
        // A line without a TAB has no postal code.
        const QString code = fields.size() > 1 ? fields[0] : QString();
        // Duplicates are compared without trailing blanks: after "2100", a line with "2100 " is
        // dropped. A code of blanks alone gives an empty key and is dropped too. The line that is
        // kept has its code as read.
        const QString key = withoutTrailingBlanks(code);
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        lines.append({code, fields[1]});
    }
    return lines;
}

void PostalCodeImport::run(QWidget* parent)
{
    if (!MessageService::question(
            kTitle,
            QStringLiteral("Denne funktion importerer postnumre og bynavne fra en tekst-fil - fx "
                           "fra Post Danmark.\r\rAlle nuværende postnumre og bynavne slettes "
                           "inden import. Fortsæt?"),
            QMessageBox::No))
        return;
    // Taken before importFromFile(), whose first step already deletes the old codes.
    if (!takeJobLock(parent))
        return;
    // Kept in a variable rather than returning on false, so that the commit below also ends a
    // cancelled or refused import.
    const bool imported = importFromFile(parent);
    // The lock is let go and the codes are every workstation's at once, so that an import
    // there neither waits for this one's next save nor is refused long after it ended.
    try {
        m_postnumre.transaction().commitRetaining();
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
        return;
    }
    if (imported)
        MessageService::information(kTitle, QStringLiteral("Import af postnumre fuldført."));
}

bool PostalCodeImport::takeJobLock(QWidget* parent)
{
    JobWaitDialog wait(parent, kTitle);
    try {
        JobLock::take(m_postnumre.transaction(), JobLock::PostalCodeImport, wait.waiting());
    } catch (const JobLock::Cancelled&) {
        return false;
    } catch (const JobLock::Busy&) {
        MessageService::warning(
            kTitle, QStringLiteral("En anden arbejdsplads importerer postnumre lige nu, så "
                                   "importen er ikke startet, og postnumrene er ikke ændret.\r\n"
                                   "\r\nVent, til den anden arbejdsplads er færdig, og prøv så "
                                   "igen."));
        return false;
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
        return false;
    }
    return true;
}

bool PostalCodeImport::importFromFile(QWidget* parent)
{
    if (!deleteAll())
        return false;
    const QString path = FileDialogService::openFileName(
        parent, {QStringLiteral("Importer data"),
                 QDir::rootPath(),
                 {QStringLiteral("Tekstfiler (*.txt)"), QStringLiteral("Alle filer (*.*)")},
                 QStringLiteral("TXT")});
    QString text;
    // Both a cancelled dialog, which gives an empty path, and an unusable file undo the deletion.
    if (path.isEmpty() || !readFile(path, text)) {
        restoreOldCodes();
        return false;
    }
    // From here on restoreOldCodes() has no savepoint to go back to, so the file must be read and
    // accepted before this line.
    m_postnumre.transaction().releaseSavepoint(kSavepoint);
    if (!importLines(readLines(text)))
        return false;
    if (!m_postnumre.isOpen())
        m_postnumre.open();
    return true;
}

bool PostalCodeImport::deleteAll()
{
    fb::Transaction& transaction = m_postnumre.transaction();
    // Failures here need no restoring: the savepoint is not set and the old codes are not yet
    // deleted. In the second block the savepoint exists, so a failure goes back to it.
    try {
        m_postnumre.checkBrowseMode();
        transaction.savepoint(kSavepoint);
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
        return false;
    }
    try {
        fb::Statement(transaction, QStringLiteral("DELETE FROM POSTNR")).execute();
        reopen();
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
        restoreOldCodes();
        return false;
    }
    return true;
}

void PostalCodeImport::restoreOldCodes()
{
    try {
        fb::Transaction& transaction = m_postnumre.transaction();
        // Rolling back to a savepoint leaves it in place, so it is released as well. The dataset
        // is then reopened to read the old rows again.
        transaction.rollbackToSavepoint(kSavepoint);
        transaction.releaseSavepoint(kSavepoint);
        reopen();
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
    }
}

bool PostalCodeImport::readFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::error(kTitle, QStringLiteral("Filen \"%1\" kan ikke læses.\r\n%2")
                                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    const QString name = QDir::toNativeSeparators(path);
    if (file.size() == 0)
        return refuseFile(QStringLiteral("Filen \"%1\" er tom.").arg(name));
    // Checked before readAll(), so that an oversized file is not loaded. The limit is 4 * 1024 *
    // 1024 = 4194304 bytes; a file of just that size passes, and the message says 4 MB.
    if (file.size() > kLargestFile)
        return refuseFile(QStringLiteral("Filen \"%1\" er for stor til at være en liste over "
                                         "postnumre (over %2 MB).")
                              .arg(name)
                              .arg(kLargestFile / (1024 * 1024)));
    const QByteArray bytes = file.readAll();
    // A zero byte marks the file as binary. Text saved as UTF-16 is refused here too, since its
    // plain letters carry zero bytes.
    if (bytes.contains('\0'))
        return refuseFile(
            QStringLiteral("Filen \"%1\" er ikke en tekstfil med postnumre.").arg(name));
    text = decodeUtf8OrWindows1252(bytes);
    return true;
}

// The message's promise relies on the caller: false makes importFromFile() call restoreOldCodes().
bool PostalCodeImport::refuseFile(const QString& reason)
{
    MessageService::error(kTitle, reason + QStringLiteral("\r\nPostnumrene er ikke ændret."));
    return false;
}

bool PostalCodeImport::importLines(const QList<PostalCodeLine>& lines)
{
    for (const PostalCodeLine& line : lines) {
        try {
            m_postnumre.append();
            m_postnumre.setValue(QStringLiteral("POSTNR"), line.code.left(kCodeWidth));
            m_postnumre.setValue(QStringLiteral("BESKRIVELSE"), line.town.left(kTownWidth));
            m_postnumre.post();
        } catch (const fb::DbError& error) {
            DbErrorText::show(error);
            m_postnumre.cancel(); // the refused line is not kept on screen either
            return false;
        }
    }
    return true;
}

void PostalCodeImport::reopen()
{
    m_postnumre.close();
    m_postnumre.open();
}

} // namespace mandrol
