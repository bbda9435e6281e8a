#pragma once

#include <QObject>

namespace mandrol
{

namespace fb
{
class Transaction;
}

class Dataset;
struct ReportSelection;

// The data of the record card report: the members the criteria select, in surname order,
// with the town (POSTNRBY) and the five long-service dates (Tegn10DatoStr ... Tegn50DatoStr),
// and as details of the current member their service records (with the function texts
// FUNKBESK and FUNK2BESK), education, decorations and proficiency badges.
class RecordCardData : public QObject
{
    Q_OBJECT

public:
    RecordCardData(fb::Transaction& transaction, QObject* parent = nullptr);

    // Opens the members restricted by the selection and moves to the first.
    void open(const ReportSelection& selection);

    Dataset* taSTAMKORT = nullptr;
    Dataset* taTJENUDN = nullptr;
    Dataset* taUDDANNELSE = nullptr;
    Dataset* taDEKO = nullptr;
    Dataset* taDUELIG = nullptr;

private:
    Dataset* detail(const QString& table, const QString& order);
    void addBadgeDates();

    fb::Transaction& m_transaction;
};

} // namespace mandrol
