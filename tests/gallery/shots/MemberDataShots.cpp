/*
 * Changes one member of the sample company in the database, then pictures three windows that work
 * on member data: the change history, the top of the register extract and the deletion of former
 * members. The changes are committed first, and the extract and the history are then read through
 * the same transaction for the same member number.
 */
#include "Stage.h"

#include "data/TdmMandrol.h"
#include "data/fb/Statement.h"
#include "recordcard/MemberChanges.h"
#include "recordcard/MemberDataExtract.h"
#include "recordcard/TfmHISTORIK.h"
#include "recordcard/TfmSLETTIDLIGERE.h"
#include "shell/TfmMAINMENU.h"
#include "ui/SizeRule.h"

#include <QLabel>
#include <QPainter>
#include <QTextDocument>

using namespace mandrol;
using namespace mandrol::gallery;

namespace
{

// The sample company's first member by name, after the office has changed a few things.
int changedMember(test::TestDataModule& data)
{
    // The EXISTS test picks a member who has at least one service record, so that the later update
    // of TJENUDN concerns someone with rows in that table.
    fb::Transaction& transaction = data.transaction();
    const int member =
        fb::Statement(transaction, "SELECT FIRST 1 S.PERSONID FROM STAMKORT S WHERE EXISTS "
                                   "(SELECT 1 FROM TJENUDN T WHERE T.PERSONID = S.PERSONID) "
                                   "ORDER BY S.EFTERNAVN")
            .executeScalar()
            .toInt();
    // Set before the updates, so that they are made with KONTOR as the program user.
    data.module().setProgramUser(QStringLiteral("KONTOR"));
    fb::Statement(transaction, "UPDATE STAMKORT SET MOBILTLF = '20 30 40 50', "
                               "EMAIL = 'medlem@eksempel.dk' WHERE PERSONID = ?")
        .execute({member});
    // Only service records without an end date are given one; a record already ended keeps its
    // date.
    fb::Statement(transaction, "UPDATE TJENUDN SET TJENUDNTIL = '2019-03-31' WHERE PERSONID = ? "
                               "AND TJENUDNTIL IS NULL")
        .execute({member});
    data.module().commitRetaining();
    return member;
}

// The top of the extract's first page as the member receives it.
QPixmap firstPage(const MemberDataExtract& extract)
{
    const std::unique_ptr<QTextDocument> document(extract.document());
    const QSizeF page(595, 842); // A4 in points
    document->setPageSize(page);
    // One point of the page becomes one pixel, so the picture is as wide as the page but leaves
    // out the lowest 282 of its 842 points.
    QPixmap picture(QSize(595, 560));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    document->drawContents(&painter, QRectF(QPointF(), QSizeF(picture.size())));
    return picture;
}

} // namespace

// The member's own data: Historik, the register extract and deleting former members.
MANDROL_SHOTS(m_memberdata)
{
    const int member = changedMember(stage.data());
    fb::Transaction& transaction = stage.data().transaction();
    // Built after changedMember() has committed; it also supplies the name for the history window
    // below.
    const MemberDataExtract extract(transaction, member);
    TfmHISTORIK history(extract.memberName(), MemberChanges::read(transaction, member),
                        &stage.mainWindow());
    history.show();
    Stage::settle();
    capture(QStringLiteral("recordcard-TfmHISTORIK"), history,
            SizeRule::scaled(TfmHISTORIK::DesignSize));
    history.close();

    QLabel page;
    page.setPixmap(firstPage(extract));
    page.show();
    Stage::settle();
    capture(QStringLiteral("recordcard-registerindsigt"), page, QSize());

    // An unregistered window class gives null, and this picture is then left out.
    if (auto erase = stage.showModal(QStringLiteral("TfmSLETTIDLIGERE"))) {
        auto* window = qobject_cast<TfmSLETTIDLIGERE*>(erase.get());
        // The first row is ticked only when there is one, so an empty list is still pictured.
        if (!window->listedMembers().isEmpty())
            window->tick(0);
        Stage::settle();
        capture(QStringLiteral("shell-TfmSLETTIDLIGERE"), *erase,
                SizeRule::scaled(TfmSLETTIDLIGERE::DesignSize));
    }
}
