/*
 * Loads the code tables into hashes in read(), after which lookups are answered from memory
 * without the database. Units are split over two hashes by wholeNumber(), and addUnit() and
 * unitText() must make that choice in the same way, or a stored text is not found again.
 */
#include "reports/CodeTexts.h"

#include "data/fb/Statement.h"

#include <QRegularExpression>
#include <optional>

namespace mandrol
{

namespace
{

// Gives the number of a code made only of digits with an optional sign: " 010 " gives 10, while
// "1A" and an empty code give nothing. A number too large for 64 bits passes the pattern but fails
// the conversion, so callers treat it as text.
std::optional<qint64> wholeNumber(const QString& code)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = code.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The statement must select the code first and the text second. Rows are passed on in the
// statement's order, which addUnit() depends on.
template <typename Add> void readPairs(fb::Transaction& transaction, const QString& sql, Add add)
{
    fb::Statement select(transaction, sql);
    select.execute();
    while (select.next())
        add(select.value(0), select.value(1).toString());
}

} // namespace

CodeTexts CodeTexts::read(fb::Transaction& transaction)
{
    CodeTexts texts;
    readPairs(
        transaction, QStringLiteral("SELECT FUNKTION, BESKRIVELSE FROM FUNKKODE"),
        [&](const QVariant& code, const QString& text) { texts.addFunction(code.toInt(), text); });
    readPairs(
        transaction, QStringLiteral("SELECT POSTNR, BESKRIVELSE FROM POSTNR"),
        [&](const QVariant& code, const QString& text) { texts.addTown(code.toString(), text); });
    readPairs(
        transaction, QStringLiteral("SELECT UDRUSTNINGSNR, BESKRIVELSE FROM UDRUSTNING"),
        [&](const QVariant& code, const QString& text) { texts.addEquipment(code.toInt(), text); });
    // When two rows mean the same unit, the first one entered gives the text.
    readPairs(
        transaction,
        QStringLiteral("SELECT ENHED, BESKRIVELSE FROM ENKADRERING "
                       "WHERE ENHED IS NOT NULL ORDER BY ENKADRERINGID"),
        [&](const QVariant& code, const QString& text) { texts.addUnit(code.toString(), text); });
    return texts;
}

void CodeTexts::addTown(const QString& postalCode, const QString& town)
{
    // Inserting replaces, so of two rows with the same postal code the later one read gives the
    // town.
    m_towns.insert(postalCode, town);
}

void CodeTexts::addUnit(const QString& unit, const QString& text)
{
    // value() returns the text already stored, or the new one when there is none, so the first
    // text stays: after "010" a row with "10" has the same key 10 and changes nothing.
    if (const auto number = wholeNumber(unit))
        m_numberedUnits.insert(*number, m_numberedUnits.value(*number, text));
    else if (!unit.trimmed().isEmpty())
        m_namedUnits.insert(unit.trimmed(), m_namedUnits.value(unit.trimmed(), text));
}

QString CodeTexts::town(const QVariant& postalCode) const
{
    return postalCode.isNull() ? QString() : m_towns.value(postalCode.toString());
}

QString CodeTexts::equipmentText(const QVariant& item) const
{
    // Without the null test an empty value would become 0 and could pick up the text of equipment
    // number 0.
    return item.isNull() ? QString() : m_equipment.value(item.toInt());
}

QString CodeTexts::unitText(const QVariant& unit) const
{
    const QString code = unit.toString();
    if (const auto number = wholeNumber(code))
        return m_numberedUnits.value(*number);
    return code.trimmed().isEmpty() ? QString() : m_namedUnits.value(code.trimmed());
}

} // namespace mandrol
