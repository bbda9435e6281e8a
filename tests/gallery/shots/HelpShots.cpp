#include "Stage.h"
#include "common/Components.h"

#include "data/ProgramFolders.h"
#include "shell/GuideBrowser.h"
#include "shell/TfmHJAELP.h"
#include "shell/TfmMAINMENU.h"
#include "shell/UserGuide.h"

#include <QUrl>

using namespace mandrol;
using namespace mandrol::gallery;

// The help window on the built guide: its contents, and a page with a window's picture. The
// guide is built from the gallery's own pictures, so its first build has none to show yet.
MANDROL_SHOTS(h_help)
{
    if (ProgramFolders::guideIndex().isEmpty())
        return;
    UserGuide::setBrowserCheck([] { return true; });
    UserGuide::open(&stage.mainWindow());
    UserGuide::setBrowserCheck({});
    TfmHJAELP* help = UserGuide::window();
    Stage::settle();
    capture(QStringLiteral("shell-TfmHJAELP"), *help, TfmHJAELP::designSize());
    const QUrl contents = test::component<GuideBrowser>(*help, "tbSIDE")->source();
    test::component<GuideBrowser>(*help, "tbSIDE")
        ->setSource(contents.resolved(QUrl(QStringLiteral("stamkort.html"))));
    Stage::settle();
    capture(QStringLiteral("shell-TfmHJAELP-stamkort"), *help, TfmHJAELP::designSize());
    help->close();
    Stage::settle();
}
