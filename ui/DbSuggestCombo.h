#pragma once

#include "ui/DataLink.h"

#include <QComboBox>

namespace mandrol
{

// A text field with a list of offered values: the user picks one or types any other text
// (at most the field's width).
class DbSuggestCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit DbSuggestCombo(QWidget* parent = nullptr);

    void setSuggestions(const QStringList& values);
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
