#include "CardHost.h"
#include "SmallCompany.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/ScriptedResponder.h"
#include "common/TestDatabase.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/IniFile.h"
#include "data/TdmMandrol.h"
#include "data/fb/Statement.h"
#include "recordcard/RecordCardDatasets.h"
#include "shell/Session.h"
#include "shell/UserRights.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

using namespace mandrol;

// A record card workstation that a test kills in the middle of its work, on the database that
// MANDROL_INI names. In last-name order Anders's address is saved with "&Gem", Bo's is stored by
// moving on to the next member, and Carl's is left in the middle of an edit; then it writes
// "ready" and waits.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    test::ScriptedResponder responder;
    TdmMandrol module;
    if (module.create(ConfigFile()) != TdmMandrol::StartResult::Started)
        return 1;
    int level = 0; // a served database is opened at the login
    if (module.awaitsServerLogin() &&
        module.logInToServer(QStringLiteral("SYSADM"), test::TestDatabase::firstAdminPassword(),
                             &level) != TdmMandrol::ServerLogin::Accepted)
        return 1;
    Session::start(QStringLiteral("TEST"), UserRights::FuldAdgang);
    test::SmallCompany company(module.IBTransaction1());
    module.commitRetaining();
    IniFile ini(ConfigFile::pathInUse());
    ini.writeInteger(QStringLiteral("Stamkort"), QStringLiteral("SøgPå"), 1);
    if (!ini.save())
        return 1;

    test::CardHost host;
    TfmSTAMKORT* card = host.openCard();
    test::showTab(*card, QStringLiteral("STAMKORT")); // the overview only shows
    Dataset& members = card->tables().members();
    members.setValue(QStringLiteral("ADRESSE"), QStringLiteral("Gemt vej 1"));
    test::component<QPushButton>(*card, "BitBtnGEM")->click();
    test::component<QAction>(*card, "Nste1")->trigger();
    members.setValue(QStringLiteral("ADRESSE"), QStringLiteral("Flyttet vej 1"));
    test::component<QAction>(*card, "Nste1")->trigger();
    members.setValue(QStringLiteral("ADRESSE"), QStringLiteral("Redigeres vej 1"));
    // Only a workstation that got that far is worth killing.
    const QVariant stored =
        fb::Statement(module.IBTransaction1(),
                      QStringLiteral("SELECT ADRESSE FROM STAMKORT WHERE FORNAVNE = 'Bo'"))
            .executeScalar();
    if (stored != QStringLiteral("Flyttet vej 1") || members.state() != DatasetState::Edit ||
        members.value(QStringLiteral("FORNAVNE")) != QStringLiteral("Carl"))
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
