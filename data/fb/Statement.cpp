/*
 * Runs one prepared SQL statement on Firebird and turns its parameters and rows into Qt values.
 * The constructor prepares the text and describes the columns; execute then builds an input
 * message and either opens a cursor or runs the statement at once. next moves to a row, which lies
 * in a single output buffer, and the value and packedRow calls read from that buffer, so they
 * answer only for the current row. The statement can be executed again and again, and the
 * description of its input is kept between runs and rebuilt only when a value does not fit it.
 */
#include "data/fb/Statement.h"

#include "data/fb/Attachment.h"
#include "data/fb/ColumnLayout.h"
#include "data/fb/FbApi.h"
#include "data/fb/PackedRowFormat.h"
#include "data/fb/Transaction.h"

#include <QDateTime>
#include <cstring>

using namespace Firebird;

namespace mandrol::fb
{

namespace
{

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUtf8 = 4;
// The most bytes moved to or from a blob in one call.
constexpr unsigned kBlobSegment = 32768;
// widenShape gives text parameters of columns up to this size their full width at once.
constexpr unsigned kWholeWidthUpTo = 256; // bytes

// The most bytes one character can take; describeColumns divides by it, so a UTF-8 column of 40
// bytes is reported as 10 characters long.
int bytesPerCharacter(unsigned charset)
{
    switch (charset) {
    case kCharsetUtf8:
        return 4;
    case 3: // UNICODE_FSS
        return 3;
    default:
        return 1;
    }
}

ColumnType columnTypeOf(unsigned sqlType, int subType, int scale)
{
    switch (sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled number is stored as an integer: 12345 with scale -2 means 123.45, so it is
        // reported as a Double.
        return scale == 0 ? ColumnType::Integer : ColumnType::Double;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return ColumnType::DateTime;
    case SQL_BLOB:
        return subType == 1 ? ColumnType::Memo : ColumnType::Blob;
    default:
        return ColumnType::Other;
    }
}

ISC_TIMESTAMP encodeTimestamp(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    ISC_TIMESTAMP stamp;
    stamp.timestamp_date =
        util()->encodeDate(unsigned(date.year()), unsigned(date.month()), unsigned(date.day()));
    // Firebird counts time in ten-thousandths of a second, so 250 milliseconds are passed as 2500.
    stamp.timestamp_time = util()->encodeTime(unsigned(time.hour()), unsigned(time.minute()),
                                              unsigned(time.second()), unsigned(time.msec()) * 10);
    return stamp;
}

bool isTextBlobValue(const Value& value)
{
    return value.typeId() == QMetaType::QString;
}

// How one parameter is sent: type 0 leaves the server's own description.
struct ParamShape {
    unsigned type = 0;
    unsigned charset = 0;
    // In bytes; the two-byte length in front of a SQL_VARYING value is not counted.
    unsigned length = 0;
};

// Where a parameter lies in the input buffer of the kept description.
struct InputLayout {
    unsigned type = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// An empty value is still described as one byte wide; its real length, 0, travels in front of the
// data.
unsigned sentLength(const QByteArray& bytes)
{
    return unsigned(std::max<qsizetype>(bytes.size(), 1));
}

// The bytes a text or binary value travels as; empty for other values.
QByteArray textBytes(const Value& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toUtf8();
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return {};
    }
}

// The shape a value travels in; none for a null, which any shape carries. `bytes` are the
// value's textBytes().
ParamShape shapeOf(const Value& value, const QByteArray& bytes)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return {SQL_VARYING, kCharsetUtf8, sentLength(bytes)};
    case QMetaType::QByteArray:
        return {SQL_VARYING, kCharsetOctets, sentLength(bytes)};
    case QMetaType::Double:
    case QMetaType::Float:
        return {SQL_DOUBLE, 0, sizeof(double)};
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return {SQL_TIMESTAMP, 0, sizeof(ISC_TIMESTAMP)};
    default: // integers and booleans
        return {SQL_INT64, 0, sizeof(qint64)};
    }
}

} // namespace

// Owns the statement, the metadata and the cursor, which the destructor gives back; the
// transaction is only borrowed and must outlive it.
struct Statement::Impl {
    Transaction& transaction;
    IStatement* statement = nullptr;
    // The server's own description, left as it is; each new input description is built from it.
    IMessageMetadata* inputMeta = nullptr;
    IMessageMetadata* outputMeta = nullptr;
    IMessageMetadata* input = nullptr; // how the values are sent, kept between executes
    unsigned inputLength = 0;
    std::vector<ParamShape> shapes;
    std::vector<unsigned> serverTypes; // of the parameters, as the server describes them
    std::vector<QByteArray> texts;     // the textBytes() of the values being sent
    std::vector<InputLayout> inputLayouts;
    IResultSet* cursor = nullptr;
    // Holds one row at a time; the next fetch writes over it.
    std::vector<unsigned char> outputBuffer;
    std::vector<ColumnInfo> columns;
    std::vector<ColumnLayout> layouts;
    std::shared_ptr<const PackedRowFormat> packedFormat;
    unsigned type = 0;
    bool singletonPending = false; // an execute that returned its one row in the output buffer
    // True only while outputBuffer holds a row that next() has moved to.
    bool hasRow = false;
    int affected = 0;

    explicit Impl(Transaction& t) : transaction(t) {}

    IAttachment* attachment() const { return transaction.attachment().raw(); }
    bool returnsCursor() const
    {
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }
    // A plain select goes through the reading transaction; anything else writes or locks.
    ITransaction* transactionToRun() const
    {
        return type == isc_info_sql_stmt_select ? transaction.raw() : transaction.rawForWriting();
    }

    void describeColumns(ThrowStatusWrapper& status);
    void buildInput(ThrowStatusWrapper& status, const QVariantList& params,
                    std::vector<unsigned char>& buffer);
    bool widenShape(ThrowStatusWrapper& status, unsigned index, ParamShape wanted);
    void describeInput(ThrowStatusWrapper& status);
    void writeParam(ThrowStatusWrapper& status, unsigned index, const Value& value,
                    const QByteArray& text, unsigned char* buffer);
    ISC_QUAD writeBlob(ThrowStatusWrapper& status, const QByteArray& bytes);
    QByteArray readBlob(ThrowStatusWrapper& status, ISC_QUAD id);
    Value decodeColumn(unsigned index);
    void closeCursor();
};

void Statement::Impl::describeColumns(ThrowStatusWrapper& status)
{
    const unsigned count = outputMeta->getCount(&status);
    columns.resize(count);
    layouts.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        ColumnLayout& layout = layouts[i];
        layout.type = outputMeta->getType(&status, i);
        layout.subType = outputMeta->getSubType(&status, i);
        layout.scale = outputMeta->getScale(&status, i);
        // The high byte carries the collation; the character set is the low byte.
        layout.charset = outputMeta->getCharSet(&status, i) & 0xFF;
        layout.length = outputMeta->getLength(&status, i);
        layout.offset = outputMeta->getOffset(&status, i);
        layout.nullOffset = outputMeta->getNullOffset(&status, i);

        ColumnInfo& info = columns[i];
        info.name = QString::fromUtf8(outputMeta->getAlias(&status, i)).trimmed();
        info.relation = QString::fromUtf8(outputMeta->getRelation(&status, i)).trimmed();
        info.type = columnTypeOf(layout.type, layout.subType, layout.scale);
        info.nullable = outputMeta->isNullable(&status, i);
        if (info.type == ColumnType::Text)
            info.length = int(layout.length) / bytesPerCharacter(layout.charset);
    }
    // The offsets in the layouts count from the start of this buffer, so it has to hold the whole
    // message.
    outputBuffer.assign(outputMeta->getMessageLength(&status), 0);
}

// Widens the kept shape of parameter `index` to carry `wanted`; true when it had to change.
bool Statement::Impl::widenShape(ThrowStatusWrapper& status, unsigned index, ParamShape wanted)
{
    // A shape that is wide enough is left alone: with 40 bytes kept, a text of 5 changes nothing.
    // For a 40-byte column a first text of 3 bytes gives 40 at once; for a 1000-byte column it
    // gives 3, and a later text of 10 gives 10.
    ParamShape& kept = shapes[index];
    if (wanted.type == kept.type && wanted.charset == kept.charset && wanted.length <= kept.length)
        return false;
    // Room for a short column's whole width, so that later values of the column fit as well;
    // a wide one grows with its values, which keeps the message small.
    const unsigned serverType = inputMeta->getType(&status, index);
    const unsigned serverLength = inputMeta->getLength(&status, index);
    if (wanted.type == SQL_VARYING && (serverType == SQL_VARYING || serverType == SQL_TEXT) &&
        serverLength <= kWholeWidthUpTo)
        wanted.length = std::max(wanted.length, serverLength);
    // The old length counts only within the same type and character set; after a change of type it
    // says nothing about the new one.
    if (wanted.type == kept.type && wanted.charset == kept.charset)
        wanted.length = std::max(wanted.length, kept.length);
    kept = wanted;
    return true;
}

void Statement::Impl::describeInput(ThrowStatusWrapper& status)
{
    // The builder starts from the server's description, so parameters without a shape of their
    // own, such as blobs, keep what the server said.
    IMetadataBuilder* builder = inputMeta->getBuilder(&status);
    IMessageMetadata* meta = nullptr;
    try {
        for (unsigned i = 0; i < shapes.size(); ++i) {
            const ParamShape& shape = shapes[i];
            if (shape.type == 0)
                continue; // keep the server's own description
            builder->setType(&status, i, shape.type);
            if (shape.type == SQL_VARYING)
                builder->setCharSet(&status, i, shape.charset);
            // Without this the column's scale would stay in force, and a 5 sent to a column with
            // scale -2 would be read as 0.05.
            if (shape.type == SQL_INT64)
                builder->setScale(&status, i, 0);
            builder->setLength(&status, i, shape.length);
        }
        meta = builder->getMetadata(&status);
    } catch (...) {
        builder->release();
        throw;
    }
    builder->release();
    if (input)
        input->release();
    input = meta;
    // Length and offsets can all move when one parameter gets wider, so they are read anew with
    // each description.
    inputLength = input->getMessageLength(&status);
    inputLayouts.resize(shapes.size());
    for (unsigned i = 0; i < shapes.size(); ++i)
        inputLayouts[i] = {input->getType(&status, i), input->getOffset(&status, i),
                           input->getNullOffset(&status, i)};
}

// The description of the last values is kept while later values fit it, so that a statement
// run once per row neither describes its values again nor makes the server convert anew.
void Statement::Impl::buildInput(ThrowStatusWrapper& status, const QVariantList& params,
                                 std::vector<unsigned char>& buffer)
{
    // First run only: there is no input description yet, and the arrays get one entry for each
    // parameter.
    if (!input) {
        shapes.resize(inputMeta->getCount(&status));
        serverTypes.resize(shapes.size());
        for (unsigned i = 0; i < shapes.size(); ++i)
            serverTypes[i] = inputMeta->getType(&status, i);
        texts.resize(shapes.size());
    }
    if (size_t(params.size()) != shapes.size())
        throw DbError(QStringLiteral("Forkert antal parametre til databasen: %1 i stedet for %2.")
                          .arg(params.size())
                          .arg(shapes.size()));
    // The first run has to describe its input even when every value is null, since the message
    // cannot be laid out otherwise.
    bool changed = !input;
    for (unsigned i = 0; i < shapes.size(); ++i) {
        // The converted bytes are kept, so that the length measured by shapeOf and the bytes
        // copied by writeParam are the same.
        texts[i] = textBytes(params[int(i)]);
        const ParamShape wanted = shapeOf(params[int(i)], texts[i]);
        // A null leaves the kept shape alone, so a column that switches between null and a value
        // is not described again. A blob parameter keeps the server's type, as only its id is
        // sent. widenShape stands first in the expression because it must run for this parameter
        // even when an earlier one has already changed.
        if (wanted.type != 0 && serverTypes[i] != SQL_BLOB)
            changed = widenShape(status, i, wanted) || changed;
    }
    if (changed)
        describeInput(status);
    // Sized after describeInput, which may have changed inputLength. The zeros are what a null
    // parameter leaves in its data bytes.
    buffer.assign(inputLength, 0);
    for (unsigned i = 0; i < shapes.size(); ++i)
        writeParam(status, i, params[int(i)], texts[i], buffer.data());
}

void Statement::Impl::writeParam(ThrowStatusWrapper& status, unsigned index, const Value& value,
                                 const QByteArray& text, unsigned char* buffer)
{
    // The kept layout decides how the value is written, not the value's own type: an integer bound
    // for a blob is stored as bytes.
    const InputLayout& layout = inputLayouts[index];
    auto* nullFlag = reinterpret_cast<short*>(buffer + layout.nullOffset);
    unsigned char* data = buffer + layout.offset;
    *nullFlag = value.isNull() ? -1 : 0;
    if (value.isNull())
        return;
    switch (layout.type) {
    // The content goes to the server now, as a blob of its own, and the message carries only the
    // blob's id.
    case SQL_BLOB: {
        const QByteArray bytes =
            isTextBlobValue(value) ? value.toString().toUtf8() : value.toByteArray();
        const ISC_QUAD id = writeBlob(status, bytes);
        std::memcpy(data, &id, sizeof id);
        break;
    }
    case SQL_VARYING: {
        // Only a text or binary value is sent in this shape.
        const auto length = static_cast<unsigned short>(text.size());
        // A varying value is a two-byte length followed by its bytes: "abc" is written as 3 and
        // then three bytes, and the rest of the field stays zero.
        std::memcpy(data, &length, sizeof length);
        std::memcpy(data + sizeof length, text.constData(), size_t(text.size()));
        break;
    }
    case SQL_DOUBLE: {
        const double number = value.toDouble();
        std::memcpy(data, &number, sizeof number);
        break;
    }
    case SQL_TIMESTAMP: {
        // A date without a time is sent as the start of that day.
        const QDateTime stamp =
            value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        const ISC_TIMESTAMP encoded = encodeTimestamp(stamp);
        std::memcpy(data, &encoded, sizeof encoded);
        break;
    }
    case SQL_INT64: {
        const qint64 number = value.toLongLong();
        std::memcpy(data, &number, sizeof number);
        break;
    }
    default:
        throw DbError(QStringLiteral("En værdi kan ikke sendes til databasen."));
    }
}

ISC_QUAD Statement::Impl::writeBlob(ThrowStatusWrapper& status, const QByteArray& bytes)
{
    ISC_QUAD id{};
    IBlob* blob = attachment()->createBlob(&status, transaction.rawForWriting(), &id, 0, nullptr);
    try {
        // 70000 bytes go as 32768, 32768 and 4464. Empty content skips the loop and still gives a
        // blob, which is not the same as null.
        for (qsizetype offset = 0; offset < bytes.size(); offset += kBlobSegment) {
            const auto length = unsigned(std::min<qsizetype>(kBlobSegment, bytes.size() - offset));
            blob->putSegment(&status, length, bytes.constData() + offset);
        }
        // A successful close also releases the blob object, so release is called only on the
        // failing path.
        blob->close(&status);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

QByteArray Statement::Impl::readBlob(ThrowStatusWrapper& status, ISC_QUAD id)
{
    QByteArray result;
    IBlob* blob = attachment()->openBlob(&status, transaction.raw(), &id, 0, nullptr);
    try {
        std::vector<char> segment(kBlobSegment);
        for (;;) {
            unsigned length = 0;
            const int state =
                blob->getSegment(&status, unsigned(segment.size()), segment.data(), &length);
            // RESULT_SEGMENT means that the segment was longer than the buffer and its rest comes
            // with the next call, so those bytes are appended too. Any other state ends the loop.
            if (state != IStatus::RESULT_OK && state != IStatus::RESULT_SEGMENT)
                break;
            result.append(segment.data(), qsizetype(length));
        }
        blob->close(&status);
    } catch (...) {
        blob->release();
        throw;
    }
    return result;
}

Value Statement::Impl::decodeColumn(unsigned index)
{
    const ColumnLayout& layout = layouts[index];
    const unsigned char* message = outputBuffer.data();
    if (layout.isNullIn(message))
        return Value();
    if (!layout.isBlob())
        return layout.decodeFrom(message);
    // The row holds only the blob's id, so the content is fetched here, and fetched again each
    // time the value is asked for.
    ISC_QUAD id{};
    std::memcpy(&id, message + layout.offset, sizeof id);
    const QByteArray bytes = call([&](ThrowStatusWrapper& status) { return readBlob(status, id); });
    // Subtype 1 is text and is read as UTF-8; other blobs are returned as raw bytes.
    if (layout.subType == 1)
        return Value(QString::fromUtf8(bytes));
    return Value(bytes);
}

// Forgets the current row and ends the cursor, if there is one. Database errors are swallowed,
// because the destructor calls this as well and must not throw.
void Statement::Impl::closeCursor()
{
    hasRow = false;
    singletonPending = false;
    if (!cursor)
        return;
    IResultSet* open = cursor;
    // Cleared before the close, so that a failed close is not tried a second time.
    cursor = nullptr;
    try {
        call([&](ThrowStatusWrapper& status) { open->close(&status); });
    } catch (const DbError&) {
        // Only a successful close releases the cursor object; after a failure the reference is
        // still ours to give back.
        open->release();
    }
}

Statement::Statement(Transaction& transaction, const QString& sql)
    : d(std::make_unique<Impl>(transaction))
{
    const QByteArray text = sql.toUtf8();
    call([&](ThrowStatusWrapper& status) {
        // The flag makes the server send the parameter and column descriptions along with the
        // prepare, so the calls below need not ask for them one by one.
        d->statement = d->attachment()->prepare(&status, transaction.raw(), 0, text.constData(),
                                                kSqlDialect, IStatement::PREPARE_PREFETCH_METADATA);
        d->type = d->statement->getType(&status);
        d->inputMeta = d->statement->getInputMetadata(&status);
        d->outputMeta = d->statement->getOutputMetadata(&status);
        d->describeColumns(status);
    });
}

Statement::~Statement()
{
    // The cursor belongs to the statement, so it is closed before the statement is freed.
    d->closeCursor();
    if (d->input)
        d->input->release();
    if (d->inputMeta)
        d->inputMeta->release();
    if (d->outputMeta)
        d->outputMeta->release();
    if (d->statement) {
        try {
            // free drops the statement on the server and releases the object when it succeeds;
            // otherwise the release below does the latter.
            call([&](ThrowStatusWrapper& status) { d->statement->free(&status); });
        } catch (const DbError&) {
            d->statement->release();
        }
    }
}

void Statement::execute(const QVariantList& params)
{
    // A cursor left from the last run has to go before the statement can run again, and the old
    // row becomes unreadable with it.
    d->closeCursor();
    d->affected = 0;
    call([&](ThrowStatusWrapper& status) {
        std::vector<unsigned char> inputBuffer;
        d->buildInput(status, params, inputBuffer);
        ITransaction* transaction = d->transactionToRun();
        if (d->returnsCursor()) {
            // No row is fetched yet; the first call of next() does that. The affected count stays
            // 0 for a select.
            d->cursor = d->statement->openCursor(&status, transaction, d->input, inputBuffer.data(),
                                                 d->outputMeta, 0);
        } else {
            d->statement->execute(&status, transaction, d->input, inputBuffer.data(), d->outputMeta,
                                  d->outputBuffer.data());
            // A statement that has columns but no cursor, such as INSERT with RETURNING, has its
            // row in the output buffer already, and next() hands it out once.
            d->singletonPending = !d->columns.empty();
            d->affected = int(d->statement->getAffectedRecords(&status));
        }
    });
}

bool Statement::next()
{
    // The row is already in the buffer, so nothing is fetched. The following call finds neither
    // this mark nor a cursor and returns false.
    if (d->singletonPending) {
        d->singletonPending = false;
        d->hasRow = true;
        return true;
    }
    if (!d->cursor) {
        d->hasRow = false;
        return false;
    }
    d->hasRow = call([&](ThrowStatusWrapper& status) {
        return d->cursor->fetchNext(&status, d->outputBuffer.data()) == IStatus::RESULT_OK;
    });
    // The cursor is closed as soon as the rows run out, so further calls return false until the
    // next execute.
    if (!d->hasRow)
        d->closeCursor();
    return d->hasRow;
}

void Statement::close()
{
    d->closeCursor();
}

int Statement::columnCount() const
{
    return int(d->columns.size());
}

// An index out of range throws std::out_of_range, unlike value(), which answers with a null.
const ColumnInfo& Statement::column(int index) const
{
    return d->columns.at(size_t(index));
}

int Statement::columnIndex(const QString& name) const
{
    // Case does not matter, and of several columns with the same name the first is found.
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Value Statement::value(int index) const
{
    // The range check also catches the -1 that columnIndex gives for an unknown name.
    if (!d->hasRow || index < 0 || index >= columnCount())
        return Value();
    return d->decodeColumn(unsigned(index));
}

QByteArray Statement::packedRow() const
{
    // An empty array means that there is no current row; blob columns are packed as null.
    return d->hasRow ? packedFormat()->pack(d->outputBuffer.data()) : QByteArray();
}

std::shared_ptr<const PackedRowFormat> Statement::packedFormat() const
{
    // Made at the first request and then shared, so packed rows can still be decoded after the
    // statement is gone.
    if (!d->packedFormat)
        d->packedFormat = std::make_shared<const PackedRowFormat>(d->layouts);
    return d->packedFormat;
}

Value Statement::value(const QString& name) const
{
    // An unknown name gives a null value, which cannot be told from a null in the column.
    return value(columnIndex(name));
}

int Statement::affectedRows() const
{
    return d->affected;
}

QVariantList Statement::executeRow(const QVariantList& params)
{
    execute(params);
    QVariantList row;
    // Only the first row is read, and before close(), which makes its values unreadable. An empty
    // list means that there was no row.
    if (next()) {
        for (int i = 0; i < columnCount(); ++i)
            row.append(value(i));
    }
    close();
    return row;
}

Value Statement::executeScalar(const QVariantList& params)
{
    const QVariantList row = executeRow(params);
    // Null both when there is no row and when the first column is null; executeRow tells the two
    // apart.
    return row.isEmpty() ? Value() : row.first();
}

} // namespace mandrol::fb
