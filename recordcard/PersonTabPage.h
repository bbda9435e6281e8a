#pragma once

#include <QWidget>

namespace mandrol
{

class RecordCardDatasets;
class TabPageBuilder;
struct PersonTabDefinition;

// One of the seven per-person tabs: the member's "Person" group, the controls of the tab's
// current record and the list of the member's records below them.
class PersonTabPage : public QWidget
{
    Q_OBJECT

public:
    PersonTabPage(const PersonTabDefinition& tab, const TabPageBuilder& builder,
                  const RecordCardDatasets& tables, QWidget* parent = nullptr);
};

} // namespace mandrol
