#include "ui/DbErrorText.h"

#include "data/fb/DbError.h"
#include "ui/MessageService.h"

#include <array>

namespace mandrol
{

namespace
{

struct KnownRefusal {
    const char* serverText;
    const char* danish;
};

// Firebird's wording of the refusals a user can cause from a window.
const std::array<KnownRefusal, 5> kKnownRefusals = {{
    {"violation of PRIMARY or UNIQUE KEY constraint",
     "Der findes allerede en post med denne værdi. Værdien skal være entydig."},
    {"violation of FOREIGN KEY constraint",
     "Posten bruges af andre oplysninger og kan derfor ikke slettes eller ændres."},
    {"lock conflict", "Posten er ved at blive ændret på en anden arbejdsstation. Prøv igen "
                      "senere."},
    {"update conflicts with concurrent update",
     "Posten er ved at blive ændret på en anden arbejdsstation. Prøv igen senere."},
    {"string right truncation", "En af værdierne er for lang til sit felt."},
}};

} // namespace

QString DbErrorText::describe(const QString& databaseMessage)
{
    for (const KnownRefusal& refusal : kKnownRefusals) {
        if (databaseMessage.contains(QLatin1String(refusal.serverText), Qt::CaseInsensitive))
            return QString::fromUtf8(refusal.danish) + QStringLiteral("\r\n\r\n") + databaseMessage;
    }
    return databaseMessage;
}

void DbErrorText::show(const fb::DbError& error)
{
    MessageService::error(QStringLiteral("Fejl"), describe(error.message()));
}

} // namespace mandrol
