/*
 * Writes the person rows of a sheet into STAMKORT, updating known persons and creating the others.
 * run() takes the job lock, loads the existing person numbers into a lookup table, prepares one
 * update and one insert, and then handles the rows one by one under a savepoint. The lookup table
 * decides between update and insert and grows with each person created. The savepoint allows the
 * whole run to be undone without ending the caller's transaction.
 */
#include "import/DeMarsImport.h"

#include "data/HeapReuse.h"
#include "data/JobLock.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "import/CellTable.h"

#include <QDateTime>

namespace mandrol
{

namespace
{

// The widths of the STAMKORT columns written.
constexpr int kPersonNumberWidth = 8;
constexpr int kNameWidth = 30;
constexpr int kAddressWidth = 30;
constexpr int kPostalCodeWidth = 4;
const QString kSavepoint = QStringLiteral("DEMARS_IMPORT");

// Numbered from 1 as in CellTable, so PersonNumber is column A and Town column F. The town is
// checked among the headings but not written.
enum Column { PersonNumber = 1, FirstNames, Surname, Address, PostalCode, Town };

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A text cut to its column's width; an empty text empties the column.
QVariant columnValue(const QString& text, int width)
{
    return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

} // namespace

DeMarsImport::DeMarsImport(fb::Transaction& transaction) : m_transaction(transaction) {}

// Defined here because the header only declares fb::Statement, and unique_ptr needs the full type
// to delete it.
DeMarsImport::~DeMarsImport() = default;

// The comparison is exact, including case and blanks. The heading of column A is not checked.
bool DeMarsImport::hasCorrectHeadings(const CellTable& cells)
{
    return cells.text(1, FirstNames) == u"Fornavn" && cells.text(1, Surname) == u"Efternavn" &&
           cells.text(1, Address) == u"Gade og husnummer" &&
           cells.text(1, PostalCode) == u"Postnummer" && cells.text(1, Town) == u"By";
}

int DeMarsImport::personRowCount(const CellTable& cells)
{
    int count = 0;
    // Row 1 holds the headings, hence the offset of 2. With A2 to A4 filled and A5 empty the count
    // is 3, and rows below the gap are left out.
    while (!cells.text(count + 2, PersonNumber).isEmpty())
        ++count;
    return count;
}

DeMarsImport::Counts DeMarsImport::run(const CellTable& cells, const Progress& progress,
                                       const JobLock::Waiting& waiting)
{
    const HeapReuse::DuringJob job;
    const int total = personRowCount(cells);
    // Called without a test for an empty function, so the caller must supply a progress function.
    progress(0, total);
    // Before the persons are read: a run that waited for another one finds the persons it made.
    JobLock::take(m_transaction, JobLock::DeMarsImport, waiting);
    readPersonNumbers();
    prepareStatements();
    Counts counts;
    m_transaction.savepoint(kSavepoint);
    importRows(cells, total, progress, counts);
    m_transaction.releaseSavepoint(kSavepoint);
    return counts;
}

void DeMarsImport::prepareStatements()
{
    // Prepared once and executed for each row. The order of the question marks is the order in
    // which importRow() builds its values, with the key last in the update.
    m_update = std::make_unique<fb::Statement>(
        m_transaction, QStringLiteral("UPDATE STAMKORT SET FORNAVNE = ?, EFTERNAVN = ?, "
                                      "ADRESSE = ?, POSTNR = ? WHERE PERSONID = ?"));
    m_insert = std::make_unique<fb::Statement>(
        m_transaction, QStringLiteral("INSERT INTO STAMKORT (FORNAVNE, EFTERNAVN, ADRESSE, POSTNR, "
                                      "PNUMMER, FOEDSELSDATO) VALUES (?, ?, ?, ?, ?, ?) "
                                      "RETURNING PERSONID"));
}

void DeMarsImport::importRows(const CellTable& cells, int total, const Progress& progress,
                              Counts& counts)
{
    for (int done = 0; done < total; ++done) {
        try {
            importRow(cells, done + 2, counts);
        } catch (const fb::DbError& error) {
            if (!error.rowLocked()) {
                // Releasing without rolling back keeps the rows already written in the
                // transaction, and the caller decides whether to commit them.
                m_transaction.releaseSavepoint(kSavepoint);
                throw;
            }
            // Half an import held up by another workstation is worth less than none.
            m_transaction.rollbackToSavepoint(kSavepoint);
            m_transaction.releaseSavepoint(kSavepoint);
            // At sheet row 5 the index is 3, which is also the number of rows handled before the
            // stop.
            throw Stopped{cells.text(done + 2, PersonNumber), done, error};
        }
        progress(done + 1, total);
    }
}

void DeMarsImport::readPersonNumbers()
{
    fb::Statement select(m_transaction,
                         QStringLiteral("SELECT PERSONID, PNUMMER FROM STAMKORT "
                                        "WHERE PNUMMER IS NOT NULL ORDER BY PERSONID"));
    select.execute();
    while (select.next()) {
        const QString number = withoutTrailingBlanks(select.value(1).toString());
        // The rows come in order of PERSONID and the first one is kept: if 4 and 9 share a number,
        // 4 is the one updated.
        if (!m_persons.contains(number))
            m_persons.insert(number, select.value(0).toInt());
    }
}

void DeMarsImport::importRow(const CellTable& cells, int row, Counts& counts)
{
    // Cut to the column's width first, so that a later import finds the person again.
    const QString personNumber =
        withoutTrailingBlanks(cells.text(row, PersonNumber).left(kPersonNumberWidth));
    // These four values open both statements in the same order; the update adds the key, the
    // insert adds the person number and birth date.
    const QVariantList values{columnValue(cells.text(row, FirstNames), kNameWidth),
                              columnValue(cells.text(row, Surname), kNameWidth),
                              columnValue(cells.text(row, Address), kAddressWidth),
                              columnValue(cells.text(row, PostalCode), kPostalCodeWidth)};
    const auto found = m_persons.constFind(personNumber);
    if (found != m_persons.constEnd()) {
        m_update->execute(values + QVariantList{found.value()});
        ++counts.updated;
        return;
    }
    const QVariant key = m_insert->executeScalar(
        values + QVariantList{columnValue(cells.text(row, PersonNumber), kPersonNumberWidth),
                              QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    // Entered at once, so a second row with the same number in this sheet updates the new person
    // instead of creating another. Such a pair counts as one created and one updated.
    m_persons.insert(personNumber, key.toInt());
    ++counts.created;
}

} // namespace mandrol
