#pragma once

#include "common/ScriptedResponder.h"
#include "recordcard/CardHost.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace mandrol
{
class ReferenceTableEditor;
class TdmMandrol;
} // namespace mandrol

namespace mandrol::test
{

// One running copy of the program for the several-workstation tests: the data module on the
// MANDROL.ini named by MANDROL_INI, the login dialog, a record card, a code-table window, the
// criteria window and the DeMars import, worked through their controls by line commands.
// Message boxes are answered with their default button and reported with the command's answer,
// their details after "Vis detaljer:".
class Workstation
{
public:
    Workstation();
    ~Workstation();

    // Runs one command line; the answer's last line starts with "ok" or "error".
    QStringList run(const QString& line);
    bool hasQuit() const { return m_quit; }

private:
    using Command = std::function<QString(const QStringList& arguments)>;

    QString login(const QStringList& arguments);
    QString openCard();
    QString gotoMember(const QStringList& arguments);
    QString editMember(const QStringList& arguments);
    QString memberValue(const QStringList& arguments);
    QString memberState();
    QString save();
    QString openCodes(const QStringList& arguments);
    QString addCode(const QStringList& arguments);
    QString typeCodeAndSave(const QStringList& assignments);
    QString codes(const QStringList& arguments);
    QString print(const QStringList& arguments);
    QString importWorkbook(const QStringList& arguments);
    QString quit();
    // soak SECONDS OPERATIONS SEED COLUMN TAG EARLYSECONDS: random work on the open card and
    // code table; the answer is its journal (see SoakRun).
    QString soak(const QStringList& arguments);
    // Saving over another workstation's change, and lists that follow the other's saves.
    QString answer(const QStringList& arguments);
    QString deleteMember();
    QString caption();
    QString editCode(const QStringList& arguments);
    QString deleteCode(const QStringList& arguments);
    QString activateCard();
    QString choices(const QStringList& arguments);
    bool locateCode(const QString& assignment);
    void addConflictCommands();

    void closeCard();
    void closeWindows();
    QStringList newMessages();

    ScriptedResponder m_responder;
    std::unique_ptr<TdmMandrol> m_data;
    std::unique_ptr<CardHost> m_host;
    QPointer<TfmSTAMKORT> m_card;
    QPointer<ReferenceTableEditor> m_codes;
    QHash<QString, Command> m_commands;
    qsizetype m_reported = 0;
    QStringList m_soakLines;
    bool m_quit = false;
};

} // namespace mandrol::test
