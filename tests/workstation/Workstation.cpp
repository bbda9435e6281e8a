#include "workstation/Workstation.h"

#include "codetables/CodeTableWindows.h"
#include "codetables/ReferenceTableEditor.h"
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

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace mandrol::test
{

namespace
{

constexpr int DetailsTab = 1;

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
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// A line of its own per message; the box's line breaks become " / ".
QString oneLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    line.replace(u'\r', QStringLiteral(" / "));
    line.replace(u'\n', QStringLiteral(" / "));
    return line;
}

} // namespace

Workstation::Workstation()
{
    registerCodeTableWindows();
    m_data = std::make_unique<TdmMandrol>();
    m_data->create(ConfigFile());
    m_host = std::make_unique<CardHost>();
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
    };
}

Workstation::~Workstation()
{
    closeWindows();
}

QStringList Workstation::run(const QString& line)
{
    QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    const QString name = words.isEmpty() ? QString() : words.takeFirst();
    const auto command = m_commands.constFind(name);
    QString result = QStringLiteral("error unknown command");
    if (command != m_commands.cend())
        result = (*command)(words);
    QCoreApplication::processEvents();
    return newMessages() << result;
}

QStringList Workstation::newMessages()
{
    QStringList lines;
    for (; m_reported < m_responder.shown().size(); ++m_reported) {
        const Message& message = m_responder.shown().at(m_reported);
        QString line = message.title + QStringLiteral(": ") + message.text;
        if (!message.details.isEmpty())
            line += QStringLiteral(" [Vis detaljer: ") + message.details + u']';
        lines << QStringLiteral("message ") + oneLine(line);
    }
    return lines;
}

QString Workstation::login(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return QStringLiteral("error login USER PASSWORD");
    TfmLOGIN dialog;
    dialog.show();
    typeInto(dialog.edBRUGERNAVN, arguments.at(0));
    typeInto(dialog.edPASSWORD, arguments.at(1));
    QTest::mouseClick(dialog.BitBtnLogin, Qt::LeftButton);
    if (dialog.result() != QDialog::Accepted)
        return QStringLiteral("error login refused");
    Session::start(dialog.edBRUGERNAVN->text(), dialog.loginLevel());
    return QStringLiteral("ok");
}

QString Workstation::openCard()
{
    closeCard();
    m_card = m_host->openCard();
    return m_card ? QStringLiteral("ok") : QStringLiteral("error no record card");
}

QString Workstation::gotoMember(const QStringList& arguments)
{
    if (!m_card || arguments.size() != 1)
        return QStringLiteral("error goto-member PERSONID on an open card");
    Dataset& members = m_card->tables().members();
    const int personId = arguments.at(0).toInt();
    bool found = false;
    try {
        found = members.locate(
            [&](int row) { return members.valueAt(row, QStringLiteral("PERSONID")).toInt() == personId; });
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
        return QStringLiteral("error refused");
    }
    return found ? QStringLiteral("ok") : QStringLiteral("error no such member");
}

QString Workstation::editMember(const QStringList& arguments)
{
    if (!m_card || arguments.size() < 2)
        return QStringLiteral("error edit-member FIELD TEXT on an open card");
    m_card->PageControl1->setCurrentIndex(DetailsTab);
    auto* field = m_card->findChild<DbEdit*>(QStringLiteral("dbe") + arguments.at(0));
    if (!field)
        return QStringLiteral("error no field ") + arguments.at(0);
    typeInto(field, arguments.mid(1).join(u' '));
    return QStringLiteral("ok");
}

QString Workstation::memberValue(const QStringList& arguments)
{
    if (!m_card || arguments.size() != 1)
        return QStringLiteral("error member? FIELD on an open card");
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
    QTest::mouseClick(m_card->BitBtnGEM, Qt::LeftButton);
    return QStringLiteral("ok");
}

QString Workstation::openCodes(const QStringList& arguments)
{
    const WindowRegistry::Entry* entry =
        arguments.size() == 1 ? WindowRegistry::find(arguments.at(0)) : nullptr;
    if (!entry)
        return QStringLiteral("error open-codes WINDOWCLASS");
    delete m_codes.data();
    m_codes = qobject_cast<ReferenceTableEditor*>(entry->create(nullptr));
    if (!m_codes)
        return QStringLiteral("error not a code-table window");
    m_codes->show();
    QApplication::setActiveWindow(m_codes);
    return QTest::qWaitForWindowActive(m_codes) ? QStringLiteral("ok")
                                                : QStringLiteral("error window not shown");
}

QString Workstation::addCode(const QStringList& arguments)
{
    if (!m_codes || arguments.isEmpty())
        return QStringLiteral("error add-code COLUMN=TEXT... on an open code table");
    QTest::mouseClick(m_codes->findChild<QPushButton*>(QStringLiteral("BitBtnOPRET")),
                      Qt::LeftButton);
    for (const QString& assignment : arguments) {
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
    for (int row = 0; row < table.rowCount(); ++row)
        values << table.valueAt(row, arguments.at(0)).toString().trimmed();
    return QStringLiteral("ok ") + values.join(u',');
}

QString Workstation::print(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return QStringLiteral("error print REPORTKEY");
    TfmKRITERIER window;
    window.setReportKey(arguments.at(0));
    int rows = -1;
    window.setOutput(
        [&rows](const PrintJob& job) { rows = job.printQuery ? job.printQuery->rowCount() : 0; });
    window.show();
    QCoreApplication::processEvents();
    if (!window.isVisible())
        return QStringLiteral("error window closed");
    QTest::mouseClick(window.BitBtnUDSKRIV, Qt::LeftButton);
    return rows < 0 ? QStringLiteral("error nothing printed")
                    : QStringLiteral("ok printed %1 rows").arg(rows);
}

QString Workstation::importWorkbook(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return QStringLiteral("error import PATH");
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
    closeWindows();
    m_data.reset(); // the normal end commits
    m_quit = true;
    return QStringLiteral("ok");
}

// As the user closes it; the card then asks about pending changes and frees itself.
void Workstation::closeCard()
{
    if (!m_card)
        return;
    m_card->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Workstation::closeWindows()
{
    delete m_codes.data();
    closeCard();
    m_host.reset();
}

} // namespace mandrol::test
