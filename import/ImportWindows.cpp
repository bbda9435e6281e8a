#include "import/ImportWindows.h"

#include "import/TfmIMPEXCEL.h"
#include "shell/WindowRegistry.h"

namespace mandrol
{

void registerImportWindows()
{
    // No dialog while a record card is open: the main window then opens nothing.
    WindowRegistry::add(QStringLiteral("TfmIMPEXCEL"), WindowRegistry::Kind::Modal,
                        [](QWidget* parent) -> QWidget* {
                            if (TfmIMPEXCEL::refusedWhileRecordCardOpen(parent))
                                return nullptr;
                            return new TfmIMPEXCEL(parent);
                        });
}

} // namespace mandrol
