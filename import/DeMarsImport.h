#pragma once

#include "data/JobLock.h"
#include "data/fb/DbError.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace mandrol
{

class CellTable;

namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// Brings the persons of a DeMars list into STAMKORT: a person found by the person number in
// PNUMMER gets name and address updated, anyone else is created with the birth date
// 1 January 1900. Everything goes into the given transaction, which holds the job's lock
// (JobLock) from the start; nothing is committed, so the caller commits when the run ends.
class DeMarsImport
{
public:
    struct Counts {
        int updated = 0;
        int created = 0;
    };
    // A row another workstation holds stopped the run; nothing of the run is kept.
    struct Stopped {
        QString personNumber;
        int rowsDone = 0;
        fb::DbError error;
    };
    // Told the number of rows done and the number of person rows in all.
    using Progress = std::function<void(int done, int total)>;

    explicit DeMarsImport(fb::Transaction& transaction);
    ~DeMarsImport();

    // B1 to F1 hold exactly "Fornavn", "Efternavn", "Gade og husnummer", "Postnummer", "By".
    static bool hasCorrectHeadings(const CellTable& cells);
    // The person rows from row 2 down to the first empty column-A cell.
    static int personRowCount(const CellTable& cells);

    // Throws JobLock::Busy when another workstation is importing (JobLock::Cancelled when
    // `waiting` stopped the wait for it), and Stopped at a row another workstation holds. Any
    // other refusal throws fb::DbError; the rows before it stay saved.
    Counts run(const CellTable& cells, const Progress& progress,
               const JobLock::Waiting& waiting = {});

private:
    void prepareStatements();
    void readPersonNumbers();
    void importRows(const CellTable& cells, int total, const Progress& progress, Counts& counts);
    void importRow(const CellTable& cells, int row, Counts& counts);

    fb::Transaction& m_transaction;
    // PERSONID by person number without trailing blanks; the lowest PERSONID wins.
    QHash<QString, int> m_persons;
    std::unique_ptr<fb::Statement> m_update;
    std::unique_ptr<fb::Statement> m_insert;
};

} // namespace mandrol
