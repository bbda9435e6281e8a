/*
 * Operates the program's real windows from lines of text, so that a test can steer this process as
 * one user at one desk. run() splits a line at blanks, finds the first word in a table of commands
 * and calls its function with the rest. The answer is the message boxes not yet reported, then the
 * lines of a soak run if there was one, and last a single result that begins with "ok" or "error".
 * Commands share one record card and one code table, which open-card and open-codes must open
 * first. For commands that press a button, "ok" mostly means pressed; a refusal by the program
 * shows up in the message lines.
 */
#include "workstation/Workstation.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "workstation/SoakRun.h"

#include "codetables/CodeTableWindows.h"
#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "import/TfmIMPEXCEL.h"
#include "recordcard/RecordCardDatasets.h"
#include "reports/TfmKRITERIER.h"
#include "shell/Session.h"
#include "shell/TfmLOGIN.h"
#include "shell/WindowRegistry.h"
#include "ui/DbEdit.h"
#include "ui/DbErrorText.h"
#include "ui/FileDialogService.h"
#include "ui/ReferenceTableEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace mandrol::test
{

namespace
{

// The switch has no default, so a compiler can warn when a state is added. A value outside the
// enumeration gives an empty text.
QString stateName(DatasetState state)
{
    switch (state) {
    case DatasetState::Inactive:
        return QStringLiteral("inactive");
    case DatasetState::Browse:
        return QStringLiteral("browse");
    case DatasetState::Insert:
        return QStringLiteral("insert");
    case DatasetState::Edit:
        return QStringLiteral("edit");
    }
    return {};
}

// Types into a field as the user does: the old text selected and typed over.
void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    // Delete is a key press of its own because an empty text sends no keys: without it, typing ""
    // would leave the old content in place. Real key events also raise the signals for user edits,
    // which setText() would not.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// A line of its own per message; the box's line breaks become " / ".
QString oneLine(const QString& text)
{
    QString line = text;
    // The pair goes first. If the single characters were replaced before it, "A\r\nB" would become
    // "A" and "B" with two separators between them instead of one.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    line.replace(u'\r', QStringLiteral(" / "));
    line.replace(u'\n', QStringLiteral(" / "));
    return line;
}

} // namespace

Workstation::Workstation()
{
    // Makes the code-table windows known to the registry, where open-codes looks them up by class
    // name.
    registerCodeTableWindows();
    m_data = std::make_unique<TdmMandrol>();
    m_data->create(ConfigFile());
    m_host = std::make_unique<CardHost>();
    // The functions capture this, so the object must stay where it was built. Names that end in
    // "?" ask for something and put the answer after "ok".
    m_commands = {
        {QStringLiteral("login"), [this](const QStringList& a) { return login(a); }},
        {QStringLiteral("open-card"), [this](const QStringList&) { return openCard(); }},
        {QStringLiteral("goto-member"), [this](const QStringList& a) { return gotoMember(a); }},
        {QStringLiteral("edit-member"), [this](const QStringList& a) { return editMember(a); }},
        {QStringLiteral("member?"), [this](const QStringList& a) { return memberValue(a); }},
        {QStringLiteral("state?"), [this](const QStringList&) { return memberState(); }},
        {QStringLiteral("save"), [this](const QStringList&) { return save(); }},
        {QStringLiteral("open-codes"), [this](const QStringList& a) { return openCodes(a); }},
        {QStringLiteral("add-code"), [this](const QStringList& a) { return addCode(a); }},
        {QStringLiteral("codes?"), [this](const QStringList& a) { return codes(a); }},
        {QStringLiteral("print"), [this](const QStringList& a) { return print(a); }},
        {QStringLiteral("import"), [this](const QStringList& a) { return importWorkbook(a); }},
        {QStringLiteral("quit"), [this](const QStringList&) { return quit(); }},
        {QStringLiteral("soak"), [this](const QStringList& a) { return soak(a); }},
    };
    addConflictCommands();
}

void Workstation::addConflictCommands()
{
    // Inserting a whole hash adds its entries to those already there. A name used in both tables
    // would end up with the function given here.
    m_commands.insert(QHash<QString, Command>{
        {QStringLiteral("answer"), [this](const QStringList& a) { return answer(a); }},
        {QStringLiteral("delete-member"), [this](const QStringList&) { return deleteMember(); }},
        {QStringLiteral("caption?"), [this](const QStringList&) { return caption(); }},
        {QStringLiteral("edit-code"), [this](const QStringList& a) { return editCode(a); }},
        {QStringLiteral("delete-code"), [this](const QStringList& a) { return deleteCode(a); }},
        {QStringLiteral("activate-card"), [this](const QStringList&) { return activateCard(); }},
        {QStringLiteral("choices?"), [this](const QStringList& a) { return choices(a); }},
    });
}

Workstation::~Workstation()
{
    // Done in the body, while the members still exist, since closing the card may ask about
    // changes and need the data. After quit it runs a second time and must then find nothing to
    // close.
    closeWindows();
}

QStringList Workstation::run(const QString& line)
{
    // Runs of blanks count as one and are lost: "edit-member X a  b" types "a b" with a single
    // blank. An empty line gives an empty name, which is answered as an unknown command.
    QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    const QString name = words.isEmpty() ? QString() : words.takeFirst();
    const auto command = m_commands.constFind(name);
    QString result = QStringLiteral("error unknown command");
    if (command != m_commands.cend())
        result = (*command)(words);
    // Handles what the command left in the event queue, so that a box raised by it is reported
    // with this command and not with the next.
    QCoreApplication::processEvents();
    // The result comes last, so a reader knows that the answer is complete when it arrives. The
    // exchange empties the soak lines, so they are given once.
    return newMessages() << std::exchange(m_soakLines, {}) << result;
}

QStringList Workstation::newMessages()
{
    QStringList lines;
    // m_reported is the index of the first box not yet told. With 5 boxes shown and m_reported at
    // 3, boxes 3 and 4 are reported and the index moves to 5.
    for (; m_reported < m_responder.shown().size(); ++m_reported) {
        const Message& message = m_responder.shown().at(m_reported);
        QString line = message.title + QStringLiteral(": ") + message.text;
        if (!message.details.isEmpty())
            line += QStringLiteral(" [Vis detaljer: ") + message.details + u']';
        lines << QStringLiteral("message ") + oneLine(line);
    }
    return lines;
}

// Fills in and clicks the real login window without a modal loop, then reads its result. As the
// line is split at blanks, neither name nor password can contain one.
QString Workstation::login(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return QStringLiteral("error login USER PASSWORD");
    TfmLOGIN dialog;
    dialog.show();
    typeInto(test::component<QLineEdit>(dialog, "edBRUGERNAVN"), arguments.at(0));
    typeInto(test::component<QLineEdit>(dialog, "edPASSWORD"), arguments.at(1));
    QTest::mouseClick(test::component<QPushButton>(dialog, "BitBtnLogin"), Qt::LeftButton);
    if (dialog.result() != QDialog::Accepted)
        return QStringLiteral("error login refused");
    // The session starts after acceptance and takes its name and level from the dialog, not from
    // the words of the command.
    Session::start(dialog.userName(), dialog.loginLevel());
    return QStringLiteral("ok");
}

QString Workstation::openCard()
{
    // A card already open is closed first, so its question about pending changes comes before the
    // new card exists.
    closeCard();
    m_card = m_host->openCard();
    return m_card ? QStringLiteral("ok") : QStringLiteral("error no record card");
}

QString Workstation::gotoMember(const QStringList& arguments)
{
    if (!m_card || arguments.size() != 1)
        return QStringLiteral("error goto-member PERSONID on an open card");
    Dataset& members = m_card->tables().members();
    // A word that is not a number becomes 0 and is then searched for like any other id.
    const int personId = arguments.at(0).toInt();
    bool found = false;
    try {
        found = members.locate([&](int row) {
            return members.valueAt(row, QStringLiteral("PERSONID")).toInt() == personId;
        });
    } catch (const fb::DbError& error) {
        // Shown as a box, the way a user would meet it, and the command still answers instead of
        // letting the exception leave run().
        DbErrorText::show(error);
        return QStringLiteral("error refused");
    }
    return found ? QStringLiteral("ok") : QStringLiteral("error no such member");
}

QString Workstation::editMember(const QStringList& arguments)
{
    if (!m_card || arguments.size() < 2)
        return QStringLiteral("error edit-member FIELD TEXT on an open card");
    // The tab is brought to the front before the search, as a page may not be built until it is
    // shown.
    test::showTab(*m_card, QStringLiteral("STAMKORT"));
    auto* field = m_card->findChild<DbEdit*>(QStringLiteral("dbe") + arguments.at(0));
    if (!field)
        return QStringLiteral("error no field ") + arguments.at(0);
    // The words after the field name are joined again, so the text may hold single blanks. Nothing
    // is saved here; that takes the save command.
    typeInto(field, arguments.mid(1).join(u' '));
    return QStringLiteral("ok");
}

QString Workstation::memberValue(const QStringList& arguments)
{
    if (!m_card || arguments.size() != 1)
        return QStringLiteral("error member? FIELD on an open card");
    // Read from the dataset's current row, not from the field on the screen.
    return QStringLiteral("ok ") + m_card->tables().members().text(arguments.at(0));
}

QString Workstation::memberState()
{
    if (!m_card)
        return QStringLiteral("error no record card");
    return QStringLiteral("ok ") + stateName(m_card->tables().members().state());
}

QString Workstation::save()
{
    if (!m_card)
        return QStringLiteral("error no record card");
    // Tells that the button was pressed, not that the row was stored. The message lines and
    // "state?" show how it went.
    QTest::mouseClick(test::component<QPushButton>(*m_card, "BitBtnGEM"), Qt::LeftButton);
    return QStringLiteral("ok");
}

QString Workstation::openCodes(const QStringList& arguments)
{
    const WindowRegistry::Entry* entry =
        arguments.size() == 1 ? WindowRegistry::find(arguments.at(0)) : nullptr;
    // Tested before the old window is deleted, so a mistyped class name leaves the open code table
    // as it was.
    if (!entry)
        return QStringLiteral("error open-codes WINDOWCLASS");
    delete m_codes.data();
    m_codes = qobject_cast<ReferenceTableEditor*>(entry->create(nullptr));
    // The registry also creates windows of other kinds; the cast gives null for those.
    if (!m_codes)
        return QStringLiteral("error not a code-table window");
    m_codes->show();
    QApplication::setActiveWindow(m_codes);
    // Waits until the window is really active, because the commands that follow set focus and send
    // keys to its fields.
    return QTest::qWaitForWindowActive(m_codes) ? QStringLiteral("ok")
                                                : QStringLiteral("error window not shown");
}

QString Workstation::addCode(const QStringList& arguments)
{
    if (!m_codes || arguments.isEmpty())
        return QStringLiteral("error add-code COLUMN=TEXT... on an open code table");
    QTest::mouseClick(m_codes->findChild<QPushButton*>(QStringLiteral("BitBtnOPRET")),
                      Qt::LeftButton);
    return typeCodeAndSave(arguments);
}

// Types COLUMN=TEXT into the code table's fields and presses "Gem".
QString Workstation::typeCodeAndSave(const QStringList& assignments)
{
    // Stops at the first unknown column. What was typed before it stays in the fields, and the
    // save button is not pressed.
    for (const QString& assignment : assignments) {
        // Splits at the first "=" only: "K=a=b" puts "a=b" into K, and "K=" or a bare "K" empties
        // the field. An assignment is one word of the command line, so its text cannot contain a
        // blank.
        const QString column = assignment.section(u'=', 0, 0);
        auto* field = qobject_cast<QLineEdit*>(m_codes->fieldEditor(column));
        if (!field)
            return QStringLiteral("error no field ") + column;
        typeInto(field, assignment.section(u'=', 1));
    }
    QTest::mouseClick(m_codes->findChild<QPushButton*>(QStringLiteral("BitBtnGEM")),
                      Qt::LeftButton);
    return QStringLiteral("ok");
}

QString Workstation::codes(const QStringList& arguments)
{
    if (!m_codes || arguments.size() != 1)
        return QStringLiteral("error codes? COLUMN on an open code table");
    const Dataset& table = *m_codes->dataset();
    QStringList values;
    // Values come in the table's row order without surrounding blanks. A table with no rows
    // answers "ok " with nothing after it.
    for (int row = 0; row < table.rowCount(); ++row)
        values << table.valueAt(row, arguments.at(0)).toString().trimmed();
    return QStringLiteral("ok ") + values.join(u',');
}

// The button the next message box is answered with: save, discard, cancel, yes or no.
QString Workstation::answer(const QStringList& arguments)
{
    static const QHash<QString, QMessageBox::StandardButton> buttons = {
        {QStringLiteral("save"), QMessageBox::Save},
        {QStringLiteral("discard"), QMessageBox::Discard},
        {QStringLiteral("cancel"), QMessageBox::Cancel},
        {QStringLiteral("yes"), QMessageBox::Yes},
        {QStringLiteral("no"), QMessageBox::No},
    };
    // value(0) gives an empty text for an empty list, so the lookup can come before the count is
    // tested. The count then refuses extra words such as "yes no".
    const auto button = buttons.constFind(arguments.value(0));
    if (arguments.size() != 1 || button == buttons.cend())
        return QStringLiteral("error answer save|discard|cancel|yes|no");
    m_responder.answer(*button);
    return QStringLiteral("ok");
}

// "Slet" on the details tab; the question is answered Yes unless told otherwise.
QString Workstation::deleteMember()
{
    if (!m_card)
        return QStringLiteral("error no record card");
    // The tab decides what is deleted: with the decorations in front, a button of this name
    // deletes a decoration instead of the member.
    test::showTab(*m_card, QStringLiteral("STAMKORT"));
    QTest::mouseClick(test::component<QPushButton>(*m_card, "BitBtnSLET"), Qt::LeftButton);
    return QStringLiteral("ok");
}

QString Workstation::caption()
{
    if (!m_card)
        return QStringLiteral("error no record card");
    return QStringLiteral("ok ") + m_card->windowTitle();
}

// Looks for the row whose column equals the text after the first "=", ignoring blanks around the
// stored value. The callers must have checked that a code table is open.
bool Workstation::locateCode(const QString& assignment)
{
    Dataset& table = *m_codes->dataset();
    const QString column = assignment.section(u'=', 0, 0);
    const QString value = assignment.section(u'=', 1);
    return table.locate(
        [&](int row) { return table.valueAt(row, column).toString().trimmed() == value; });
}

// edit-code KEYCOLUMN=KEY COLUMN=TEXT...: types into the row's fields and presses "Gem".
QString Workstation::editCode(const QStringList& arguments)
{
    if (!m_codes || arguments.size() < 2)
        return QStringLiteral("error edit-code KEYCOLUMN=KEY COLUMN=TEXT... on an open code table");
    // The first argument just finds the row and is not typed. "edit-code K=7 N=New" goes to the
    // row where K is 7 and types New into N. Without a match nothing is typed, so another row
    // cannot be changed by mistake.
    if (!locateCode(arguments.first()))
        return QStringLiteral("error no such code");
    return typeCodeAndSave(arguments.mid(1));
}

QString Workstation::deleteCode(const QStringList& arguments)
{
    if (!m_codes || arguments.size() != 1)
        return QStringLiteral("error delete-code KEYCOLUMN=KEY on an open code table");
    // The row is found before the click, so that a wrong key does not delete whichever row happens
    // to be current.
    if (!locateCode(arguments.first()))
        return QStringLiteral("error no such code");
    QTest::mouseClick(m_codes->findChild<QPushButton*>(QStringLiteral("BitBtnSLET")),
                      Qt::LeftButton);
    return QStringLiteral("ok");
}

// The user comes back to the card from elsewhere in the program.
QString Workstation::activateCard()
{
    if (!m_card)
        return QStringLiteral("error no record card");
    // The window is activated first, because a focus set in an inactive window takes effect only
    // once it becomes active. The tabs get the focus last and so keep it.
    QApplication::setActiveWindow(m_host.get());
    m_host->setFocus();
    test::cardTabs(*m_card)->setFocus();
    return QStringLiteral("ok");
}

// The texts of a drop-down on the card, its page built first when needed.
QString Workstation::choices(const QStringList& arguments)
{
    if (!m_card || arguments.size() != 1)
        return QStringLiteral("error choices? CONTROL on an open card");
    QTabWidget* tabs = test::cardTabs(*m_card);
    const int shown = tabs->currentIndex();
    auto* combo = m_card->findChild<QComboBox*>(arguments.first());
    // Shows one page after another until the control exists. A control that is already built ends
    // the loop before the first switch, so the card does not change pages needlessly.
    for (int tab = 0; !combo && tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        combo = m_card->findChild<QComboBox*>(arguments.first());
    }
    // Restored whether or not the control was found, so the question leaves the user's tab in
    // front.
    tabs->setCurrentIndex(shown);
    if (!combo)
        return QStringLiteral("error no control ") + arguments.first();
    QStringList texts;
    for (int item = 0; item < combo->count(); ++item)
        texts << combo->itemText(item).trimmed();
    return QStringLiteral("ok ") + texts.join(u',');
}

QString Workstation::print(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return QStringLiteral("error print REPORTKEY");
    TfmKRITERIER window;
    window.setReportKey(arguments.at(0));
    // Stays -1 unless the output function is called, which separates "nothing printed" from a
    // report with 0 rows.
    int rows = -1;
    // Takes the place of the printer: the job's rows are counted and nothing reaches paper. A job
    // without a print query counts as 0 rows.
    window.setOutput(
        [&rows](const PrintJob& job) { rows = job.printQuery ? job.printQuery->rowCount() : 0; });
    window.show();
    QCoreApplication::processEvents();
    // The window can close itself while it is being shown; clicking its button would then make no
    // sense.
    if (!window.isVisible())
        return QStringLiteral("error window closed");
    QTest::mouseClick(test::component<QPushButton>(window, "BitBtnUDSKRIV"), Qt::LeftButton);
    return rows < 0 ? QStringLiteral("error nothing printed")
                    : QStringLiteral("ok printed %1 rows").arg(rows);
}

QString Workstation::importWorkbook(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return QStringLiteral("error import PATH");
    // Set before the click, as the file dialog is asked for while the open button is being
    // handled. It is cleared at the end so that a later file question does not get this path. The
    // path is one word and cannot contain blanks.
    FileDialogService::setResponder(
        [path = arguments.at(0)](const FileDialogRequest&) { return path; });
    TfmIMPEXCEL dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sbOPEN")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtnIMPORT")),
                      Qt::LeftButton);
    FileDialogService::setResponder({});
    return QStringLiteral("ok");
}

QString Workstation::quit()
{
    // The windows go first, while the data module still exists, so that the card can save pending
    // changes before the final commit.
    closeWindows();
    m_data.reset(); // the normal end commits
    m_quit = true;
    return QStringLiteral("ok");
}

QString Workstation::soak(const QStringList& arguments)
{
    if (!m_card || !m_codes || arguments.size() != 6)
        return QStringLiteral("error soak SECONDS OPERATIONS SEED COLUMN TAG EARLYSECONDS on an "
                              "open card and code table");
    // The values follow the order of SoakPlan's fields. A number that cannot be read becomes 0;
    // with 0 seconds the run makes its first round of operations and stops.
    const SoakPlan plan{arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toUInt(),
                        arguments.at(3),         arguments.at(4),         arguments.at(5).toInt()};
    // The run blocks until it is over and empties the shared list of boxes as it goes, so the old
    // m_reported would no longer fit that list. The lines wait in m_soakLines until run() puts
    // them before the result.
    m_soakLines = SoakRun(*m_card, *m_codes, m_responder, plan).run();
    // The boxes it met are counted in its journal, not repeated one by one.
    m_reported = m_responder.shown().size();
    return QStringLiteral("ok");
}

// As the user closes it; the card then asks about pending changes and frees itself.
void Workstation::closeCard()
{
    if (!m_card)
        return;
    m_card->parentWidget()->close();
    // A deferred delete normally waits for the event loop; sending it here makes sure the card is
    // gone before the caller opens another or destroys the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Workstation::closeWindows()
{
    // From the inside out: the code table, then the card, then the host that opened the card. Each
    // step accepts that its window is already gone.
    delete m_codes.data();
    closeCard();
    m_host.reset();
}

} // namespace mandrol::test
