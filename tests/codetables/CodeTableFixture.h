#pragma once

#include "common/TestDataModule.h"

#include "codetables/CodeTableWindows.h"
#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "ui/ReferenceTableEditor.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace mandrol::test
{

// A data module on a fresh database, a logged-in user and code-table windows opened through
// the window registry as the main window opens them.
class CodeTableFixture
{
public:
    explicit CodeTableFixture(int level = 0)
    {
        registerCodeTableWindows();
        Session::start(QStringLiteral("SYSADM"), level);
    }

    ~CodeTableFixture()
    {
        for (const QPointer<ReferenceTableEditor>& window : std::as_const(m_windows))
            delete window.data();
    }

    TestDataModule& data() { return m_data; }
    ScriptedResponder& responder() { return m_data.responder(); }

    void execute(const QString& sql, const QVariantList& params = {})
    {
        fb::Statement(m_data.transaction(), sql).execute(params);
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        return fb::Statement(m_data.transaction(), sql).executeScalar(params);
    }

    // Every postal code as CODE|TOWN, in code order, joined by ';'.
    QString storedPostalCodes()
    {
        QStringList codes;
        fb::Statement rows(m_data.transaction(),
                           "SELECT POSTNR, BESKRIVELSE FROM POSTNR ORDER BY POSTNR");
        rows.execute();
        while (rows.next())
            codes.append(rows.value(0).toString() + "|" + rows.value(1).toString());
        return codes.join(';');
    }

    // Created by the registry, shown and active, as after its menu command.
    ReferenceTableEditor* open(const QString& windowClass)
    {
        const WindowRegistry::Entry* entry = WindowRegistry::find(windowClass);
        if (!entry)
            return nullptr;
        auto* window = qobject_cast<ReferenceTableEditor*>(entry->create(nullptr));
        m_windows.append(window);
        window->show();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        return window;
    }

private:
    TestDataModule m_data;
    QList<QPointer<ReferenceTableEditor>> m_windows;
};

template <typename T> T* child(QWidget* window, const QString& name)
{
    return window->findChild<T*>(name);
}

inline QPushButton* button(QWidget* window, const QString& name)
{
    return child<QPushButton>(window, name);
}

inline QLineEdit* searchText(QWidget* window)
{
    return child<QLineEdit>(window, QStringLiteral("edSOGEFTER"));
}

// A key pressed where the focus is, as the user presses it.
inline void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

} // namespace mandrol::test
