// Times what a user waits for in the record card at 10,000 members, each beside the plain SQL
// doing the same work: opening its tables and one search keystroke.
#include "BenchTiming.h"
#include "SyntheticCompany.h"
#include "common/TestDataModule.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "recordcard/OverviewPage.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmSTAMKORT.h"
#include "shell/Session.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>

using namespace mandrol;
using namespace mandrol::bench;

namespace
{

constexpr int Members = 10000;

QString storedColumns(const Dataset& dataset)
{
    QStringList columns;
    for (const Field& field : dataset.fields())
        if (field.isStored() && !field.isBlob())
            columns.append(field.name);
    return columns.join(", ");
}

void readAll(fb::Statement& statement, const QVariantList& params)
{
    statement.execute(params);
    while (statement.next())
        for (int i = 0; i < statement.columnCount(); ++i)
            statement.value(i);
}

// The same rows the card reads: every member and code-table row, the first member's records.
Timing plainOpening(fb::Transaction& transaction, const RecordCardDatasets& tables)
{
    const QVariant firstMember = tables.members().valueAt(0, "PERSONID");
    return measure([&] {
        for (const Dataset* dataset : tables.all()) {
            const bool perPerson = dataset->hasField("PERSONID") && dataset != &tables.members();
            QString sql = "SELECT " + storedColumns(*dataset) + " FROM " + dataset->table() +
                          (perPerson ? " WHERE PERSONID = ?" : "");
            if (!dataset->order().isEmpty())
                sql += " ORDER BY " + dataset->order().join(", ");
            fb::Statement statement(transaction, sql);
            readAll(statement, perPerson ? QVariantList{firstMember} : QVariantList{});
        }
    });
}

// A keystroke done by the database: the first member in last-name order matching the text.
Timing plainKeystroke(fb::Transaction& transaction, const QString& text)
{
    return measure([&] {
        fb::Statement search(transaction,
                             "SELECT FIRST 1 PERSONID FROM STAMKORT WHERE UPPER(EFTERNAVN) "
                             "STARTING WITH UPPER(?) ORDER BY EFTERNAVN");
        search.executeScalar({text});
    });
}

// What a user types: names letter by letter, some found late in the list, and no match.
const QStringList Names = {"Sørensen", "Østergaard", "Aagaard", "Hansen", "Zacho"};

Timing openTables(test::TestDataModule& data)
{
    RecordCardDatasets tables(data.transaction());
    return measure([&] { tables.open("EFTERNAVN", [](int) {}); });
}

// The whole window as a user meets it: created, its tables opened, placed and painted.
TfmSTAMKORT* openCard(QMdiArea& area)
{
    auto* card = new TfmSTAMKORT(&area);
    area.addSubWindow(card)->show();
    QCoreApplication::processEvents();
    card->repaint();
    return card;
}

// A letter typed into the search field until the card has repainted.
Timing typeLetter(TfmSTAMKORT& card, QChar letter)
{
    return measure([&] {
        card.tsOversigt->edSogEfter->insert(QString(letter));
        QCoreApplication::processEvents();
        card.repaint();
    });
}

void benchWindow(test::TestDataModule& data)
{
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    TfmSTAMKORT* card = nullptr;
    const Timing opening = measure([&] { card = openCard(area); });
    report("open the card window (tables, list, paint)", opening,
           plainOpening(data.transaction(), card->tables()));
    card->tsOversigt->applyOrder(1); // "Efternavn"
    QList<Timing> ours;
    QList<Timing> plain;
    for (const QString& name : Names) {
        card->tsOversigt->edSogEfter->clear();
        for (int length = 1; length <= name.size(); ++length) {
            ours.append(typeLetter(*card, name.at(length - 1)));
            plain.append(plainKeystroke(data.transaction(), name.left(length)));
        }
    }
    report("search keystroke (find, move, repaint)", ours, plain);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TestDataModule data;
    Session::start(QStringLiteral("BENCH"), UserRights::FuldAdgang);
    std::printf("Record card, %d members\n", Members);
    const Timing generating =
        measure([&] { SyntheticCompany::generate(data.transaction(), Members); });
    data.module().commitRetaining();
    std::printf("  %-42s %s\n", "(making the company)", qPrintable(text(generating)));
    std::printf("  %-42s %s\n", "(the 22 tables alone)", qPrintable(text(openTables(data))));
    benchWindow(data);
    return 0;
}
