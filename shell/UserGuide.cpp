#include "shell/UserGuide.h"

#include "data/ProgramFolders.h"
#include "ui/MessageService.h"

#include <QDesktopServices>
#include <QDir>

namespace mandrol
{

namespace
{

const QString Title = QStringLiteral("Brugervejledning");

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

void UserGuide::setIndexFinder(IndexFinder finder)
{
    indexFinder() = std::move(finder);
}

void UserGuide::setOpener(Opener opener)
{
    UserGuide::opener() = std::move(opener);
}

void UserGuide::open()
{
    const QString index = indexFinder() ? indexFinder()() : ProgramFolders::guideIndex();
    if (index.isEmpty()) {
        MessageService::warning(
            Title, QStringLiteral("Brugervejledningen er ikke installeret på denne computer.\n\n"
                                  "Bed den, der passer computerne, om at installere MandROL "
                                  "igen med brugervejledningen."));
        return;
    }
    const QUrl page = QUrl::fromLocalFile(index);
    const bool opened = opener() ? opener()(page) : QDesktopServices::openUrl(page);
    if (!opened)
        MessageService::warning(
            Title, QStringLiteral("Brugervejledningen kunne ikke åbnes, fordi der ikke kunne "
                                  "startes en browser.\n\n"
                                  "Installer en browser, eller åbn denne fil i en browser:\n%1")
                       .arg(QDir::toNativeSeparators(index)));
}

} // namespace mandrol
