// Times "&Gem" of a member with a new service record, follow-up included, beside the plain SQL
// storing the record, the seniority date and the unit, and committing.
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestDataModule.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmSTAMKORT.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace mandrol::bench
{

namespace
{

constexpr int Saves = 20;
const QDate NewPeriodStart(2026, 1, 1);

// The insert must come before the update: MIN(TJENUDNFRA) then sees the new period too, so the
// seniority date is right even if the new period is the earliest. The commit is inside the
// measuring because saving on the card ends in stored data as well.
Timing plainSave(test::TestDataModule& data, const QVariant& personId)
{
    fb::Transaction& transaction = data.transaction();
    return measure([&] {
        fb::Statement(transaction, "INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, GRAD, FUNKTION, "
                                   "ENKADRERING) VALUES (?, ?, 'MG', 110, '1DEL')")
            .execute({personId, NewPeriodStart.startOfDay()});
        fb::Statement(transaction,
                      "UPDATE STAMKORT S SET S.ANCDATO = (SELECT MIN(T.TJENUDNFRA) FROM TJENUDN T "
                      "WHERE T.PERSONID = S.PERSONID), S.ENHED = '1DEL' WHERE S.PERSONID = ?")
            .execute({personId});
        data.module().commitRetaining();
    });
}

// Opening the new record and filling in its fields happen before the clock starts; only the save
// itself is timed.
Timing saveNewPeriod(TfmSTAMKORT& card)
{
    Dataset& service = *card.tables().table("TJENUDN");
    test::component<QAction>(card, "Opret1")->trigger();
    service.setValue("TJENUDNFRA", NewPeriodStart.startOfDay());
    service.setValue("GRAD", "MG");
    service.setValue("FUNKTION", 110);
    service.setValue("ENKADRERING", "1DEL");
    return measure([&] {
        test::component<QAction>(card, "Gem1")->trigger();
        // Events the save has posted are handled within the measuring, so that work put off to the
        // event loop is counted too.
        QCoreApplication::processEvents();
    });
}

} // namespace

void benchSave(test::TestDataModule& data)
{
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    auto* card = new TfmSTAMKORT(&area);
    area.addSubWindow(card)->show();
    QCoreApplication::processEvents();
    Dataset& members = card->tables().members();
    QList<Timing> ours;
    // Stopping at half the rows keeps the two sides on different members. With 30 members there
    // are 15 saves: the card takes rows 0 to 14 and the plain SQL rows 29 down to 15. With fewer
    // than two members nothing is saved.
    QList<Timing> plain;
    // The card saves the first members, the plain SQL the last ones.
    for (int save = 0; save < Saves && save < members.rowCount() / 2; ++save) {
        members.moveTo(save);
        test::showTab(*card, QStringLiteral("TJENUDN"));
        ours.append(saveNewPeriod(*card));
        plain.append(plainSave(data, members.valueAt(members.rowCount() - 1 - save, "PERSONID")));
    }
    report(QStringLiteral("\"&Gem\" with a new service record"), ours, plain);
    card->close();
}

} // namespace mandrol::bench
