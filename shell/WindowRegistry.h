#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace mandrol
{

// The windows the main window's commands open, keyed by window class name (`TfmGRADER`).
// Each subsystem registers its own; a command whose window is not registered is unavailable.
class WindowRegistry
{
public:
    enum class Kind {
        Child, // created anew per command inside the main window's MDI area
        Modal, // a dialog created anew per command and run modally
        // A dialog created once at start-up and kept, hidden, for the whole run
        // (TfmMAINMENU::companion gives it).
        Companion,
    };
    using Factory = std::function<QWidget*(QWidget* parent)>;

    struct Entry {
        Kind kind = Kind::Child;
        Factory create;
    };

    static void add(const QString& windowClass, Kind kind, Factory create);
    static const Entry* find(const QString& windowClass);
    static bool has(const QString& windowClass) { return find(windowClass) != nullptr; }
};

// Registers every subsystem's windows; called once at start-up.
void registerAllWindows();

} // namespace mandrol
