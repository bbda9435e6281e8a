/*
 * Turns a database failure into the Danish text the user reads and the box that carries it. The
 * sentence is picked by the error's kind, and a kind without a sentence of its own is settled by
 * whether the server sent the message. show() hands a lost connection to ConnectionRecovery and
 * puts other failures in a box, while showAtEnd() always uses a box, with words that fit a program
 * being closed. The class keeps no state, so its functions can be called in any order.
 */
#include "ui/DbErrorText.h"

#include "data/fb/DbError.h"
#include "ui/ConnectionRecovery.h"
#include "ui/MessageService.h"

namespace mandrol
{

namespace
{

// These texts hold letters outside ASCII and are read with QString::fromUtf8, so they must reach
// the program as UTF-8 or the letters come out garbled.
const char* const kUniqueKey =
    "Der findes allerede en post med denne værdi. Værdien skal være entydig.";

const char* const kForeignKey =
    "Posten bruges af andre oplysninger og kan derfor ikke slettes eller ændres.";

const char* const kTruncation = "En af værdierne er for lang til sit felt.";

const char* const kConnectionLost =
    "Forbindelsen til databasen er afbrudt, så det, du lige har gjort, er ikke gemt.\r\n"
    "Det, der blev gemt før, er ikke tabt.\r\n\r\n"
    "Luk MandROL, og start programmet igen. Kan det stadig ikke komme i forbindelse med "
    "databasen, så kontakt den, der passer databaseserveren.";

const char* const kConnectionLostAtEnd =
    "Forbindelsen til databasen er afbrudt, så de sidste ændringer ikke kunne gemmes, da "
    "MandROL blev lukket. Det, der blev gemt før, er ikke tabt.\r\n\r\n"
    "Start MandROL igen, når databasen kører, og se efter, om de sidste ændringer mangler.";

// Tells the user that the changes still stand in the window, so a caller must not have thrown them
// away when this is shown.
const char* const kRowLocked =
    "En anden arbejdsplads retter samme post lige nu, så dine ændringer er ikke gemt endnu. "
    "De står stadig i vinduet.\r\n\r\n"
    "Vent lidt, til den anden arbejdsplads har gemt, og gem så igen.";

const char* const kDatabaseDriveFull =
    "Der er ikke mere plads på det drev, hvor databasen ligger, så det, du lige har gjort, er "
    "ikke gemt.\r\n\r\n"
    "Bed den, der passer maskinen med databasen, om at gøre plads på drevet, og prøv så igen.";

const char* const kRefused =
    "Databasen kunne ikke udføre det, du bad om.\r\n\r\n"
    "Databasens egen besked står under \"Vis detaljer...\". Vis den til den, der hjælper med "
    "MandROL.";

// An unknown server name is met when connecting anew, where it means the same to the user.
bool connectionLost(const fb::DbError& error)
{
    return error.kind() == fb::DbError::Kind::ConnectionLost ||
           error.kind() == fb::DbError::Kind::ServerUnknown;
}

} // namespace

QString DbErrorText::describe(const fb::DbError& error)
{
    // Tested before the switch because two kinds share this text.
    if (connectionLost(error))
        return QString::fromUtf8(kConnectionLost);
    switch (error.kind()) {
    case fb::DbError::Kind::LockTimeout:
    case fb::DbError::Kind::UpdateConflict:
        return QString::fromUtf8(kRowLocked);
    case fb::DbError::Kind::DatabaseDriveFull:
        return QString::fromUtf8(kDatabaseDriveFull);
    case fb::DbError::Kind::UniqueKey:
        return QString::fromUtf8(kUniqueKey);
    case fb::DbError::Kind::ForeignKey:
        return QString::fromUtf8(kForeignKey);
    case fb::DbError::Kind::Truncation:
        return QString::fromUtf8(kTruncation);
    default:
        break;
    }
    // For a kind without its own sentence, the server's text stays out of the main message and is
    // reached through details(); a message made by the program is shown as it is.
    return error.fromServer() ? QString::fromUtf8(kRefused) : error.message();
}

QString DbErrorText::describeConnectionFailure(const fb::DbError& error, const QString& server,
                                               const QString& path)
{
    // Unlike describe(), this tells an unknown server from one that does not answer, since the
    // user can correct a name just typed.
    switch (error.kind()) {
    case fb::DbError::Kind::ServerUnknown:
        return QStringLiteral("Serveren \"%1\" kendes ikke på netværket. Se efter, at navnet "
                              "på serveren er skrevet rigtigt.")
            .arg(server);
    case fb::DbError::Kind::ConnectionLost:
        return QStringLiteral("Serveren \"%1\" svarer ikke. Se efter, at navnet er skrevet "
                              "rigtigt, at serveren er tændt, og at Firebird-serveren kører på "
                              "den.")
            .arg(server);
    case fb::DbError::Kind::DatabaseUnreachable:
        // Both values go in through one arg() call, so a "%2" inside the path is not taken for the
        // server's place.
        return QStringLiteral("Databasen %1 findes ikke på serveren \"%2\", eller serveren kan "
                              "ikke åbne den. Se efter, at stien er skrevet rigtigt.")
            .arg(path, server);
    case fb::DbError::Kind::LoginRefused:
        return QStringLiteral("Serveren \"%1\" kender ikke databasebrugeren med den "
                              "adgangskode.")
            .arg(server);
    default:
        // The general sentence ends this one. Both kinds of lost connection are handled above, so
        // describe() cannot add its advice to restart here.
        return QStringLiteral("Der kunne ikke oprettes forbindelse til databasen %1 på serveren "
                              "\"%2\". %3")
            .arg(path, server, describe(error));
    }
}

QString DbErrorText::describeAtEnd(const fb::DbError& error)
{
    if (connectionLost(error))
        return QString::fromUtf8(kConnectionLostAtEnd);
    return describe(error);
}

QString DbErrorText::details(const fb::DbError& error)
{
    // A message not from the server gives no details; where the kind has no sentence of its own,
    // describe() has already returned that text.
    return error.fromServer() ? error.message() : QString();
}

Message DbErrorText::message(const fb::DbError& error, const QString& title)
{
    // Filled by position, so the order must follow the members of Message.
    return {title,           describe(error), QMessageBox::Critical,
            QMessageBox::Ok, QMessageBox::Ok, details(error)};
}

void DbErrorText::show(const fb::DbError& error, const QString& title)
{
    if (connectionLost(error)) {
        // The title is not used on this path.
        ConnectionRecovery::offer(error);
        return;
    }
    MessageService::show(message(error, title));
}

void DbErrorText::showAtEnd(const fb::DbError& error, const QString& title)
{
    // A lost connection is not offered recovery here, because the run is ending.
    MessageService::error(title, describeAtEnd(error), details(error));
}

} // namespace mandrol
