#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// The texts of the codes a report row carries, read once per collection: function texts,
// unit texts, towns and equipment texts. A code without a text gives an empty text.
class CodeTexts
{
public:
    static CodeTexts read(fb::Transaction& transaction);

    QString functionText(int function) const { return m_functions.value(function); }
    QString town(const QVariant& postalCode) const;
    QString equipmentText(const QVariant& item) const;
    // Unit codes are compared as whole numbers when both are whole numbers ("010" is unit 10),
    // else as text without surrounding spaces; an empty code has no text.
    QString unitText(const QVariant& unit) const;

private:
    void addFunction(int function, const QString& text) { m_functions.insert(function, text); }
    void addTown(const QString& postalCode, const QString& town);
    void addEquipment(int item, const QString& text) { m_equipment.insert(item, text); }
    void addUnit(const QString& unit, const QString& text);

    QHash<int, QString> m_functions;
    QHash<QString, QString> m_towns;
    QHash<int, QString> m_equipment;
    QHash<qint64, QString> m_numberedUnits;
    QHash<QString, QString> m_namedUnits;
};

} // namespace mandrol
