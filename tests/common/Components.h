#pragma once

#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

namespace mandrol::test
{

// The part of `owner` named `name`: every part of a window has its member's name as object
// name. A missing one stops the run with the name, instead of a null pointer later on.
template <typename T = QWidget> T* component(const QObject& owner, const QString& name)
{
    T* found = owner.findChild<T*>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(owner.objectName()),
               T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// Types a name and a password into the login dialog and presses its button.
inline void enterLogin(const QWidget& login, const QString& name, const QString& password)
{
    QTest::keyClicks(component(login, QStringLiteral("edBRUGERNAVN")), name);
    QTest::keyClicks(component(login, QStringLiteral("edPASSWORD")), password);
    QTest::mouseClick(component(login, QStringLiteral("BitBtnLogin")), Qt::LeftButton);
}

} // namespace mandrol::test
