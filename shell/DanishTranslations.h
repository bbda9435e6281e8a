#pragma once

class QCoreApplication;

namespace mandrol
{

// Qt's own Danish texts, so that standard dialogs and buttons say "Ja", "Nej", "Annuller".
class DanishTranslations
{
public:
    // False when the translation file is not installed; the program then runs with Qt's
    // English texts.
    static bool install(QCoreApplication& application);
};

} // namespace mandrol
