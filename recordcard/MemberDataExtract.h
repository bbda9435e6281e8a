#pragma once

#include <QString>

class QIODevice;
class QTextDocument;
class QWidget;

namespace mandrol
{

namespace fb
{
class Transaction;
}

// Everything the office keeps about one member, for handing to the member: every field of the
// record card with its label, every row of the per-person tabs, the pictures and the change
// record, titled with the member's name and the date.
class MemberDataExtract
{
public:
    MemberDataExtract(fb::Transaction& transaction, int personId);

    // Asks where to save the member's extract and writes it there as a PDF.
    static void run(QWidget* parent, fb::Transaction& transaction, int personId);

    QString memberName() const { return m_name; }
    // The extract as a document; the caller owns it.
    QTextDocument* document() const;
    void writePdf(QIODevice& device) const;

private:
    QString memberSection() const;
    QString tabSections() const;
    QString pictureSection(QTextDocument& document) const;
    QString changeSection() const;

    fb::Transaction& m_transaction;
    int m_personId;
    QString m_name;
};

} // namespace mandrol
