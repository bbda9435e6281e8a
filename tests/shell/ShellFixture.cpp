/*
 * Gives window tests a data module, users in BRUGERE and a way through the first login. TMPDIR is
 * redirected for as long as the fixture lives, so windows that use it should be created and
 * destroyed within that time. Users are inserted in the module's own transaction and not committed
 * here.
 */
#include "ShellFixture.h"

#include "common/Components.h"
#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "data/fb/Statement.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace mandrol::test
{

ShellFixture::ShellFixture(bool withSampleCompany) : m_data(withSampleCompany)
{
    m_previousTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_tempDir.path().toUtf8());
}

ShellFixture::~ShellFixture()
{
    // An unset variable and an empty one both read as empty, so either ends up unset.
    if (m_previousTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_previousTmp);
}

void ShellFixture::addUser(const QString& name, const QString& password, int level)
{
    insertUser(name, PasswordHash::hash(password, 1000), level);
}

void ShellFixture::addLegacyUser(const QString& name, const QString& password, int level)
{
    insertUser(name, password, level);
}

void ShellFixture::insertUser(const QString& name, const QString& stored, int level)
{
    fb::Statement insert(m_data.transaction(),
                         QStringLiteral("INSERT INTO BRUGERE (BRUGERNAVN, BRUGERPASSWORD, "
                                        "BRUGERNIVEAU) VALUES (?, ?, ?)"));
    insert.execute({name, stored, level});
    // The insert goes past the dataset, which would not show the new row without a refresh.
    m_data.module().taBRUGERE->refresh();
}

QString ShellFixture::storedPassword(const QString& name)
{
    fb::Statement select(m_data.transaction(),
                         QStringLiteral("SELECT BRUGERPASSWORD FROM BRUGERE WHERE BRUGERNAVN = ?"));
    return select.executeScalar({name}).toString();
}

bool ShellFixture::showMainWindow(TfmMAINMENU& window, TfmLOGIN& login, const QString& name,
                                  const QString& password)
{
    // Queued beforehand because showFirstTime() waits for the login; the timer fires inside that
    // wait, while the captured references are still valid.
    QTimer::singleShot(0, &login, [&] { enterLogin(login, name, password); });
    return window.showFirstTime(login);
}

QAction* ShellFixture::menuItem(QWidget& window, const QString& menu, const QString& caption)
{
    // The search includes submenus and compares texts with their ampersands. Null means no match.
    for (const QMenu* candidate : window.findChildren<QMenu*>())
        if (candidate->title() == menu)
            for (QAction* action : candidate->actions())
                if (action->text() == caption)
                    return action;
    return nullptr;
}

} // namespace mandrol::test
