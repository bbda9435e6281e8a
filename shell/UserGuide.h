#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace mandrol
{

// The Danish user guide, opened in the browser from the help menu and with F1.
class UserGuide
{
public:
    // Where the guide's start page is: an empty text when no guide is installed.
    using IndexFinder = std::function<QString()>;
    // Hands a page to the browser; false when no browser could be started.
    using Opener = std::function<bool(const QUrl&)>;

    // Opens the start page, or tells the user in plain Danish why it cannot.
    static void open();

    // Replace where the guide is looked for and what opens it (tests); empty restores the
    // program's own.
    static void setIndexFinder(IndexFinder finder);
    static void setOpener(Opener opener);

private:
    static IndexFinder& indexFinder();
    static Opener& opener();
};

} // namespace mandrol
