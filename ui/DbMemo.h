#pragma once

#include "ui/DataLink.h"

#include <QPlainTextEdit>

namespace mandrol
{

// A text of several lines bound to a memo field.
class DbMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DbMemo(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }
    void setReadOnly(bool readOnly);

private:
    void refresh();
    void userChanged();

    DataLink m_link;
    bool m_readOnly = false;
    bool m_filling = false;
};

} // namespace mandrol
