/*
 * Checks the rules for the edit buttons and time stamps on plain values, without a window or a
 * database. A dataset state and three rights go in; the state word, the three enabled flags and
 * the caption of the third button come out and are compared with one table row. The last test
 * covers the texts for when a row was created and changed.
 */
#include "common/TestRunner.h"

#include "ui/EditStateDisplay.h"

#include <QTest>

using namespace mandrol;

// Lets the enum travel through the test table, which stores its cells by metatype. It has to stand
// at global scope, before the first use.
Q_DECLARE_METATYPE(mandrol::DatasetState)

class EditStateDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFollowStateAndRights_data()
    {
        QTest::addColumn<DatasetState>("state");
        QTest::addColumn<bool>("mayCreate");
        QTest::addColumn<bool>("mayChange");
        QTest::addColumn<bool>("mayDelete");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("buttons"); // Opret, Gem, Slet enabled as 1/0
        QTest::addColumn<QString>("sletCaption");
        // Fills the first four columns with all rights granted and returns the row, so that the
        // caller streams the remaining three in column order.
        const auto full = [](const char* name, DatasetState state) -> QTestData& {
            return QTest::newRow(name) << state << true << true << true;
        };
        full("browsing", DatasetState::Browse) << "Gennemse"
                                               << "101"
                                               << "&Slet";
        full("inserting", DatasetState::Insert) << "Opret"
                                                << "011"
                                                << "&Slet";
        // Only in Edit does the third button change its caption; a row being inserted keeps
        // "&Slet".
        full("editing", DatasetState::Edit) << "Rediger"
                                            << "011"
                                            << "Fortr&yd";
        // A closed dataset is shown just like one being browsed.
        full("closed", DatasetState::Inactive) << "Gennemse"
                                               << "101"
                                               << "&Slet";
        QTest::newRow("read only browsing")
            << DatasetState::Browse << false << false << false << "Gennemse"
            << "000"
            << "&Slet";
        // The right to change alone turns on no button until editing has begun.
        QTest::newRow("own row browsing")
            << DatasetState::Browse << false << true << false << "Gennemse"
            << "000"
            << "&Slet";
        // The third button is on although the user may not delete, because under this caption it
        // does not stand for deleting.
        QTest::newRow("own row editing")
            << DatasetState::Edit << false << true << false << "Rediger"
            << "011"
            << "Fortr&yd";
    }

    void buttonsFollowStateAndRights()
    {
        QFETCH(DatasetState, state);
        QFETCH(bool, mayCreate);
        QFETCH(bool, mayChange);
        QFETCH(bool, mayDelete);
        QFETCH(QString, word);
        QFETCH(QString, buttons);
        QFETCH(QString, sletCaption);
        const EditButtonStates shown =
            EditStateDisplay::buttons(state, {mayCreate, mayChange, mayDelete});
        QCOMPARE(EditStateDisplay::stateWord(state), word);
        // Turns the flags into one string, so true, false, true reads "101" and a failure shows
        // all three at once.
        QCOMPARE(QString("%1%2%3").arg(int(shown.opret)).arg(int(shown.gem)).arg(int(shown.slet)),
                 buttons);
        QCOMPARE(shown.sletCaption, sletCaption);
    }

    void timesLeaveOutMidnight()
    {
        QCOMPARE(EditStateDisplay::createdText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
                 QString(" Oprettet 05-03-2024 14:07:09"));
        // Exactly midnight counts as a date without a time, and the time is left out.
        QCOMPARE(EditStateDisplay::changedText(QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
                 QString(" Rettet 05-03-2024"));
        // One second later it is a real time and is written in full.
        QCOMPARE(EditStateDisplay::changedText(QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1))),
                 QString(" Rettet 05-03-2024 00:00:01"));
        // Without a value the label stands alone, with its trailing blank.
        QCOMPARE(EditStateDisplay::createdText(QVariant()), QString(" Oprettet "));
    }
};

MANDROL_TEST(EditStateDisplayTest)
#include "EditStateDisplayTest.moc"
