/*
 * Operates the TfmBeregnEnkadrering dialog through its buttons and checks the message shown, the
 * dialog's result, the progress bar and the units stored in STAMKORT. For each test init() builds
 * the data module, the row helper on its transaction and then the dialog, and cleanup() takes them
 * down in reverse. Expected messages are read from the module's responder, which records what was
 * shown. BitBtn2 starts the calculation and BitBtn1 cancels.
 */
#include "MemberRows.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "enkadrering/EnkadreringWindows.h"
#include "enkadrering/TfmBeregnEnkadrering.h"
#include "shell/WindowRegistry.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace mandrol;

namespace
{

const QString kCaption = QStringLiteral("Beregn enkadrering");

} // namespace

class TfmBeregnEnkadreringTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Keeps a reference to the transaction of m_module and must not outlive it.
    std::unique_ptr<test::MemberRows> m_rows;
    std::unique_ptr<TfmBeregnEnkadrering> m_dialog;

    // Looks up a child by both type and object name. A miss ends the whole test program through
    // qFatal, so callers can use the pointer without checking it.
    template <typename T> T* component(const char* name)
    {
        auto* found = m_dialog->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no component %s", name);
        return found;
    }

    // The member starts with null in ENHED and an open period begun 100 days ago, so the unit can
    // only appear there through the calculation.
    int memberWithCurrentUnit(const QString& unit)
    {
        const int member = m_rows->addMember();
        m_rows->addPeriod(member, unit, 100);
        return member;
    }

private slots:
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        m_rows = std::make_unique<test::MemberRows>(m_module->transaction());
        m_dialog = std::make_unique<TfmBeregnEnkadrering>();
    }

    void cleanup()
    {
        // Reverse of init(): the module goes last because the row helper refers to its
        // transaction.
        m_dialog.reset();
        m_rows.reset();
        m_module.reset();
    }

    void registeredAsModalDialog()
    {
        registerEnkadreringWindows();
        const WindowRegistry::Entry* entry = WindowRegistry::find("TfmBeregnEnkadrering");
        QVERIFY(entry);
        QCOMPARE(entry->kind, WindowRegistry::Kind::Modal);
        // Created without a parent, so the test owns the window and has to delete it.
        std::unique_ptr<QWidget> window(entry->create(nullptr));
        QVERIFY(qobject_cast<TfmBeregnEnkadrering*>(window.get()));
    }

    void beregnUpdatesEveryMemberAndCloses()
    {
        // Has a unit but no period, so the calculation must empty ENHED; the other member goes the
        // opposite way, from null to "123".
        const int withoutPeriod = m_rows->addMember("GAMMEL");
        const int withUnit = memberWithCurrentUnit("123");
        m_dialog->show();
        QCOMPARE(component<QProgressBar>("ProgressBar1")->value(), 0);
        QTest::mouseClick(component<QPushButton>("BitBtn2"), Qt::LeftButton);

        const Message shown = m_module->responder().last();
        QCOMPARE(shown.title, kCaption);
        QCOMPARE(shown.text, QString("Beregning er afsluttet."));
        QCOMPARE(shown.icon, QMessageBox::Information);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // The bar ends at the number of members, here two.
        QCOMPARE(component<QProgressBar>("ProgressBar1")->value(), 2);
        QCOMPARE(m_rows->enhed(withoutPeriod), QVariant());
        QCOMPARE(m_rows->enhed(withUnit), QVariant("123"));
    }

    void aFinishedCalculationIsCommitted()
    {
        const int member = memberWithCurrentUnit("123");
        m_dialog->show();
        QTest::mouseClick(component<QPushButton>("BitBtn2"), Qt::LeftButton);
        // The row helper reads in the module's own transaction and would see the unit even before
        // a commit. This check therefore asks for the committed value.
        QCOMPARE(m_module->database().committedScalar("SELECT ENHED FROM STAMKORT WHERE "
                                                      "PERSONID = ?",
                                                      {member}),
                 QVariant("123"));
    }

    void annullerClosesWithoutCalculating()
    {
        const int member = memberWithCurrentUnit("123");
        m_dialog->show();
        QTest::mouseClick(component<QPushButton>("BitBtn1"), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(m_rows->enhed(member), QVariant());
        QVERIFY(m_module->responder().shown().isEmpty());
    }

    // The click on BitBtn2 returns only when the calculation is over, so the attempts to cancel
    // have to come from a timer that fires while the run handles events.
    void annullerDuringTheRunDoesNotStopIt()
    {
        QList<int> members;
        for (int i = 0; i < 250; ++i)
            members.append(memberWithCurrentUnit("123"));
        m_dialog->show();
        // Starts as true so that the check below fails if the timer does not fire during the run.
        bool beregnAvailableDuringRun = true;
        QTimer::singleShot(0, this, [&] {
            beregnAvailableDuringRun = component<QPushButton>("BitBtn2")->isEnabled();
            QTest::mouseClick(component<QPushButton>("BitBtn1"), Qt::LeftButton);
            // Escape is the other usual way to reject a dialog and must be ignored as well.
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        });
        QTest::mouseClick(component<QPushButton>("BitBtn2"), Qt::LeftButton);

        QVERIFY(!beregnAvailableDuringRun);
        // Just the closing message: neither attempt to cancel may add one or change the result
        // from Accepted.
        QCOMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        for (int member : members)
            QCOMPARE(m_rows->enhed(member), QVariant("123"));
    }

    void databaseErrorIsShownAndTheDialogStaysOpen()
    {
        // The trigger refuses updates only, so the member "Stop" can be added and fails first when
        // the calculation saves it.
        test::MemberRows::refuseSavingMembersNamed(m_module->database(), "Stop");
        const int before = memberWithCurrentUnit("123");
        m_rows->addMember({}, "Stop");
        m_dialog->show();
        QTest::mouseClick(component<QPushButton>("BitBtn2"), Qt::LeftButton);

        const Message shown = m_module->responder().last();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QVERIFY2(shown.text.startsWith("Databasen kunne ikke udføre det"), qPrintable(shown.text));
        QVERIFY2(shown.details.contains(test::MemberRows::kRefusalText), qPrintable(shown.details));
        // After the error the dialog stays open with BitBtn2 enabled again, so the user can start
        // another run.
        QVERIFY(m_dialog->isVisible());
        QVERIFY(component<QPushButton>("BitBtn2")->isEnabled());
        // Added before the refused member and calculated first, so its unit is still there after
        // the error.
        QCOMPARE(m_rows->enhed(before), QVariant("123"));
    }
};

MANDROL_TEST(TfmBeregnEnkadreringTest)
#include "TfmBeregnEnkadreringTest.moc"
