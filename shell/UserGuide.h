#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace mandrol
{

class TfmHJAELP;

// The Danish user guide, shown in the program's help window from the help menu and with F1;
// from there it can also be opened in the browser, where the computer has one.
class UserGuide
{
public:
    // Where the guide's start page is: an empty text when no guide is installed.
    using IndexFinder = std::function<QString()>;
    // Hands a page to the browser; false when no browser could be started.
    using Opener = std::function<bool(const QUrl&)>;
    // Whether the computer has a browser for the guide's pages.
    using BrowserCheck = std::function<bool()>;

    // Shows the help window at the start page (or brings the open one to the front), or tells
    // the user in plain Danish why the guide cannot be shown.
    static void open(QWidget* parent);
    // The help window while it is open (tests, the gallery).
    static TfmHJAELP* window();

    // Replace where the guide is looked for, what opens it in the browser and whether there is
    // one (tests); empty restores the program's own.
    static void setIndexFinder(IndexFinder finder);
    static void setOpener(Opener opener);
    static void setBrowserCheck(BrowserCheck check);

private:
    static IndexFinder& indexFinder();
    static Opener& opener();
    static BrowserCheck& browserCheck();
    static bool browserExists();
    static void openInBrowser(const QUrl& page);
};

} // namespace mandrol
