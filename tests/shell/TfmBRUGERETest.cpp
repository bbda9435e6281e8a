/*
 * Works the user administration window as a person would, with keys and clicks, and compares what
 * it shows with what the database holds. init() gives each test a fresh data module with two users
 * besides SYSADM, and open() starts a session and shows the window for it. Window and tests share
 * one dataset, taBRUGERE, so a test can move the current row or read its state directly. Stored
 * values are read with SQL of their own, and a second count tells whether a change was also
 * committed.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "shell/Session.h"
#include "shell/TfmBRUGERE.h"
#include "ui/DbEdit.h"
#include "ui/DbListCombo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace mandrol;

class TfmBRUGERETest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_data;
    // Turns null if the window is destroyed elsewhere, which makes the delete in cleanup()
    // harmless.
    QPointer<TfmBRUGERE> m_window;

    // The dataset that the window edits, so its state tells whether the window is browsing,
    // editing or inserting.
    Dataset* users() { return m_data->module().taBRUGERE; }

    // Writes in the data module's transaction and does not commit, so other connections see the
    // user only after a later commit. The password is stored as a hash, as the window stores it.
    void addUser(const QString& name, int level, const QString& password)
    {
        fb::Statement(m_data->transaction(), "INSERT INTO BRUGERE (BRUGERNAVN, BRUGERNIVEAU, "
                                             "BRUGERPASSWORD) VALUES (?, ?, ?)")
            .execute({name, level, PasswordHash::hash(password, 1000)});
    }

    // A user who does not exist gives an empty text; the deletion test relies on that.
    QString storedPassword(const QString& name)
    {
        return fb::Statement(m_data->transaction(),
                             "SELECT BRUGERPASSWORD FROM BRUGERE WHERE BRUGERNAVN = ?")
            .executeScalar({name})
            .toString();
    }

    QVariant storedLevel(const QString& name)
    {
        return fb::Statement(m_data->transaction(),
                             "SELECT BRUGERNIVEAU FROM BRUGERE WHERE BRUGERNAVN = ?")
            .executeScalar({name});
    }

    // Unlike the helpers above, this one counts committed rows, so it shows whether a save or
    // deletion has reached the other workstations.
    int committedUsers()
    {
        return m_data->database().committedScalar("SELECT COUNT(*) FROM BRUGERE").toInt();
    }

    // The session comes first, because the rows and controls offered depend on who is logged in:
    // level 0 gets the whole list, the other levels their own row.
    TfmBRUGERE* open(const QString& user, int level)
    {
        Session::start(user, level);
        users()->refresh();
        m_window = new TfmBRUGERE;
        m_window->show();
        QApplication::setActiveWindow(m_window);
        // Without an active window QApplication::focusWidget() is null, and press() would have no
        // widget to send its key to.
        if (!QTest::qWaitForWindowActive(m_window))
            return nullptr;
        return m_window;
    }

    QPushButton* button(const QString& name) { return m_window->findChild<QPushButton*>(name); }
    QLineEdit* password() { return m_window->findChild<QLineEdit*>("dbePASSWORD"); }
    DbEdit* name() { return m_window->findChild<DbEdit*>("dbeBRUGERNAVN"); }
    DbListCombo* level() { return m_window->findChild<DbListCombo*>("dbicBRUGERNIVEAU"); }
    QLineEdit* searchText() { return m_window->findChild<QLineEdit*>("edSOGEFTER"); }

    // Sends the key to whichever widget has the focus, so a test of Tab order or shortcuts also
    // proves where the focus went.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // Moves the shared dataset to the user's row, and the window's fields follow. The comparison
    // is exact, so the name must be given in the letter case it is stored in.
    void choose(const QString& user)
    {
        QVERIFY(
            users()->locate([&](int row) { return users()->valueAt(row, "BRUGERNAVN") == user; }));
    }

private slots:
    void init()
    {
        if (test::TestDatabase::serverMode())
            QSKIP("on a server the server keeps the users: ServerAccessTest");
        m_data = std::make_unique<test::TestDataModule>();
        // With SYSADM, who is already in the database, this makes three users: the 3 in the row
        // counts below.
        addUser("HANS", 1, "hans-kode");
        addUser("LIS", 2, "lis-kode");
    }

    void cleanup()
    {
        // The window goes before the data module, because it still uses the module's dataset.
        delete m_window;
        m_data.reset();
    }

    void anAdministratorCreatesAUserWithAPasswordAndLevel()
    {
        open("SYSADM", 0);
        QCOMPARE(users()->rowCount(), 3);
        QCOMPARE(users()->order(), QStringList{"BRUGERID"});
        // The rows are ordered by BRUGERID and SYSADM has the lowest, so the window opens on that
        // row. Tests that want another user call choose() first.
        QCOMPARE(users()->text("BRUGERNAVN"), QString("SYSADM"));
        button("BitBtnOPRET")->click();
        QCOMPARE(QApplication::focusWidget(), name());
        QVERIFY(!button("BitBtnOPRET")->isEnabled());
        QCOMPARE(button("BitBtnSLET")->text(), QString("&Slet"));
        // Typed in small letters but stored as PETER, the name under which the row is looked up
        // below.
        QTest::keyClicks(name(), "peter");
        QCOMPARE(password()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password(), "Hemmelig-1");
        // Setting the index in code would not emit activated(), which Qt sends for a user's
        // choice. Entry 1 of the list stands for level 1.
        emit level()->activated(1);
        button("BitBtnGEM")->click();
        QCOMPARE(users()->state(), DatasetState::Browse);
        // The column holds a hash, so the password is tested with check() and not compared as
        // text.
        QVERIFY(PasswordHash::check("Hemmelig-1", storedPassword("PETER")).matches);
        QCOMPARE(storedLevel("PETER"), QVariant(1));
        QCOMPARE(committedUsers(), 4); // another workstation can log in as PETER at once
        QVERIFY(password()->text().isEmpty());
        QVERIFY(button("BitBtnOPRET")->isEnabled());
        QCOMPARE(button("BitBtnSLET")->text(), QString("&Slet"));
    }

    // Another workstation changed the level after this one read it: the question names the
    // levels as the list does, and when the other changed it.
    void aLevelChangedElsewhereIsNamedInTheQuestion()
    {
        m_data->transaction().commitRetaining(); // the users, for the other to see
        open("SYSADM", 0);
        choose("HANS");
        {
            // A connection and transaction of its own play the other workstation. After its commit
            // three levels are in play for HANS: 1 as this window read it, 2 as now stored and 0
            // as chosen below.
            auto other = m_data->database().connect();
            fb::Transaction transaction(*other);
            fb::Statement(transaction, "UPDATE BRUGERE SET BRUGERNIVEAU = 2 WHERE BRUGERNAVN = "
                                       "'HANS'")
                .execute();
            transaction.commit();
        }
        // Chosen from the open list, as a user does: its closing must not read the row anew.
        level()->setFocus();
        level()->showPopup();
        QAbstractItemView* list = level()->view();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(users()->value("BRUGERNIVEAU"), QVariant(0));
        // The answer must be ready before the click, because the question is asked and answered
        // while click() runs.
        m_data->responder().answer(QMessageBox::Cancel);
        button("BitBtnGEM")->click();
        QCOMPARE(m_data->responder().shown().size(), 1);
        const QString question = m_data->responder().last().text;
        // The question must name the other's level, the own choice and today's date. Each may
        // stand in quotes or after a space.
        for (const QString& part : {level()->itemText(2), level()->itemText(0),
                                    QDate::currentDate().toString("dd-MM-yyyy")})
            QVERIFY2(question.contains("\"" + part + "\"") || question.contains(" " + part),
                     qPrintable(question));
        // The bare number must not appear in place of the level's name.
        QVERIFY2(!question.contains("\"2\""), qPrintable(question));
    }

    // Ctrl+N, the name, Tab, the password, Tab, the level, Ctrl+S: a user needs all three.
    void aNewUserIsMadeByKeyboardAlone_data()
    {
        QTest::addColumn<QString>("typedPassword");
        // Nothing is chosen at first, so the first Down press gives level 0 and the second level
        // 1, the value expected below.
        QTest::addColumn<int>("levelSteps"); // Down presses in "Niveau"; 0 chooses none
        QTest::addColumn<QString>("refusal");
        QTest::newRow("name, password and level") << "Hemmelig-1" << 2 << "";
        QTest::newRow("no password") << "" << 2
                                     << "Den nye bruger skal have en adgangskode.\r\nSkriv "
                                        "adgangskoden i feltet 'Adgangskode', og gem igen.";
        QTest::newRow("no level") << "Hemmelig-1" << 0
                                  << "Den nye bruger skal have et niveau.\r\nVælg niveauet i "
                                     "feltet 'Niveau', og gem igen.";
    }

    void aNewUserIsMadeByKeyboardAlone()
    {
        QFETCH(QString, typedPassword);
        QFETCH(int, levelSteps);
        QFETCH(QString, refusal);
        open("SYSADM", 0);
        // Counted now and not taken as 3, since the users from init() may still be uncommitted.
        // What matters is that a refused save leaves the number unchanged.
        const int committedBefore = committedUsers();
        press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), name());
        QTest::keyClicks(QApplication::focusWidget(), "peter");
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), password());
        QTest::keyClicks(QApplication::focusWidget(), typedPassword);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), level());
        for (int step = 0; step < levelSteps; ++step)
            press(Qt::Key_Down);
        press(Qt::Key_S, Qt::ControlModifier);

        // An empty refusal marks the case in which the save must succeed without a message.
        if (refusal.isEmpty()) {
            QVERIFY(m_data->responder().shown().isEmpty());
            QVERIFY(PasswordHash::check("Hemmelig-1", storedPassword("PETER")).matches);
            QCOMPARE(storedLevel("PETER"), QVariant(1));
            return;
        }
        QCOMPARE(m_data->responder().shown().size(), 1);
        QCOMPARE(m_data->responder().last().text, refusal);
        QCOMPARE(users()->state(), DatasetState::Insert); // what was typed is still there
        QCOMPARE(name()->text(), QString("PETER"));
        // Counts in the window's own transaction, where even an uncommitted insert would show up
        // as a fourth row.
        QCOMPARE(fb::Statement(m_data->transaction(), "SELECT COUNT(*) FROM BRUGERE")
                     .executeScalar()
                     .toInt(),
                 3);
        QCOMPARE(committedUsers(), committedBefore);
    }

    void aNameAnotherUserHasIsRefused_data()
    {
        QTest::addColumn<QString>("current"); // empty: a new user
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("new user, name taken") << ""
                                              << "hans" << true;
        QTest::newRow("renamed to a taken name") << "LIS"
                                                 << "hans" << true;
        QTest::newRow("own name typed again") << "HANS"
                                              << "hans" << false;
        // The stored name is "ole", while the typed one becomes OLE. The two differ, so the new
        // user is accepted.
        QTest::newRow("taken only in other letter case") << ""
                                                         << "ole" << false;
    }

    void aNameAnotherUserHasIsRefused()
    {
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        addUser("ole", 1, "ole-kode"); // written by an earlier version
        open("SYSADM", 0);
        if (current.isEmpty()) {
            // A new user also needs a password and a level. Both are filled in first, so that the
            // name is the one thing left to refuse.
            button("BitBtnOPRET")->click();
            QTest::keyClicks(password(), "kode");
            emit level()->activated(1);
        } else {
            choose(current);
            // With the old name selected, typing replaces it instead of adding to it.
            name()->selectAll();
        }
        QTest::keyClicks(name(), typed);
        button("BitBtnGEM")->click();

        const QString upper = typed.toUpper();
        // A refused save leaves the dataset in editing, so the name can be corrected; an accepted
        // one returns it to browsing.
        QCOMPARE(users()->isEditing(), refused);
        QCOMPARE(m_data->responder().shown().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(m_data->responder().last().text,
                     "Der findes allerede en bruger med brugernavnet " + upper +
                         ".\r\nVælg et andet brugernavn.");
        // One row in each case: the other user's when refused, the user's own or the new one when
        // accepted.
        QCOMPARE(fb::Statement(m_data->transaction(),
                               "SELECT COUNT(*) FROM BRUGERE WHERE BRUGERNAVN = ?")
                     .executeScalar({upper})
                     .toInt(),
                 1);
    }

    void anEmptyEntryKeepsTheStoredHash()
    {
        open("SYSADM", 0);
        choose("HANS");
        const QString before = storedPassword("HANS");
        // Changes the level too, so that there is something to save although the password entry
        // ends up empty.
        emit level()->activated(2);
        // Typing and erasing leaves an entry that was touched but is empty. It must count as no
        // new password, not as an empty one to be hashed.
        QTest::keyClicks(password(), "x");
        QTest::keyClick(password(), Qt::Key_Backspace); // emptied again

        button("BitBtnGEM")->click();
        QCOMPARE(storedPassword("HANS"), before);
        QVERIFY(PasswordHash::check("hans-kode", storedPassword("HANS")).matches);
    }

    void theEntryNeverShowsTheStoredValue()
    {
        open("SYSADM", 0);
        QVERIFY(password()->text().isEmpty());
        choose("HANS");
        QVERIFY(password()->text().isEmpty());
        QTest::keyClicks(password(), "ny");
        QCOMPARE(users()->state(), DatasetState::Edit); // typing a password starts editing
        QCOMPARE(button("BitBtnSLET")->text(), QString("Fortr&yd"));
        // While a change is open, this button abandons it instead of deleting the user, and asks
        // no question.
        button("BitBtnSLET")->click();
        QVERIFY(password()->text().isEmpty());
        QVERIFY(m_data->responder().shown().isEmpty());
        QVERIFY(PasswordHash::check("hans-kode", storedPassword("HANS")).matches);
    }

    void movingAwayWithATypedPasswordSavesItsHash()
    {
        open("SYSADM", 0);
        choose("HANS");
        password()->setFocus();
        QTest::keyClicks(password(), "ny-kode");
        // Page Down from the password field goes to the next row, from HANS to LIS, and saves the
        // open change on the way.
        press(Qt::Key_PageDown);
        QCOMPARE(users()->text("BRUGERNAVN"), QString("LIS"));
        QVERIFY(PasswordHash::check("ny-kode", storedPassword("HANS")).matches);
        QVERIFY(password()->text().isEmpty());
    }

    void anAdministratorDeletesAnyUserAfterTheQuestion()
    {
        open("SYSADM", 0);
        // The first click is answered No and must leave the three rows; the second is answered
        // Yes.
        m_data->responder().answer(QMessageBox::No);
        button("BitBtnSLET")->click();
        QCOMPARE(m_data->responder().last().title, QString("Slet post"));
        QCOMPARE(m_data->responder().last().text,
                 QString("Skal brugeren slettes?\r\nHandlingen kan ikke fortrydes."));
        QCOMPARE(users()->rowCount(), 3);
        m_data->responder().answer(QMessageBox::Yes);
        button("BitBtnSLET")->click(); // the own row
        QVERIFY(storedPassword("SYSADM").isEmpty());
        QCOMPARE(users()->rowCount(), 2);
        // The deletion is committed at once: three users less SYSADM leaves HANS and LIS.
        QCOMPARE(committedUsers(), 2);
    }

    void searchingTheKeyFindsThatNumberOnly()
    {
        // Nine more users after the first three bring the keys up to 12, so several keys begin
        // with 1.
        for (int user = 4; user <= 12; ++user)
            addUser(QString("BRUGER%1").arg(user), 1, "kode");
        open("SYSADM", 0);
        // Starts from the last row, so that reaching key 1 is a real move.
        users()->last();
        // The text grows from 1 to 12 to 123. "1" must find key 1 and not 10, 11 or 12, and a
        // number without a match leaves the row where it was.
        QTest::keyClicks(searchText(), "1");
        QCOMPARE(users()->value("BRUGERID").toInt(), 1);
        QTest::keyClicks(searchText(), "2");
        QCOMPARE(users()->value("BRUGERID").toInt(), 12);
        QTest::keyClicks(searchText(), "3");
        QCOMPARE(users()->value("BRUGERID").toInt(), 12); // 123 does not exist
    }

    void otherLevelsSeeAndChangeOnlyTheirOwnPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("userLevel");
        QTest::newRow("level 1") << "HANS" << 1;
        QTest::newRow("level 2") << "LIS" << 2;
    }

    void otherLevelsSeeAndChangeOnlyTheirOwnPassword()
    {
        QFETCH(QString, user);
        QFETCH(int, userLevel);
        open(user, userLevel);
        QCOMPARE(users()->rowCount(), 1);
        QCOMPARE(users()->text("BRUGERNAVN"), user);
        QVERIFY(!name()->isEnabled());
        QVERIFY(!level()->isEnabled());
        for (const char* name : {"BitBtnOPRET", "BitBtnGEM", "BitBtnSLET"})
            QVERIFY2(!button(name)->isEnabled(), name);
        QVERIFY(!m_window->findChild<QAction*>("Opret1")->isEnabled());
        // The shortcuts reach the actions without the disabled buttons, so they are tried
        // separately: no insert may begin and no question appear.
        press(Qt::Key_N, Qt::ControlModifier);
        press(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(users()->state(), DatasetState::Browse);
        QVERIFY(m_data->responder().shown().isEmpty());

        // Typing a password opens an edit of the own row, which enables saving and turns the
        // delete button into one that abandons the change.
        QTest::keyClicks(password(), "egen-kode");
        QVERIFY(button("BitBtnGEM")->isEnabled());
        QCOMPARE(button("BitBtnSLET")->text(), QString("Fortr&yd"));
        QVERIFY(button("BitBtnSLET")->isEnabled());
        button("BitBtnGEM")->click();
        QVERIFY(PasswordHash::check("egen-kode", storedPassword(user)).matches);

        QTest::keyClicks(password(), "fortrudt");
        password()->setFocus();
        press(Qt::Key_Delete, Qt::ControlModifier); // the menu's Slet abandons the change
        QCOMPARE(users()->state(), DatasetState::Browse);
        QVERIFY(PasswordHash::check("egen-kode", storedPassword(user)).matches);
        // The row is still there, so the shortcut abandoned the edit and did not delete the user.
        QCOMPARE(users()->rowCount(), 1);
    }
};

MANDROL_TEST(TfmBRUGERETest)
#include "TfmBRUGERETest.moc"
