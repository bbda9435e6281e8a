/*
 * Keeps the rows of one table in memory as an editable cursor: open reads fields, lookups and
 * rows, the move methods set m_current, and post writes the edited row back. Rows stay packed as
 * fetched; lists decode single cells, while editing decodes the whole row. A pending edit is
 * settled by checkBrowseMode before the cursor moves. edit keeps a copy in m_saved, which finds
 * the row again and shows whether it was changed elsewhere. A detail dataset listens to its
 * master's signals and rereads its rows for the master's key.
 */
#include "data/Dataset.h"

#include "data/OwnSaves.h"
#include "data/RowConflict.h"
#include "data/TableChangeCheck.h"
#include "data/TableMetadata.h"
#include "data/fb/DbError.h"
#include "data/fb/PackedRowFormat.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

namespace mandrol
{

namespace
{

// Names the stored columns that a write returns. readReturned walks the fields with the same test,
// so the two must skip the same ones.
QString returningList(const QList<Field>& fields, int storedCount)
{
    QStringList columns;
    for (int i = 0; i < storedCount; ++i)
        if (!fields[i].isBlob())
            columns.append(fields[i].name);
    return columns.join(QStringLiteral(", "));
}

// Two nulls are equal whatever their types, and a null differs from any real value, an empty text
// included.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// Empty text from an edit means "no value", as a cleared field in the database.
QVariant normalised(const Field& field, const QVariant& value)
{
    // A typed null becomes a plain QVariant, so the type comparison in setValue sees two cleared
    // values as equal.
    if (value.isNull())
        return QVariant();
    // Memo fields are excepted: an empty memo is kept as an empty text.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty() &&
        field.type != fb::ColumnType::Memo)
        return QVariant();
    return value;
}

QVariantList picked(const QVariantList& values, const QList<int>& indexes)
{
    QVariantList chosen;
    for (int index : indexes)
        chosen.append(values[index]);
    return chosen;
}

// The conditions that find a row by its key; the row's key values are added to `params`.
QString keyConditions(const QList<Field>& fields, const QVariantList& values, QVariantList& params)
{
    // Conditions and parameters are added in step, giving for a key of two columns "ID = ? AND
    // LINIE = ?" and two values. Parameters already in the list stay in front, so the caller must
    // have placed their marks earlier in the SQL. A table without key columns gives an empty text.
    QStringList conditions;
    for (int i = 0; i < values.size(); ++i) {
        if (!fields[i].inKey)
            continue;
        conditions.append(fields[i].name + QStringLiteral(" = ?"));
        params.append(values[i]);
    }
    return conditions.join(QStringLiteral(" AND "));
}

} // namespace

Dataset::Dataset(fb::Transaction& transaction, QString table, QObject* parent)
    : QObject(parent), m_transaction(transaction), m_table(std::move(table))
{
}

Dataset::~Dataset() = default;

// Before open the order is just noted. On an open dataset a pending edit is settled under the old
// order first, since refresh would cancel it.
void Dataset::setOrder(const QStringList& columns)
{
    if (columns == m_order)
        return;
    if (!isOpen()) {
        m_order = columns;
        return;
    }
    checkBrowseMode();
    m_order = columns;
    refresh();
}

// Stores the condition without rereading; it takes effect when readRows next runs. The parameters
// must match the question marks in the condition, in order.
void Dataset::setFilter(const QString& condition, const QVariantList& params)
{
    m_filter = condition;
    m_filterParams = params;
}

// The two field lists are paired by position and must be equally long. A move or a save in the
// master goes through followMaster, which may find nothing to do, while a reset of its rows
// rereads the details in any case.
void Dataset::setMaster(Dataset* master, const QStringList& masterFields,
                        const QStringList& detailFields)
{
    m_master = master;
    m_masterFields = masterFields;
    m_detailFields = detailFields;
    connect(master, &Dataset::currentRowChanged, this, &Dataset::followMaster);
    connect(master, &Dataset::afterPost, this, &Dataset::followMaster);
    connect(master, &Dataset::rowsReset, this, &Dataset::reopenForMaster);
}

// Must be called before the first open: readFields turns the definitions into fields once and is
// not run again.
void Dataset::addLookupField(const LookupDefinition& lookup)
{
    m_lookups.append(lookup);
}

void Dataset::addCalculatedField(const QString& name, fb::ColumnType type, CalculatedValue value)
{
    Field field;
    field.name = name;
    field.kind = Field::Kind::Calculated;
    field.type = type;
    field.readOnly = true;
    m_calculated.insert(name, std::move(value));
    // Before the first open, readFields makes the field from m_calculated. Afterwards it is added
    // here, at the end, so the indexes of the stored fields do not shift.
    if (m_fieldsRead)
        m_fields.append(field);
}

void Dataset::setDisplayLabel(const QString& field, const QString& label)
{
    // A window's caption may mark its access key.
    m_displayLabels.insert(field, QString(label).remove(QLatin1Char('&')));
}

QString Dataset::displayLabel(const QString& field) const
{
    return m_displayLabels.value(field, field);
}

void Dataset::setValueTexts(const QString& field, const QHash<QString, QString>& texts)
{
    m_valueTexts.insert(field, texts);
}

QString Dataset::valueText(const QString& field, const QVariant& value) const
{
    // Trimmed so that a code padded with blanks, such as "A  ", finds the text for "A". A code
    // without a text gives an empty string.
    return m_valueTexts.value(field).value(value.toString().trimmed());
}

void Dataset::open()
{
    if (isOpen())
        return;
    if (!m_fieldsRead)
        readFields();
    // Fields come before rows, because the SELECT and the cell indexes are built from m_fields.
    readLookups();
    readRows();
    m_current = m_rows.empty() ? -1 : 0;
    // The state is set before the signals, so that listeners asking the dataset for values find it
    // open.
    setState(DatasetState::Browse);
    emit rowsReset();
    emit currentRowChanged();
}

// Unsaved edits are dropped without being posted. The field definitions are kept for the next
// open.
void Dataset::close()
{
    if (!isOpen())
        return;
    m_rows.clear();
    forgetDecodedCells();
    m_current = -1;
    m_modified.clear();
    setState(DatasetState::Inactive);
    emit rowsReset();
}

// Rereads lookups and rows and finds the current row again by its key: if key 7 was at row 3 and
// now comes at row 5, row 5 becomes current. If the key is gone, or the current row was a new one,
// the first row is taken. A pending edit is cancelled, not saved.
void Dataset::refresh()
{
    if (!isOpen())
        return;
    const QVariantList key =
        m_current >= 0 && m_state != DatasetState::Insert ? keyValuesAt(m_current) : QVariantList();
    if (isEditing())
        cancel();
    readLookups();
    readRows();
    int row = -1;
    if (!key.isEmpty()) {
        for (int i = 0; i < rowCount() && row < 0; ++i)
            if (keyValuesAt(i) == key)
                row = i;
    }
    m_current = row >= 0 ? row : (m_rows.empty() ? -1 : 0);
    emit rowsReset();
    emit currentRowChanged();
}

// Builds m_fields with the stored columns first, in table order, followed by lookup and calculated
// fields. Much of the class relies on this: an index below m_storedFieldCount is both a field
// index and a position in a row's values.
void Dataset::readFields()
{
    const TableMetadata metadata = TableMetadata::read(m_transaction, m_table);
    // Not executed: preparing the statement is enough to learn its columns.
    fb::Statement describe(m_transaction, QStringLiteral("SELECT * FROM ") + m_table);
    m_fields.clear();
    for (int i = 0; i < describe.columnCount(); ++i) {
        const fb::ColumnInfo& column = describe.column(i);
        Field field;
        field.name = column.name;
        field.type = column.type;
        field.size = column.length;
        field.inKey = metadata.primaryKey.contains(column.name);
        field.generated = field.inKey && metadata.keyGenerated;
        field.readOnly = TableMetadata::isAuditColumn(column.name);
        // Generated keys and audit columns are not demanded of the user, even where the column is
        // NOT NULL, because insertRow leaves them out of the INSERT when empty or read-only.
        field.required = !column.nullable && !field.generated && !field.readOnly;
        m_fields.append(field);
    }
    m_storedFieldCount = int(m_fields.size());
    for (const LookupDefinition& lookup : std::as_const(m_lookups)) {
        Field field;
        field.name = lookup.name;
        field.kind = Field::Kind::Lookup;
        field.type = fb::ColumnType::Text;
        field.readOnly = true;
        m_fields.append(field);
    }
    for (auto it = m_calculated.cbegin(); it != m_calculated.cend(); ++it) {
        Field field;
        field.name = it.key();
        field.kind = Field::Kind::Calculated;
        field.readOnly = true;
        m_fields.append(field);
    }
    m_fieldsRead = true;
}

// Reads each lookup table whole, so that showing a lookup value costs no query per row. Keys are
// held as text, and where a key occurs twice the last row read wins.
void Dataset::readLookups()
{
    m_lookupValues.clear();
    for (const LookupDefinition& lookup : std::as_const(m_lookups)) {
        fb::Statement statement(m_transaction,
                                QStringLiteral("SELECT %1, %2 FROM %3")
                                    .arg(lookup.keyColumn, lookup.resultColumn, lookup.table));
        statement.execute();
        QHash<QString, QVariant>& values = m_lookupValues[lookup.name];
        while (statement.next())
            values.insert(statement.value(0).toString(), statement.value(1));
    }
}

QString Dataset::selectList() const
{
    QStringList columns;
    // Blobs are selected as NULL to keep positions equal to field indexes: ID, BILLEDE, NAVN
    // becomes "ID, NULL, NAVN". loadBlob fetches the content when it is asked for.
    for (int i = 0; i < m_storedFieldCount; ++i)
        columns.append(m_fields[i].isBlob() ? QStringLiteral("NULL") : m_fields[i].name);
    return columns.join(QStringLiteral(", "));
}

QString Dataset::whereClause(QVariantList& params) const
{
    QStringList conditions;
    if (!m_filter.isEmpty()) {
        // The parentheses keep an OR inside the filter from mixing with the master conditions: (A
        // = 1 OR B = 2) AND C = ?.
        conditions.append(QLatin1Char('(') + m_filter + QLatin1Char(')'));
        params.append(m_filterParams);
    }
    if (m_master) {
        for (int i = 0; i < m_detailFields.size(); ++i) {
            conditions.append(m_detailFields[i] + QStringLiteral(" = ?"));
            params.append(m_master->value(m_masterFields[i]));
        }
    }
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void Dataset::readRows()
{
    m_rows.clear();
    forgetDecodedCells();
    m_modified.clear();
    // Noted before the early return, so that followMaster knows which master key these rows belong
    // to; it is empty when the master has no stored row.
    m_readForMaster = masterKey();
    if (m_master && (m_master->currentRow() < 0 || m_master->state() == DatasetState::Insert))
        return; // a master without a stored row has no details
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + m_table +
                  whereClause(params);
    QStringList order = m_order;
    if (order.isEmpty()) // the order of the table's key
        for (int index : keyIndexes())
            order.append(m_fields[index].name);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    fb::Statement statement(m_transaction, sql);
    statement.execute(params);
    // The format belongs to this result and is needed to unpack its rows later, after the
    // statement is gone.
    m_rowFormat = statement.packedFormat();
    while (statement.next())
        m_rows.push_back(Row{{}, statement.packedRow(), {}});
}

QList<int> Dataset::keyIndexes() const
{
    QList<int> indexes;
    for (int i = 0; i < m_storedFieldCount; ++i)
        if (m_fields[i].inKey)
            indexes.append(i);
    return indexes;
}

QVariantList Dataset::keyValues(const Row& row) const
{
    return picked(row.values, keyIndexes());
}

// Reads the key through cell, so searching many rows by key decodes just their key columns.
QVariantList Dataset::keyValuesAt(int row) const
{
    QVariantList key;
    for (int index : keyIndexes())
        key.append(cell(row, index));
    return key;
}

// Returns one value without unpacking the rest of the row. An empty packed buffer marks a row
// already decoded, whose own values hold any edits; it is tested first so that a cached cell
// cannot hide them. Otherwise the value is unpacked once and kept in the column's cache. The
// indexes must be in range.
QVariant Dataset::cell(int row, int fieldIndex) const
{
    const Row& stored = m_rows[size_t(row)];
    if (stored.packed.isNull())
        return stored.values[fieldIndex];
    std::vector<std::optional<QVariant>>& column = m_decodedCells[fieldIndex];
    column.resize(m_rows.size());
    std::optional<QVariant>& value = column[size_t(row)];
    if (!value)
        value = m_rowFormat->value(stored.packed, fieldIndex);
    return *value;
}

// Turns a packed row into plain values for good, since editing and saving work on values. The
// reference holds only until rows are added or erased.
Dataset::Row& Dataset::decoded(int row) const
{
    Row& stored = m_rows[size_t(row)];
    if (stored.packed.isNull())
        return stored;
    // Straight from the packed row: the per-column caches are for columns read down the list.
    QVariantList values;
    values.reserve(m_storedFieldCount);
    for (int i = 0; i < m_storedFieldCount; ++i)
        values.append(m_rowFormat->value(stored.packed, i));
    stored.values = std::move(values);
    stored.packed = QByteArray();
    return stored;
}

// Fetches a picture or memo the first time it is asked for. A row whose key is missing has nothing
// to look up; the field is marked as loaded all the same, so the question is not asked again.
void Dataset::loadBlob(int rowIndex, int fieldIndex) const
{
    Row& row = decoded(rowIndex);
    if (row.loadedBlobs.contains(fieldIndex))
        return;
    const QVariantList key = keyValues(row);
    if (!key.isEmpty() && !key.contains(QVariant()))
        row.values[fieldIndex] = storedValue(row, fieldIndex);
    row.loadedBlobs.insert(fieldIndex);
}

// One column of the row as stored, found by the row's key.
QVariant Dataset::storedValue(const Row& row, int fieldIndex) const
{
    QVariantList params;
    const QString where = keyConditions(m_fields, row.values, params);
    fb::Statement statement(m_transaction, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                               .arg(m_fields[fieldIndex].name, m_table, where));
    return statement.executeScalar(params);
}

// Ignores case, so "Navn" finds NAVN. Gives -1 for an unknown name, which valueAt answers with a
// null value and field() with an exception.
int Dataset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Field& Dataset::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw fb::DbError(
            QStringLiteral("Feltet %1 findes ikke i tabellen %2.").arg(name, m_table));
    return m_fields[index];
}

QVariant Dataset::value(const QString& field) const
{
    return m_current < 0 ? QVariant() : valueAt(m_current, fieldIndex(field));
}

QVariant Dataset::valueAt(int row, const QString& field) const
{
    return valueAt(row, fieldIndex(field));
}

QVariant Dataset::valueAt(int row, int index) const
{
    if (row < 0 || row >= rowCount() || index < 0 || index >= m_fields.size())
        return QVariant();
    const Field& field = m_fields[index];
    if (!field.isStored())
        return computed(row, field);
    // A new row has no stored blob to fetch; its values are those set so far.
    if (field.isBlob() && !(m_state == DatasetState::Insert && row == m_current))
        loadBlob(row, index);
    return cell(row, index);
}

// Answers from the packed row where possible, without decoding the value. Blobs cannot take this
// way, because they were selected as NULL and would all look empty.
bool Dataset::isNullAt(int row, int index) const
{
    if (row < 0 || row >= rowCount() || index < 0 || index >= m_storedFieldCount)
        return valueAt(row, index).isNull();
    const Row& stored = m_rows[size_t(row)];
    if (!stored.packed.isNull() && !m_fields[index].isBlob())
        return m_rowFormat->isNull(stored.packed, index);
    return valueAt(row, index).isNull();
}

// Worked out anew on each call, so it follows edits at once. A lookup reads its source field
// through valueAt, turns the key into text and searches the values read by readLookups: key 3 is
// searched as "3". A null key or an unknown one gives a null value.
QVariant Dataset::computed(int row, const Field& field) const
{
    if (field.kind == Field::Kind::Calculated)
        return m_calculated.value(field.name)(*this, row);
    for (const LookupDefinition& lookup : m_lookups) {
        if (lookup.name != field.name)
            continue;
        const QVariant key = valueAt(row, lookup.sourceField);
        return key.isNull() ? QVariant() : m_lookupValues.value(lookup.name).value(key.toString());
    }
    return QVariant();
}

// Starts an edit by itself when the dataset is browsing. After that the current row is decoded,
// from edit or from append, and row.values can be written directly.
void Dataset::setValue(const QString& name, const QVariant& value)
{
    const int index = fieldIndex(name);
    if (index < 0 || !m_fields[index].isStored())
        throw fb::DbError(QStringLiteral("Feltet %1 kan ikke ændres.").arg(name));
    if (m_current < 0 && m_state == DatasetState::Browse)
        throw fb::DbError(QStringLiteral("Handlingen kan ikke udføres på en tom tabel."));
    if (m_state == DatasetState::Browse)
        edit();
    Row& row = m_rows[size_t(m_current)];
    const QVariant stored = normalised(m_fields[index], value);
    // A blob set here counts as loaded, else loadBlob could replace it with the stored one.
    if (m_fields[index].isBlob())
        row.loadedBlobs.insert(index);
    // The types are compared too, because QVariant finds the integer 1 and the double 1.0 equal;
    // the new one is then kept. An unchanged value returns here, so the row is not marked as
    // modified.
    if (sameValue(row.values[index], stored) && row.values[index].typeId() == stored.typeId())
        return;
    row.values[index] = stored;
    m_modified.insert(index);
    emit fieldChanged(m_fields[index].name);
    emit rowUpdated(m_current);
}

void Dataset::setState(DatasetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

// Silent when the index is unchanged. Where another row takes over the same index, as after a
// deletion, m_current is set directly and the signal sent by hand.
void Dataset::setCurrent(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged();
}

void Dataset::first()
{
    moveTo(0);
}

void Dataset::last()
{
    checkBrowseMode();
    moveTo(rowCount() - 1);
}

void Dataset::next()
{
    checkBrowseMode();
    moveTo(std::min(m_current + 1, rowCount() - 1));
}

void Dataset::prior()
{
    // The edit is settled before the target is worked out, since cancelling a new row moves the
    // cursor: from index 4 of 5 rows it falls back to 3 of 4, and the previous row is then 2.
    checkBrowseMode();
    moveTo(std::max(m_current - 1, 0));
}

void Dataset::moveTo(int row)
{
    checkBrowseMode();
    // With no rows the upper bound would be -1, below the lower bound, which std::clamp does not
    // allow.
    if (rowCount() == 0)
        return;
    setCurrent(std::clamp(row, 0, rowCount() - 1));
}

// Looks without moving, so a pending edit is left alone. A negative start means the first row, and
// -1 means no match.
int Dataset::find(const std::function<bool(int row)>& matches, int start) const
{
    for (int row = std::max(start, 0); row < rowCount(); ++row)
        if (matches(row))
            return row;
    return -1;
}

bool Dataset::locate(const std::function<bool(int row)>& matches, int start)
{
    // Comes before the search, as settling an edit can remove a row and shift the indexes.
    checkBrowseMode();
    const int row = find(matches, start);
    if (row < 0)
        return false;
    setCurrent(row);
    return true;
}

// Adds an empty row in memory at the end; nothing reaches the database until post. A detail row
// takes its link values from the master, which must therefore be stored already.
void Dataset::append()
{
    if (!isOpen())
        throw fb::DbError(QStringLiteral("Tabellen %1 er ikke åben.").arg(m_table));
    checkBrowseMode();
    if (m_master && (m_master->currentRow() < 0 || m_master->state() == DatasetState::Insert))
        throw fb::DbError(QStringLiteral("Gem først den post, som de nye oplysninger hører til."));
    Row row;
    for (int i = 0; i < m_storedFieldCount; ++i)
        row.values.append(QVariant());
    m_rows.push_back(row);
    forgetDecodedCells();
    m_saved = Row();
    m_current = rowCount() - 1;
    emit rowInserted(m_current);
    // The state must be Insert before m_onNewRow runs, so that setValue writes defaults straight
    // into the new row instead of starting an edit.
    setState(DatasetState::Insert);
    if (m_master) {
        for (int i = 0; i < m_detailFields.size(); ++i)
            m_rows.back().values[fieldIndex(m_detailFields[i])] =
                m_master->value(m_masterFields[i]);
    }
    if (m_onNewRow)
        m_onNewRow();
    m_modified.clear(); // defaults alone do not make the row worth saving
    emit currentRowChanged();
}

void Dataset::edit()
{
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    if (m_current < 0)
        throw fb::DbError(QStringLiteral("Handlingen kan ikke udføres på en tom tabel."));
    // Pictures and memos are part of the saved copy so that Cancel can restore them.
    for (int i = 0; i < m_storedFieldCount; ++i)
        if (m_fields[i].isBlob())
            loadBlob(m_current, i);
    // A full copy: cancel puts it back, and saving uses its key and version to find the row as it
    // was read.
    m_saved = decoded(m_current);
    m_modified.clear();
    setState(DatasetState::Edit);
}

// Takes back the pending change. A new row is erased and the cursor goes to the row now last:
// erasing index 4 of 5 gives 3, erasing a lone row gives -1. An edited row gets its saved copy
// back. While browsing nothing happens.
void Dataset::cancel()
{
    if (m_state == DatasetState::Insert) {
        const int row = m_current;
        m_rows.erase(m_rows.begin() + row);
        forgetDecodedCells();
        m_modified.clear();
        m_current = std::min(row, rowCount() - 1);
        emit rowRemoved(row);
        setState(DatasetState::Browse);
        emit currentRowChanged();
    } else if (m_state == DatasetState::Edit) {
        m_rows[size_t(m_current)] = m_saved;
        m_modified.clear();
        emit rowUpdated(m_current);
        setState(DatasetState::Browse);
        emit currentRowChanged();
    }
}

// Saves a modified row and drops an untouched one. post can throw, and then the caller's move does
// not take place and the row stays in editing.
void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (isModified())
        post();
    else
        cancel();
}

void Dataset::validateRequired() const
{
    const Row& row = m_rows[size_t(m_current)];
    for (int i = 0; i < m_storedFieldCount; ++i) {
        const Field& field = m_fields[i];
        if (field.required && row.values[i].isNull())
            throw fb::DbError(
                QStringLiteral("Feltet '%1' skal udfyldes.").arg(displayLabel(field.name)));
    }
}

// Saves the pending row. Anything thrown on the way leaves state and changes as they were, so the
// user can correct the row and save again. Unlike checkBrowseMode, it also writes a new row that
// has nothing but defaults.
void Dataset::post()
{
    if (!isEditing())
        return;
    // Runs before validation, so the hook can still fill in required fields.
    if (m_beforePost)
        m_beforePost();
    validateRequired();
    writeTogether(
        [this] {
            if (m_state == DatasetState::Insert)
                insertRow();
            else if (isModified())
                updateRow();
        },
        m_withPost);
    m_modified.clear();
    // Browse is set before the signals: a detail dataset asks for the master's key in response,
    // and gets none while the master is in Insert.
    setState(DatasetState::Browse);
    emit rowUpdated(m_current);
    emit afterPost();
    emit currentRowChanged();
}

// Runs a write and its companion step so that both stand or neither does. Without a companion the
// write runs plainly, with neither savepoint nor commit here.
void Dataset::writeTogether(const std::function<void()>& write, const std::function<void()>& with)
{
    if (!with) {
        write();
        return;
    }
    // The server does some of the work (its users) only as it commits, and may refuse it then:
    // the commit belongs to the pair. A whole commit, not a retaining one: after that, Firebird 3
    // drops the next user change made in the same transaction without a word.
    static const QString savepoint = QStringLiteral("MANDROL_SAMLET");
    m_transaction.savepoint(savepoint);
    try {
        write();
        with();
        m_transaction.commit();
    } catch (...) {
        try {
            m_transaction.rollbackToSavepoint(savepoint);
        } catch (const fb::DbError&) {
            // The refused commit took the savepoint with it; every save commits at once, so
            // the transaction holds this pair's work only.
            m_transaction.rollback();
        }
        // The inner handler is finished at this point, so this passes on the error that stopped
        // the save, not the one from the rollback.
        throw;
    }
}

// The value before the edit began. Outside Edit, and for lookup and calculated fields, it is null,
// because m_saved holds stored columns only.
QVariant Dataset::savedValue(const QString& name) const
{
    const int index = fieldIndex(name);
    if (m_state != DatasetState::Edit || index < 0 || index >= int(m_saved.values.size()))
        return {};
    return m_saved.values[index];
}

// Puts one field back and leaves the rest of the edit standing, so the next save no longer writes
// that column. No signal is sent.
void Dataset::forgetChange(const QString& name)
{
    const int index = fieldIndex(name);
    if (m_state != DatasetState::Edit || index < 0 || !m_modified.contains(index))
        return;
    m_rows[size_t(m_current)].values[index] = m_saved.values[index];
    m_modified.remove(index);
}

// A RETURNING clause yields one row even when no row was written: nulls, to be told apart.
bool Dataset::readReturned(fb::Statement& statement, Row& row)
{
    if (statement.affectedRows() == 0 || !statement.next())
        return false;
    // Counts the returned columns, which have no blobs: for ID, BILLEDE, NAVN, column 0 goes to
    // field 0 and column 1 to field 2.
    int column = 0;
    for (int i = 0; i < m_storedFieldCount; ++i)
        if (!m_fields[i].isBlob())
            row.values[i] = statement.value(column++);
    statement.close();
    return true;
}

void Dataset::storeReturned(fb::Statement& statement, Row& row)
{
    if (!readReturned(statement, row))
        throw fb::DbError(QStringLiteral("Posten findes ikke længere i databasen. Den kan være "
                                         "slettet fra en anden arbejdsplads."));
}

// Writes the new row and takes back what the server made of it, such as generated keys, column
// defaults and values set by triggers.
void Dataset::insertRow()
{
    Row& row = m_rows[size_t(m_current)];
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (int i = 0; i < m_storedFieldCount; ++i) {
        const Field& field = m_fields[i];
        // Nulls are left out so that the column's default applies; an explicit NULL would override
        // it.
        if (field.readOnly || row.values[i].isNull())
            continue;
        columns.append(field.name);
        marks.append(QStringLiteral("?"));
        params.append(row.values[i]);
    }
    // With no values at all, an empty column list would not be valid SQL.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_table, columns.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")));
    fb::Statement statement(m_transaction, sql + QStringLiteral(" RETURNING ") +
                                               returningList(m_fields, m_storedFieldCount));
    statement.execute(params);
    storeReturned(statement, row);
    // The blobs in memory are those just written, so they need no fetching.
    for (int i = 0; i < m_storedFieldCount; ++i)
        if (m_fields[i].isBlob())
            row.loadedBlobs.insert(i);
    // Lets a later save from another window here recognise this version as the workstation's own.
    OwnSaves::remember(m_transaction, rowIdentity(row), versionOf(row));
}

// Writes the changed columns, and settles it when the row has changed since it was read. Say NAVN
// is edited while another workstation changes TELEFON: the first UPDATE finds no row with the old
// version, NAVN turns out untouched, m_saved takes the new version and the second UPDATE succeeds.
// Had NAVN been changed there too, RowConflict is thrown.
void Dataset::updateRow()
{
    Row& row = m_rows[size_t(m_current)];
    // An UPDATE needs at least one assignment, and read-only columns are left out of it.
    const bool writes = std::any_of(m_modified.cbegin(), m_modified.cend(),
                                    [this](int index) { return !m_fields[index].readOnly; });
    if (!writes)
        return;
    // A change made elsewhere is written over only when it touches none of the columns this
    // save writes, or when this workstation made it itself through another window.
    constexpr int Attempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (tryUpdate(row))
            return;
        const std::optional<Row> stored = readStored(m_saved);
        // The row is gone, so there are no stored values to show in the conflict.
        if (!stored)
            throw RowConflict(*this);
        const bool own = OwnSaves::isOwn(m_transaction, rowIdentity(m_saved), versionOf(*stored));
        // The third failed attempt gives up even when nothing conflicts, so a row that keeps
        // changing cannot hold the loop for ever.
        if ((!own && !conflictingFields(*stored).isEmpty()) || attempt == Attempts)
            throwConflict(*stored);
        // Only the version is moved forward. The next attempt then looks for the row as it is now,
        // while the user's edited values stay in row.
        for (int index : versionIndexes())
            m_saved.values[index] = stored->values[index];
    }
}

// One attempt at the UPDATE; false means that no row matched. On success the row is refreshed from
// the returned columns.
bool Dataset::tryUpdate(Row& row)
{
    QStringList assignments;
    QVariantList params;
    for (int index : std::as_const(m_modified)) {
        if (m_fields[index].readOnly)
            continue;
        assignments.append(m_fields[index].name + QStringLiteral(" = ?"));
        params.append(row.values[index]);
    }
    // The key comes from m_saved, so the row is found even if a key column was edited. Its values
    // follow the assignments in params, as their marks do in the SQL.
    QStringList conditions{keyConditions(m_fields, m_saved.values, params)};
    if (m_changeCheck) {
        for (int index : versionIndexes()) {
            // Unlike "=", this also matches null with null; otherwise a row with an empty version
            // column could not be saved.
            conditions.append(m_fields[index].name + QStringLiteral(" IS NOT DISTINCT FROM ?"));
            params.append(m_saved.values[index]);
        }
    }
    fb::Statement statement(m_transaction, QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                                               .arg(m_table, assignments.join(QStringLiteral(", ")),
                                                    conditions.join(QStringLiteral(" AND ")),
                                                    returningList(m_fields, m_storedFieldCount)));
    statement.execute(params);
    if (!readReturned(statement, row))
        return false;
    OwnSaves::remember(m_transaction, rowIdentity(row), versionOf(row));
    return true;
}

// The change stamp where the table has one, else every plain column.
QList<int> Dataset::versionIndexes() const
{
    const int changedAt = fieldIndex(QStringLiteral("RETTETDEN"));
    const int changedBy = fieldIndex(QStringLiteral("RETTETAF"));
    // Both columns must be stored ones: a lookup or calculated field of that name has no place in
    // a row's values.
    if (changedAt >= 0 && changedAt < m_storedFieldCount && changedBy >= 0 &&
        changedBy < m_storedFieldCount)
        return {changedAt, changedBy};
    QList<int> indexes;
    // Blobs are left out because the rows are read without them, and key columns because the key
    // conditions already compare them.
    for (int i = 0; i < m_storedFieldCount; ++i)
        if (!m_fields[i].isBlob() && !m_fields[i].inKey)
            indexes.append(i);
    return indexes;
}

QVariantList Dataset::versionOf(const Row& row) const
{
    return picked(row.values, versionIndexes());
}

QString Dataset::rowIdentity(const Row& row) const
{
    QStringList parts{m_table};
    for (const QVariant& value : keyValues(row))
        parts.append(value.toString());
    // The separator keeps the keys 1, 23 and 12, 3 apart; joined without it, both would read 123.
    return parts.join(QChar(0x1f));
}

// Reads the row anew by its key, with blobs as null since selectList leaves them out. An empty
// result means the row no longer exists. The row given must be decoded, as its values supply the
// key.
std::optional<Dataset::Row> Dataset::readStored(const Row& row) const
{
    QVariantList params;
    const QString where = keyConditions(m_fields, row.values, params);
    fb::Statement statement(
        m_transaction,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(selectList(), m_table, where));
    const QVariantList values = statement.executeRow(params);
    if (values.isEmpty())
        return std::nullopt;
    Row stored;
    stored.values = values;
    return stored;
}

// The columns this save writes that the other workstation changed to something else.
QList<FieldConflict> Dataset::conflictingFields(const Row& stored) const
{
    const Row& row = m_rows[size_t(m_current)];
    QList<FieldConflict> fields;
    for (int index = 0; index < m_storedFieldCount; ++index) {
        const Field& field = m_fields[index];
        if (!m_modified.contains(index) || field.readOnly)
            continue;
        // Pictures and memos are not in the cached rows: read the stored one only here.
        const QVariant theirs = field.isBlob() ? storedValue(m_saved, index) : stored.values[index];
        // Compares three versions. Read as 100, stored now as 120 and edited to 130 is a conflict.
        // Stored still as 100, the other side left it alone; stored as 120 and edited to 120, both
        // agree.
        if (!sameValue(theirs, m_saved.values[index]) && !sameValue(theirs, row.values[index]))
            fields.append(
                {displayLabel(field.name), theirs, row.values[index], field.isBlob(), field.name});
    }
    return fields;
}

// Names who changed the row and when, as far as the table has columns for it; otherwise those
// parts stay empty.
void Dataset::throwConflict(const Row& stored)
{
    const int changedBy = fieldIndex(TableChangeCheck::changeSigner(m_table));
    const int changedAt = fieldIndex(TableChangeCheck::changeStamp(m_table));
    throw RowConflict(*this,
                      changedBy < 0 ? QString() : stored.values[changedBy].toString().trimmed(),
                      changedAt < 0 ? QDateTime() : stored.values[changedAt].toDateTime(),
                      conflictingFields(stored));
}

// Drops the pending edit and shows the row as it is stored now. A new row has no stored version
// and is cancelled; a row deleted elsewhere disappears from the list.
void Dataset::rereadCurrent()
{
    if (m_current < 0)
        return;
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    const std::optional<Row> stored =
        readStored(m_state == DatasetState::Edit ? m_saved : decoded(m_current));
    // An edited row is looked up through m_saved, as its key may have been changed in the edit;
    // after that the edits are forgotten.
    m_modified.clear();
    setState(DatasetState::Browse);
    if (!stored) {
        dropCurrent();
        return;
    }
    m_rows[size_t(m_current)] = *stored; // pictures and memos are read again when asked for
    emit rowUpdated(m_current);
    emit currentRowChanged();
}

// Accepts the stored version as the starting point while keeping the user's edits, so the next
// save writes over the other change unless the row changes once more. If the row is gone nothing
// is altered, and saving still ends in a conflict.
void Dataset::adoptStoredRow()
{
    if (m_state != DatasetState::Edit)
        return;
    if (const std::optional<Row> stored = readStored(m_saved))
        for (int index : versionIndexes())
            m_saved.values[index] = stored->values[index];
}

// Takes the row out of memory only. The next row moves up into its place: removing index 2 of 5
// leaves 2 current, removing index 4 gives 3, and removing the last remaining row gives -1.
void Dataset::dropCurrent()
{
    const int removed = m_current;
    m_rows.erase(m_rows.begin() + removed);
    forgetDecodedCells();
    m_current = std::min(removed, rowCount() - 1);
    emit rowRemoved(removed);
    emit currentRowChanged();
}

// Returns true only when a row was deleted. The hook is asked first and can refuse, also when an
// edit is under way.
bool Dataset::remove()
{
    if (!isOpen() || (m_current < 0 && !isEditing()))
        throw fb::DbError(QStringLiteral("Handlingen kan ikke udføres på en tom tabel."));
    if (m_beforeDelete && !m_beforeDelete())
        return false;
    if (isEditing()) {
        cancel(); // a delete while editing only abandons the edit
        return false;
    }
    QVariantList params;
    // A reference into m_rows, so it must not be used after dropCurrent erases the row.
    const Row& row = decoded(m_current);
    const QString where = keyConditions(m_fields, row.values, params);
    writeTogether(
        [&] {
            fb::Statement(m_transaction,
                          QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where))
                .execute(params);
        },
        m_withDelete);
    OwnSaves::forget(m_transaction, rowIdentity(row));
    // Reached only when the delete went through; an error leaves the row in the list.
    dropCurrent();
    emit afterDelete();
    return true;
}

// Empty means that the master has no stored row to follow.
QVariantList Dataset::masterKey() const
{
    QVariantList key;
    if (!m_master || m_master->currentRow() < 0 || m_master->state() == DatasetState::Insert)
        return key;
    for (const QString& field : m_masterFields)
        key.append(m_master->value(field));
    return key;
}

// Skips the reading when the rows already belong to the master's key, which also spares an edit in
// progress here. After a new master row is saved, afterPost finds m_readForMaster empty and reads;
// the currentRowChanged that follows finds the same key and returns.
void Dataset::followMaster()
{
    if (isOpen() && !m_readForMaster.isEmpty() && masterKey() == m_readForMaster)
        return;
    reopenForMaster();
}

// Reads the details again from the first row. An unsaved edit is cancelled, so it must be posted
// before the master moves if it is to be kept.
void Dataset::reopenForMaster()
{
    if (!isOpen())
        return;
    if (isEditing())
        cancel();
    readRows();
    m_current = m_rows.empty() ? -1 : 0;
    emit rowsReset();
    emit currentRowChanged();
}

} // namespace mandrol
