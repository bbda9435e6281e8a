#pragma once

#include "frister/DeadlineCriteria.h"

#include <QHash>
#include <QSet>
#include <QVariantList>
#include <functional>

namespace mandrol
{

namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// Reads the deadline list from the database: security classifications, education expiries,
// weapon storage checks and long-service badges that have run out or run out within the
// period, each member's unit narrowed down in the database. The lines come overdue first, then
// by date; unreadable expiries last. Throws fb::DbError.
class DeadlineQuery
{
public:
    DeadlineQuery(fb::Transaction& transaction, DeadlineCriteria criteria);

    QList<Deadline> read();
    // Today as the database's clock gives it.
    static QDate databaseToday(fb::Transaction& transaction);

private:
    void readClassifications();
    void readCourses();
    void readWeaponChecks();
    void readBadges();
    // Runs `sql` (member columns first) with the unit condition added; `line` makes the lines
    // of each row.
    void readRows(const QString& sql, const QVariantList& params,
                  const std::function<void(const fb::Statement&, const Deadline&)>& line);
    void add(Deadline deadline, const QDate& date);
    void sort();
    const Deadline& member(const fb::Statement& row);
    QString shared(const QString& text);

    fb::Transaction& m_transaction;
    DeadlineCriteria m_criteria;
    QList<Deadline> m_lines;
    // A member's lines, and lines that say the same, share their texts: a large company's
    // list holds each name and each course's wording once.
    QHash<int, Deadline> m_members;
    QSet<QString> m_texts;
};

} // namespace mandrol
