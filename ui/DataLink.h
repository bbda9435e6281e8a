#pragma once

#include "data/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace mandrol
{

// Binds one control to one field of a dataset. The control fills itself from value() whenever
// refreshNeeded() is emitted and hands the user's changes to write(). Fills never start
// editing; a write from the user does (the dataset starts editing on a changed value).
// The first write of a stretch of typing keeps the value the field held before it, so that a
// typed text that is not (yet) a value never leaves a part of itself behind.
class DataLink : public QObject
{
    Q_OBJECT

public:
    explicit DataLink(QObject* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const { return m_dataset; }
    QString fieldName() const { return m_field; }
    // Null while unbound or when the dataset has no such field.
    const Field* field() const;

    QVariant value() const;
    // A value may be written: bound to a changeable field of an open dataset with a row.
    bool canModify() const;
    // Writes the user's value. A refusal is shown to the user and the control is refilled;
    // returns false then.
    bool write(const QVariant& value);
    // Starts editing the current row without changing a value; false when refused.
    bool startEditing();
    // Typed text that is not (yet) a value: the field holds its value from before the typing,
    // and the row is being edited, as the typed text is pending.
    void holdValueBeforeTyping();
    // The typed text is taken; the next typing starts afresh. A row that only the typing put
    // into editing leaves it again when the field holds its old value.
    void finishTyping();

signals:
    void refreshNeeded();

private:
    void requestRefresh();
    void rememberValueBeforeTyping();
    void forgetTyping();

    QPointer<Dataset> m_dataset;
    QString m_field;
    bool m_writing = false;
    bool m_typing = false;
    bool m_typingStartedEditing = false;
    QVariant m_valueBeforeTyping;
};

} // namespace mandrol
