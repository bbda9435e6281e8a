#include "recordcard/PersonTabPage.h"

#include "data/Dataset.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/RecordCardTabs.h"
#include "recordcard/TabPageBuilder.h"
#include "ui/DbEdit.h"
#include "ui/DbGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace mandrol
{

PersonTabPage::PersonTabPage(const PersonTabDefinition& tab, const TabPageBuilder& builder,
                             const RecordCardDatasets& tables, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(tab.pageName);
    auto* list = new DbGrid(this);
    list->setObjectName(QStringLiteral("DBGrid") + tab.table);
    list->setDataset(tables.table(tab.table), tab.listColumns);
    // The list keeps a few rows in sight when the tab has to scroll.
    constexpr int RowsInSight = 4;
    list->setMinimumHeight(list->horizontalHeader()->sizeHint().height() +
                           RowsInSight * list->verticalHeader()->defaultSectionSize() +
                           2 * list->frameWidth());
    QGroupBox* person = builder.buildGroup(RecordCardTabs::personGroup().first().group,
                                           RecordCardTabs::personGroup());
    // The member's summary is read, not typed: its words stay whole also at a large font,
    // where the tab rather scrolls than cuts them.
    for (DbEdit* shown : person->findChildren<DbEdit*>())
        shown->setMinimumWidth(shown->naturalWidth());
    auto* controls = new QHBoxLayout;
    controls->addWidget(person, 0, Qt::AlignTop);
    controls->addWidget(builder.build(tab.controls, tab.arrangement), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(list, 1);
}

} // namespace mandrol
