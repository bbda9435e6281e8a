/*
 * Sets up a master dataset over STAMKORT and four detail datasets that follow its current row
 * through PERSONID. The constructor creates the master first, since each detail is linked to it,
 * and attaches the lookup and calculated fields once. After that, open() can run for each new
 * selection: it changes the filter on the master alone, and the details follow through the link.
 */
#include "reports/RecordCardData.h"

#include "data/Dataset.h"
#include "recordcard/BadgeDates.h"
#include "reports/ReportSelection.h"

namespace mandrol
{

namespace
{

const QString kPersonId = QStringLiteral("PERSONID");

LookupDefinition functionText(const char* name, const char* source)
{
    return {QString::fromLatin1(name), QString::fromLatin1(source), QStringLiteral("FUNKKODE"),
            QStringLiteral("FUNKTION"), QStringLiteral("BESKRIVELSE")};
}

} // namespace

RecordCardData::RecordCardData(fb::Transaction& transaction, QObject* parent)
    : QObject(parent), m_transaction(transaction)
{
    taSTAMKORT = new Dataset(transaction, QStringLiteral("STAMKORT"), this);
    taSTAMKORT->setOrder({QStringLiteral("EFTERNAVN")});
    taSTAMKORT->addLookupField({QStringLiteral("POSTNRBY"), QStringLiteral("POSTNR"),
                                QStringLiteral("POSTNR"), QStringLiteral("POSTNR"),
                                QStringLiteral("BESKRIVELSE")});
    addBadgeDates();
    taTJENUDN = detail(QStringLiteral("TJENUDN"), QStringLiteral("TJENUDNFRA"));
    taTJENUDN->addLookupField(functionText("FUNKBESK", "FUNKTION"));
    taTJENUDN->addLookupField(functionText("FUNK2BESK", "FUNKTION2"));
    taUDDANNELSE = detail(QStringLiteral("UDDANNELSE"), QStringLiteral("UDDANNELSEFRA"));
    taDEKO = detail(QStringLiteral("DEKO"), QStringLiteral("ARSTAL"));
    taDUELIG = detail(QStringLiteral("DUELIG"), QStringLiteral("ARSTAL"));
}

Dataset* RecordCardData::detail(const QString& table, const QString& order)
{
    auto* records = new Dataset(m_transaction, table, this);
    records->setOrder({order});
    records->setMaster(taSTAMKORT, {kPersonId}, {kPersonId});
    return records;
}

void RecordCardData::addBadgeDates()
{
    // The lambda copies i, because it computes a row's text after the loop has ended. Position i
    // picks both the year in Years and the text from BadgeDates::texts, so the two must keep the
    // same order.
    for (size_t i = 0; i < BadgeDates::Years.size(); ++i) {
        const QString name = QStringLiteral("Tegn%1DatoStr").arg(BadgeDates::Years[i]);
        taSTAMKORT->addCalculatedField(
            name, fb::ColumnType::Text, [i](const Dataset& members, int row) {
                return QVariant(
                    BadgeDates::texts(members.valueAt(row, QStringLiteral("ANCDATO")))[i]);
            });
    }
}

void RecordCardData::open(const ReportSelection& selection)
{
    // The master is closed before its filter changes and opened before the details, which take
    // their PERSONID from its current row.
    taSTAMKORT->close();
    taSTAMKORT->setFilter(selection.condition(), selection.params);
    taSTAMKORT->open();
    for (Dataset* records : {taTJENUDN, taUDDANNELSE, taDEKO, taDUELIG})
        records->open();
    taSTAMKORT->first();
}

} // namespace mandrol
