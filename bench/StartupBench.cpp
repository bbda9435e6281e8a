// Times the program's start up to the login window (splash, data module with its tables, main
// window and companions, the login dialog shown) and the login check with the real hash.
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/Components.h"
#include "common/TestDataModule.h"

#include "shell/Startup.h"
#include "shell/TfmLOGIN.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace mandrol::bench
{

void benchStartup()
{
    Startup startup;
    const Timing starting = measure([&] {
        if (!startup.prepare())
            throw std::runtime_error("the program did not start");
        startup.closeSplash();
        startup.loginDialog()->show();
        QCoreApplication::processEvents();
    });
    report(QStringLiteral("start-up to the login window"), starting);
    TfmLOGIN& login = *startup.loginDialog();
    test::component<QLineEdit>(login, "edBRUGERNAVN")->setText(QStringLiteral("SYSADM"));
    test::component<QLineEdit>(login, "edPASSWORD")
        ->setText(test::TestDataModule::firstAdminPassword());
    const Timing checking =
        measure([&] { test::component<QPushButton>(login, "BitBtnLogin")->click(); });
    if (login.result() != QDialog::Accepted)
        throw std::runtime_error("the login was refused");
    report(QStringLiteral("login check (real password hash)"), checking);
}

} // namespace mandrol::bench
