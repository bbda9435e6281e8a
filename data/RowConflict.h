#pragma once

#include "data/fb/DbError.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

namespace mandrol
{

class Dataset;

// One field of a row that two workstations hold differently.
struct FieldConflict {
    QString label;
    QVariant theirs;    // as stored by the other workstation
    QVariant mine;      // as this workstation wants to save it
    bool large = false; // a picture or memo: its contents are not compared or shown
    QString column = {};
};

// A save refused because another workstation changed or deleted the row since this one read
// it; nothing was written. The dataset stays in its editing state with the pending changes,
// ready for Dataset::rereadCurrent() (keep theirs) or Dataset::adoptStoredRow() (save over).
class RowConflict : public fb::DbError
{
public:
    // Changed elsewhere.
    RowConflict(Dataset& dataset, QString changedBy, QDateTime changedAt,
                QList<FieldConflict> fields);
    // Deleted elsewhere.
    explicit RowConflict(Dataset& dataset);

    Dataset& dataset() const { return *m_dataset; }
    bool deleted() const { return m_deleted; }
    QString changedBy() const { return m_changedBy; }
    QDateTime changedAt() const { return m_changedAt; }
    const QList<FieldConflict>& fields() const { return m_fields; }

private:
    Dataset* m_dataset;
    bool m_deleted;
    QString m_changedBy;
    QDateTime m_changedAt;
    QList<FieldConflict> m_fields;
};

} // namespace mandrol
