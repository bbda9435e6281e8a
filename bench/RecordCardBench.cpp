// Times what a user waits for in the record card, each beside the plain SQL doing the same work:
// opening the window and a search keystroke in each order.
#include "BenchGoals.h"
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/Components.h"
#include "common/TestDataModule.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "recordcard/OverviewPage.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/SearchOrder.h"
#include "recordcard/TfmSTAMKORT.h"
#include "ui/DateText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace mandrol::bench
{

namespace
{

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

// A keystroke done by the database along the order's index: the first member in the order
// whose value begins with the text as typed; a birthday once the text reads as a date.
Timing plainKeystroke(fb::Transaction& transaction, const SearchOrder& order, const QString& text)
{
    const bool isDate = order.column == QLatin1String("FOEDSELSDATO");
    const QDateTime date = DateText(text, DateText::Kind::BirthDate).date().startOfDay();
    return measure([&] {
        if (isDate && !date.isValid())
            return;
        fb::Statement search(
            transaction, "SELECT FIRST 1 PERSONID FROM STAMKORT WHERE " + order.column +
                             (isDate ? " = ?" : " STARTING WITH ?") + " ORDER BY " + order.column);
        search.executeScalar({isDate ? QVariant(date) : QVariant(text)});
    });
}

// What a user types in each order: texts letter by letter, some found late in the list, some
// not at all; 100 keystrokes in all.
QStringList typedTexts(const QString& column)
{
    if (column == QLatin1String("FORNAVNE"))
        return {"Søren", "Ærbødig", "Anders", "Hanne", "Zakarias", "Ølstykke", "Birgitte", "Vibeke",
                "Mads",  "Pia",     "Ulrik",  "Tove",  "Carsten",  "Dorthe",   "Kim"};
    if (column == QLatin1String("EFTERNAVN"))
        return {"Sørensen",  "Østergaard", "Aagaard",  "Hansen", "Zacho", "Villadsen", "Kristensen",
                "Rasmussen", "Gregersen",  "Frandsen", "Ærø",    "Bach",  "Dahl"};
    if (column == QLatin1String("ENHED"))
        return {"KMPSTAB", "1DEL", "2DEL", "3DEL",    "4DEL", "9DEL", "KMPSTAB", "1DEL", "2DEL",
                "3DEL",    "4DEL", "9DEL", "KMPSTAB", "1DEL", "2DEL", "3DEL",    "4DEL", "9DEL",
                "KMPSTAB", "1DEL", "2DEL", "3DEL",    "4DEL", "9DEL", "KMPSTAB", "1DEL", "2DEL"};
    if (column == QLatin1String("TELEFON"))
        return {"55 66 77 88", "12 34 56 78", "99 99 99 99", "20 30 40 50", "87 65 43 21",
                "10 10 10 10", "45 45 45 45", "33 22 11 00", "60 70 80 90"};
    return {"17-05-1972", "31-12-1999", "01-01-1950", "24-12-1985", "15-06-1960",
            "29-02-1980", "11-11-1991", "05-05-1955", "30-09-1977", "12-12-1962"};
}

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
        test::component<QLineEdit>(card, "edSogEfter")->insert(QString(letter));
        QCoreApplication::processEvents();
        card.repaint();
    });
}

constexpr int KeystrokesPerOrder = 100;
constexpr int CardOpenings = 11; // enough for a steady median on a busy machine

void benchKeystrokes(fb::Transaction& transaction, TfmSTAMKORT& card, int orderIndex)
{
    const SearchOrder& order = SearchOrder::all().at(orderIndex);
    test::component<OverviewPage>(card, "tsOversigt")->applyOrder(orderIndex);
    QList<Timing> ours;
    QList<Timing> plain;
    for (const QString& typed : typedTexts(order.column)) {
        test::component<QLineEdit>(card, "edSogEfter")->clear();
        for (int length = 1; length <= typed.size() && ours.size() < KeystrokesPerOrder; ++length) {
            ours.append(typeLetter(card, typed.at(length - 1)));
            plain.append(plainKeystroke(transaction, order, typed.left(length)));
        }
    }
    report(QStringLiteral("search keystroke, order \"%1\"").arg(order.text), ours, plain);
}

void checkOpeningGoals(const QList<Timing>& ours, const QList<Timing>& plain)
{
    const Timing again = median(ours.mid(1));
    BenchGoals::check(QStringLiteral("record card first opening, ratio to its floor"),
                      ours.first().processor / plain.first().processor, 1.5, QString());
    BenchGoals::check(QStringLiteral("record card opened again, median ratio to floor"),
                      again.processor / median(plain.mid(1)).processor, 1.2, QString());
    BenchGoals::check(QStringLiteral("record card opened again, median"), again.processor, 100,
                      QStringLiteral("ms"));
}

} // namespace

void benchRecordCard(test::TestDataModule& data)
{
    report(QStringLiteral("record card's tables alone"), openTables(data));
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    // The first opening also pays for what the process and the database do once (toolkit,
    // metadata, cache); each opening's floor is measured right after it, in the same state.
    QList<Timing> ours;
    QList<Timing> plain;
    TfmSTAMKORT* card = nullptr;
    for (int opening = 0; opening < CardOpenings; ++opening) {
        if (card) {
            card->parentWidget()->close();
            delete card->parentWidget();
        }
        ours.append(measure([&] { card = openCard(area); }));
        plain.append(plainOpening(data.transaction(), card->tables()));
    }
    report(QStringLiteral("open the record card (tables, list, paint), first"), ours.first(),
           plain.first());
    report(QStringLiteral("open the record card again, %1 times").arg(CardOpenings - 1),
           ours.mid(1), plain.mid(1));
    checkOpeningGoals(ours, plain);
    for (int order = 0; order < SearchOrder::all().size(); ++order)
        benchKeystrokes(data.transaction(), *card, order);
    card->close();
}

} // namespace mandrol::bench
