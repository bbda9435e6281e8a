#pragma once

#include "data/Field.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mandrol
{

namespace fb
{
class PackedRowFormat;
class Transaction;
} // namespace fb

struct FieldConflict;

enum class DatasetState { Inactive, Browse, Insert, Edit };

// The cursor every window works through: one table's rows in an order, a current row and the
// states browse, insert and edit. Rows are read once and cached; pictures and memos are read
// per row when first asked for. Saving writes only the columns that changed and reads back
// what the database filled in. Failures throw fb::DbError with a Danish or the server's text.
// A save first checks that the stored row is still the one read (by its change stamp,
// RETTETDEN and RETTETAF, else by its values). When another workstation has since deleted it,
// or changed a column this save writes, nothing is written and RowConflict is thrown.
class Dataset : public QObject
{
    Q_OBJECT

public:
    Dataset(fb::Transaction& transaction, QString table, QObject* parent = nullptr);
    ~Dataset() override;

    // Set up before open() (order may also change while open).
    void setOrder(const QStringList& columns);
    // A condition built from fixed text and our own column names; values as "?" parameters.
    void setFilter(const QString& condition, const QVariantList& params = {});
    void setMaster(Dataset* master, const QStringList& masterFields,
                   const QStringList& detailFields);
    void addLookupField(const LookupDefinition& lookup);
    void addCalculatedField(const QString& name, fb::ColumnType type, CalculatedValue value);
    void setBeforeDelete(std::function<bool()> hook) { m_beforeDelete = std::move(hook); }
    void setBeforePost(std::function<void()> hook) { m_beforePost = std::move(hook); }
    void setOnNewRow(std::function<void()> hook) { m_onNewRow = std::move(hook); }
    // Work that belongs to the row's save or delete (the server's side of a user): it runs
    // after the row is written or deleted, in the same transaction, and is committed with it;
    // a failure of either, the commit included, undoes both.
    void setWithPost(std::function<void()> hook) { m_withPost = std::move(hook); }
    void setWithDelete(std::function<void()> hook) { m_withDelete = std::move(hook); }
    // A text the messages (a required field, a conflict) use instead of the column name; an
    // access key's "&" is left out.
    void setDisplayLabel(const QString& field, const QString& label);
    QString displayLabel(const QString& field) const;
    // The texts a window shows for a field's stored values (a list's entries), which the
    // messages use too; empty for a value without one.
    void setValueTexts(const QString& field, const QHash<QString, QString>& texts);
    QString valueText(const QString& field, const QVariant& value) const;
    // Off for a row whose last writer is meant to win (on by default).
    void setChangeCheck(bool on) { m_changeCheck = on; }

    void open();
    void close();
    bool isOpen() const { return m_state != DatasetState::Inactive; }
    void refresh(); // re-reads the rows, keeping the current row where it still exists

    QString table() const { return m_table; }
    QStringList order() const { return m_order; }
    DatasetState state() const { return m_state; }
    bool isEditing() const
    {
        return m_state == DatasetState::Insert || m_state == DatasetState::Edit;
    }
    bool isModified() const { return !m_modified.isEmpty(); }
    // While editing: the value as it was read, before the edit.
    QVariant savedValue(const QString& name) const;
    // While editing: takes back the change of one field, which the save then does not write.
    void forgetChange(const QString& name);
    fb::Transaction& transaction() const { return m_transaction; }

    const QList<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when absent
    const Field& field(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int currentRow() const { return m_current; }
    bool atFirst() const { return m_current <= 0; }
    bool atLast() const { return m_current >= rowCount() - 1; }

    QVariant value(const QString& field) const;
    QVariant valueAt(int row, const QString& field) const;
    QVariant valueAt(int row, int fieldIndex) const;
    bool isNullAt(int row, int fieldIndex) const; // without decoding the value
    QString text(const QString& field) const { return value(field).toString(); }
    // Sets a value of the current row; in browse state this starts editing.
    void setValue(const QString& field, const QVariant& value);

    // Moving first leaves a pending row: saved when changed, else dropped. A failed save throws
    // and the move does not happen.
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // The first row from `start` for which the predicate holds becomes current; false when none.
    bool locate(const std::function<bool(int row)>& matches, int start = 0);
    int find(const std::function<bool(int row)>& matches, int start = 0) const;

    void append();
    void edit();
    void post();
    void cancel();
    // Saves a changed pending row, drops an unchanged one.
    void checkBrowseMode();
    // Deletes the current row after the before-delete hook agrees; false when refused.
    bool remove();
    // Keeps the stored row: drops the pending changes and re-reads the current row. A row
    // deleted meanwhile leaves the cache and its neighbour becomes current.
    void rereadCurrent();
    // Saves over the stored row: takes its change stamp as the one read, so that the next post
    // writes the changed columns over it.
    void adoptStoredRow();

signals:
    void stateChanged();
    void currentRowChanged();
    void fieldChanged(const QString& field);
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowUpdated(int row);
    void afterPost();
    void afterDelete();

private:
    struct Row {
        QVariantList values; // every column once decoded; empty while the row is packed
        QByteArray packed;   // the row as read
        QSet<int> loadedBlobs;
    };

    void readFields();
    void readLookups();
    void readRows();
    QString selectList() const;
    QString whereClause(QVariantList& params) const;
    QList<int> keyIndexes() const;
    QVariantList keyValues(const Row& row) const;
    QVariantList keyValuesAt(int row) const;
    QVariant cell(int row, int fieldIndex) const;
    // The row with every column decoded, as editing and saving need it.
    Row& decoded(int row) const;
    void forgetDecodedCells() const { m_decodedCells.clear(); }
    void loadBlob(int rowIndex, int fieldIndex) const;
    QVariant storedValue(const Row& row, int fieldIndex) const;
    void setState(DatasetState state);
    void setCurrent(int row);
    void validateRequired() const;
    void insertRow();
    void updateRow();
    void writeTogether(const std::function<void()>& write, const std::function<void()>& with);
    void storeReturned(class fb::Statement& statement, Row& row);
    bool readReturned(fb::Statement& statement, Row& row);
    bool tryUpdate(Row& row);
    QList<FieldConflict> conflictingFields(const Row& stored) const;
    QList<int> versionIndexes() const;
    QVariantList versionOf(const Row& row) const;
    QString rowIdentity(const Row& row) const;
    std::optional<Row> readStored(const Row& row) const;
    [[noreturn]] void throwConflict(const Row& stored);
    void dropCurrent();
    // Re-reads the rows of the master's current row; a post or move that keeps the master's
    // key leaves the details and their pending changes alone.
    void followMaster();
    void reopenForMaster();
    QVariantList masterKey() const;
    QVariant computed(int row, const Field& field) const;

    fb::Transaction& m_transaction;
    QString m_table;
    QStringList m_order;
    QString m_filter;
    QVariantList m_filterParams;
    Dataset* m_master = nullptr;
    QStringList m_masterFields;
    QStringList m_detailFields;
    QVariantList m_readForMaster; // the master key the rows were read for
    QList<LookupDefinition> m_lookups;
    QHash<QString, QHash<QString, QVariant>> m_lookupValues;
    QHash<QString, CalculatedValue> m_calculated;
    QHash<QString, QString> m_displayLabels;
    QHash<QString, QHash<QString, QString>> m_valueTexts;
    std::function<bool()> m_beforeDelete;
    std::function<void()> m_beforePost;
    std::function<void()> m_withPost;
    std::function<void()> m_withDelete;
    std::function<void()> m_onNewRow;

    QList<Field> m_fields;
    int m_storedFieldCount = 0;
    mutable std::vector<Row> m_rows;
    std::shared_ptr<const fb::PackedRowFormat> m_rowFormat;
    // Values of packed rows decoded so far, by column and row.
    mutable QHash<int, std::vector<std::optional<QVariant>>> m_decodedCells;
    int m_current = -1;
    DatasetState m_state = DatasetState::Inactive;
    Row m_saved; // the current row as it was before editing
    QSet<int> m_modified;
    bool m_fieldsRead = false;
    bool m_changeCheck = true;
};

} // namespace mandrol
