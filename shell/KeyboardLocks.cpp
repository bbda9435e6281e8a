/*
 * Asks the X server for its named Caps Lock and Num Lock indicators when the build has Xkb and
 * Qt's xcb support; in other builds the reader gives no value.
 */
#include "shell/KeyboardLocks.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status ...) clash with Qt's names, so it comes last.
#if defined(MANDROL_HAVE_XKB) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#define MANDROL_READ_XKB 1
#endif

namespace mandrol
{

#ifdef MANDROL_READ_XKB

namespace
{

bool indicatorOn(Display* display, const char* name)
{
    int on = 0;
    // The 1 looks up an existing atom only, so a name the server does not know gives 0 and counts
    // as off.
    const Atom atom = XInternAtom(display, name, 1);
    return atom != 0 && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) &&
           on != 0;
}

} // namespace

std::optional<KeyboardLocks::State> KeyboardLocks::read()
{
    // Null when Qt runs on another platform plugin, so even a build with Xkb can end in no value.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return State{indicatorOn(display, "Caps Lock"), indicatorOn(display, "Num Lock")};
}

#else

std::optional<KeyboardLocks::State> KeyboardLocks::read()
{
    return std::nullopt;
}

#endif

} // namespace mandrol
