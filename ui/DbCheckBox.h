#pragma once

#include "ui/DataLink.h"

#include <QCheckBox>

namespace mandrol
{

// A yes/no field: checked stores "JA", unchecked "NEJ"; a field without a value shows
// unchecked.
class DbCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit DbCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }
    void setReadOnly(bool readOnly);

    static inline const QString Yes = QStringLiteral("JA");
    static inline const QString No = QStringLiteral("NEJ");

private:
    void refresh();

    DataLink m_link;
    bool m_readOnly = false;
};

} // namespace mandrol
