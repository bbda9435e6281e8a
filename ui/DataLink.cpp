#include "ui/DataLink.h"

#include "data/Dataset.h"
#include "data/fb/DbError.h"
#include "ui/DbErrorText.h"

namespace mandrol
{

namespace
{

// An empty text counts as no value, as the dataset stores it.
bool sameAsStored(const QVariant& stored, const QVariant& value)
{
    const bool valueEmpty =
        value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (stored.isNull() || valueEmpty)
        return stored.isNull() == valueEmpty;
    return stored == value;
}

} // namespace

DataLink::DataLink(QObject* parent) : QObject(parent) {}

void DataLink::bind(Dataset* dataset, const QString& field)
{
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_field = field;
    if (dataset) {
        connect(dataset, &Dataset::currentRowChanged, this, &DataLink::requestRefresh);
        connect(dataset, &Dataset::rowsReset, this, &DataLink::requestRefresh);
        connect(dataset, &Dataset::stateChanged, this, &DataLink::requestRefresh);
        connect(dataset, &Dataset::stateChanged, this, [this] {
            if (!m_dataset->isEditing())
                forgetTyping();
        });
        connect(dataset, &Dataset::currentRowChanged, this, &DataLink::forgetTyping);
        connect(dataset, &Dataset::rowUpdated, this, [this](int row) {
            if (m_dataset && row == m_dataset->currentRow())
                requestRefresh();
        });
        connect(dataset, &Dataset::fieldChanged, this, [this](const QString& name) {
            if (name.compare(m_field, Qt::CaseInsensitive) == 0)
                requestRefresh();
            else // the row holds more than this typing now: going back must keep it
                m_typingStartedEditing = false;
        });
    }
    emit refreshNeeded();
}

const Field* DataLink::field() const
{
    if (!m_dataset)
        return nullptr;
    const int index = m_dataset->fieldIndex(m_field);
    return index < 0 ? nullptr : &m_dataset->fields()[index];
}

QVariant DataLink::value() const
{
    return m_dataset ? m_dataset->value(m_field) : QVariant();
}

bool DataLink::canModify() const
{
    const Field* bound = field();
    return bound && bound->isStored() && !bound->readOnly && m_dataset->isOpen() &&
           (m_dataset->currentRow() >= 0 || m_dataset->isEditing());
}

void DataLink::requestRefresh()
{
    // The control already shows what it is writing; refilling it would move the caret.
    if (!m_writing)
        emit refreshNeeded();
}

bool DataLink::write(const QVariant& value)
{
    if (!canModify())
        return false;
    // Choosing the value a row already holds does not start editing it.
    if (!m_dataset->isEditing() && sameAsStored(m_dataset->value(m_field), value))
        return true;
    rememberValueBeforeTyping();
    m_writing = true;
    try {
        m_dataset->setValue(m_field, value);
    } catch (const fb::DbError& error) {
        m_writing = false;
        DbErrorText::show(error);
        emit refreshNeeded();
        return false;
    }
    m_writing = false;
    return true;
}

bool DataLink::startEditing()
{
    if (!canModify())
        return false;
    rememberValueBeforeTyping();
    m_writing = true;
    try {
        m_dataset->edit();
    } catch (const fb::DbError& error) {
        m_writing = false;
        DbErrorText::show(error);
        return false;
    }
    m_writing = false;
    return true;
}

void DataLink::rememberValueBeforeTyping()
{
    if (m_typing)
        return;
    m_typing = true;
    m_typingStartedEditing = !m_dataset->isEditing();
    m_valueBeforeTyping = m_dataset->value(m_field);
}

void DataLink::holdValueBeforeTyping()
{
    if (!m_typing)
        startEditing();
    else if (m_dataset && m_dataset->isEditing())
        write(m_valueBeforeTyping);
}

// Typing that only gave the field its old value back leaves nothing pending.
void DataLink::finishTyping()
{
    if (m_typing && m_typingStartedEditing && m_dataset &&
        m_dataset->state() == DatasetState::Edit &&
        sameAsStored(m_valueBeforeTyping, m_dataset->value(m_field)))
        m_dataset->cancel();
    forgetTyping();
}

// Also when the row is saved, discarded or another row becomes current.
void DataLink::forgetTyping()
{
    m_typing = false;
}

} // namespace mandrol
