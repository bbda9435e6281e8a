/*
 * Shows the installed guide in one help window at a time and hands its pages to the browser on
 * request. open() first brings back a window that still exists, then looks up the start page, and
 * last decides whether the new window gets a browser callback. Three replaceable functions, kept
 * in function-local statics, come before the program's own lookups; an empty one falls through to
 * the default.
 */
#include "shell/UserGuide.h"

#include "data/ProgramFolders.h"
#include "shell/TfmHJAELP.h"
#include "ui/MessageService.h"

#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QProcess>

namespace mandrol
{

namespace
{

const QString Title = QStringLiteral("Brugervejledning");

// The QPointer turns null when the window is destroyed, so window() then gives null and open()
// builds a new one.
QPointer<TfmHJAELP>& openWindow()
{
    static QPointer<TfmHJAELP> current;
    return current;
}

// The desktop names the program that opens web pages; none named, none installed.
bool desktopHasBrowser()
{
#ifdef Q_OS_LINUX
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // False after three seconds without an end, and also when xdg-mime could not be started; both
    // count as no browser. The kill and second wait keep the QProcess from being destroyed while
    // its program still runs.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
#else
    return true;
#endif
}

} // namespace

UserGuide::IndexFinder& UserGuide::indexFinder()
{
    static IndexFinder current;
    return current;
}

UserGuide::Opener& UserGuide::opener()
{
    static Opener current;
    return current;
}

UserGuide::BrowserCheck& UserGuide::browserCheck()
{
    static BrowserCheck current;
    return current;
}

void UserGuide::setIndexFinder(IndexFinder finder)
{
    indexFinder() = std::move(finder);
}

void UserGuide::setOpener(Opener opener)
{
    // Qualified because the parameter hides the function of the same name.
    UserGuide::opener() = std::move(opener);
}

void UserGuide::setBrowserCheck(BrowserCheck check)
{
    browserCheck() = std::move(check);
}

bool UserGuide::browserExists()
{
    return browserCheck() ? browserCheck()() : desktopHasBrowser();
}

TfmHJAELP* UserGuide::window()
{
    return openWindow().data();
}

void UserGuide::open(QWidget* parent)
{
    if (TfmHJAELP* shown = window()) {
        shown->showNormal();
        shown->raise();
        shown->activateWindow();
        return;
    }
    const QString index = indexFinder() ? indexFinder()() : ProgramFolders::guideIndex();
    if (index.isEmpty()) {
        MessageService::warning(
            Title, QStringLiteral("Brugervejledningen er ikke installeret på denne computer.\n\n"
                                  "Bed den, der passer computerne, om at installere MandROL "
                                  "igen med brugervejledningen."));
        return;
    }
    // Stays empty when there is no browser, and the window is then built without a callback.
    TfmHJAELP::BrowserOpener toBrowser;
    if (browserExists())
        toBrowser = &UserGuide::openInBrowser;
    auto* help = new TfmHJAELP(QUrl::fromLocalFile(index), toBrowser, parent);
    openWindow() = help;
    help->show();
}

void UserGuide::openInBrowser(const QUrl& page)
{
    const bool opened = opener() ? opener()(page) : QDesktopServices::openUrl(page);
    if (!opened)
        MessageService::warning(
            Title, QStringLiteral("Siden kunne ikke åbnes, fordi der ikke kunne startes en "
                                  "browser.\n\n"
                                  "Brugervejledningen kan læses her i MandROL, eller åbn denne "
                                  "fil i en browser:\n%1")
                       .arg(QDir::toNativeSeparators(page.toLocalFile())));
}

} // namespace mandrol
