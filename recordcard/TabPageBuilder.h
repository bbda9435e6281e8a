#pragma once

#include "recordcard/ControlDefinition.h"

class QGroupBox;
class QWidget;

namespace mandrol
{

class RecordCardDatasets;

// Makes the groups and data-bound controls of a record card tab from their definitions: each
// control bound to its column, named as its component, read-only when the user may only read.
class TabPageBuilder
{
public:
    TabPageBuilder(const RecordCardDatasets& tables, bool readOnly);

    // The groups of `controls` where `arrangement` puts them; the columns share the width.
    QWidget* build(const QList<ControlDefinition>& controls,
                   const GroupArrangement& arrangement) const;
    QGroupBox* buildGroup(const QString& title, const QList<ControlDefinition>& controls) const;

private:
    QWidget* createControl(const ControlDefinition& definition) const;
    QWidget* createLookup(const ControlDefinition& definition) const;
    QWidget* createChoice(const ControlDefinition& definition) const;
    QWidget* createEdit(const ControlDefinition& definition) const;

    const RecordCardDatasets& m_tables;
    bool m_readOnly;
};

} // namespace mandrol
