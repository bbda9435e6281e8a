#pragma once

#include "common/TestDataModule.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class QAction;
class QWidget;

namespace mandrol
{
class TfmLOGIN;
class TfmMAINMENU;
} // namespace mandrol

namespace mandrol::test
{

// A running data module on a fresh database, plus a private temporary folder so that the
// single-copy lock of the windows under test is not the machine's own.
class ShellFixture
{
public:
    explicit ShellFixture(bool withSampleCompany = false);
    ~ShellFixture();

    TestDataModule& data() { return m_data; }
    ScriptedResponder& responder() { return m_data.responder(); }

    // A user whose password is stored as a (quick) hash, or as a legacy plain value.
    void addUser(const QString& name, const QString& password, int level);
    void addLegacyUser(const QString& name, const QString& password, int level);
    QString storedPassword(const QString& name);

    // Runs the main window's first show, answering its login with name and password.
    static bool showMainWindow(TfmMAINMENU& window, TfmLOGIN& login, const QString& name,
                               const QString& password);
    // An item of a menu or submenu of the window ("&Filer", "&Stamkort...").
    static QAction* menuItem(QWidget& window, const QString& menu, const QString& caption);

private:
    void insertUser(const QString& name, const QString& stored, int level);

    TestDataModule m_data;
    QTemporaryDir m_tempDir;
    QByteArray m_previousTmp;
};

} // namespace mandrol::test
