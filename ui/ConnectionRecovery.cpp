/*
 * Leads the user from a lost database connection back to working windows. offer starts a round and
 * ask puts the question; Retry queues attempt, and an attempt that fails asks again, so the round
 * lasts until the connection is back or the user cancels. After a reconnect the tables are
 * refreshed window by window, and a window whose tables fail is closed and named in the final
 * message. g_pending is set throughout the round, and further offers return at once meanwhile.
 */
#include "ui/ConnectionRecovery.h"

#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace mandrol
{

namespace
{

const QString kLostTitle = QStringLiteral("Forbindelsen er afbrudt");

const char* const kLost =
    "Forbindelsen til databasen er afbrudt, så det, du lige har gjort, er ikke gemt.\r\n\r\n"
    "Vælg \"Prøv igen\", når databasen kører igen: så forbinder MandROL sig på ny og henter "
    "de åbne vinduers oplysninger igen. Vælg \"Annuller\" for at vente; du bliver spurgt igen, "
    "næste gang MandROL skal bruge databasen.";

const char* const kStillLost =
    "Databasen svarer stadig ikke.\r\n\r\n"
    "Vælg \"Prøv igen\" om lidt. Svarer den ikke, så kontakt den, der passer databaseserveren.";

const char* const kRestored =
    "Der er forbindelse til databasen igen, og de åbne vinduer viser nu det, der står i "
    "databasen.\r\n\r\n"
    "Rettelser, der ikke var gemt endeligt, før forbindelsen blev afbrudt, er gået tabt: alt, "
    "hvad der er rettet siden sidste \"Gem\" på stamkortet, også i kodetabellerne. Se efter, og "
    "indtast det igen.";

// One question at a time: a command that meets the loss can fail in several places.
bool g_pending = false;

// The window a table belongs to: an MDI child's frame, a dialog or a main window.
QWidget* windowOf(const QObject* object)
{
    // window() also stops at a QMdiSubWindow, so an MDI child's tables are grouped under its own
    // frame and not under the main window.
    for (QObject* owner = object->parent(); owner; owner = owner->parent())
        if (auto* widget = qobject_cast<QWidget*>(owner))
            return widget->window();
    return nullptr;
}

using WindowTables = std::pair<QPointer<QWidget>, QList<Dataset*>>;

// Every table of every window, in the order they were made (masters before their details).
QList<WindowTables> tablesByWindow()
{
    // The list keeps the order in which windows are met, and the hash gives each window's place in
    // it: tables A1, B1, A2 become A with A1 and A2, then B with B1.
    QList<WindowTables> windows;
    QHash<QWidget*, qsizetype> index;
    QSet<Dataset*> seen;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (Dataset* dataset : top->findChildren<Dataset*>()) {
            QWidget* window = windowOf(dataset);
            // A dialog with a parent is a top-level widget and also a descendant of another one,
            // so its tables can be found twice; a second refresh would be wasted.
            if (!window || seen.contains(dataset))
                continue;
            seen.insert(dataset);
            if (!index.contains(window)) {
                index.insert(window, windows.size());
                windows.append(WindowTables(window, {}));
            }
            windows[index.value(window)].second.append(dataset);
        }
    }
    return windows;
}

} // namespace

void ConnectionRecovery::offer(const fb::DbError& error)
{
    if (g_pending)
        return;
    ask(QString::fromUtf8(kLost), error);
}

void ConnectionRecovery::ask(const QString& text, const fb::DbError& error)
{
    g_pending = true;
    // The engine's own words, in English, are for whoever helps: under "Vis detaljer".
    const QMessageBox::StandardButton answer = MessageService::show(
        {kLostTitle, text, QMessageBox::Warning, QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Retry, error.message()});
    // On Retry g_pending stays set, since the round goes on in attempt. The zero timer lets the
    // command that met the loss return to the event loop first, so that the reconnect does not run
    // in the middle of it.
    if (answer == QMessageBox::Retry)
        QTimer::singleShot(0, qApp, &ConnectionRecovery::attempt);
    else
        g_pending = false;
}

void ConnectionRecovery::attempt()
{
    TdmMandrol* data = dmMandrol();
    if (!data) {
        // The round ends here without a message; with the flag left set, no later loss would be
        // asked about.
        g_pending = false;
        return;
    }
    try {
        data->reconnect();
    } catch (const fb::DbError& error) {
        // This question takes over the pending round, and its answer sets the next step: a new
        // attempt, or the flag cleared.
        ask(QString::fromUtf8(kStillLost), error);
        return;
    }
    // The flag is still set during the refresh, so a table that fails there cannot open a second
    // question through offer.
    const QStringList closed = reopenWindows();
    g_pending = false;
    tellRestored(closed);
}

QStringList ConnectionRecovery::reopenWindows()
{
    QStringList closed;
    for (const auto& [window, tables] : tablesByWindow()) {
        // The try stands inside the loop: the first table that fails ends the work on its own
        // window, and the other windows are still refreshed.
        try {
            for (Dataset* table : tables)
                table->refresh();
        } catch (const fb::DbError&) {
            // The QPointer is null when the window has been destroyed meanwhile; then there is
            // nothing to name or close.
            if (!window)
                continue;
            closed << window->windowTitle();
            window->close();
        }
    }
    return closed;
}

void ConnectionRecovery::tellRestored(const QStringList& closedWindows)
{
    QString text = QString::fromUtf8(kRestored);
    if (!closedWindows.isEmpty())
        text += QStringLiteral("\r\n\r\nDisse vinduer kunne ikke vise deres oplysninger igen og "
                               "er lukket: %1. Åbn dem igen fra menuen.")
                    .arg(closedWindows.join(QStringLiteral(", ")));
    MessageService::information(QStringLiteral("Forbindelsen er genoprettet"), text);
}

} // namespace mandrol
