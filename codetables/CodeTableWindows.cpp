/*
 * Makes the code-table windows known to the window registry under their class names.
 * registerCodeTableWindows() runs the same template for one window type after another. The
 * registry gets a name and a factory from it, and no window is built until the factory is called.
 */
#include "codetables/CodeTableWindows.h"

#include "codetables/TfmAFDELINGER.h"
#include "codetables/TfmBEFOJELSER.h"
#include "codetables/TfmDEKOKODER.h"
#include "codetables/TfmDUELIGTEGN.h"
#include "codetables/TfmENHEDER.h"
#include "codetables/TfmENKADRERING.h"
#include "codetables/TfmFAGGRP.h"
#include "codetables/TfmFUNKKODE.h"
#include "codetables/TfmGRADER.h"
#include "codetables/TfmHJVG.h"
#include "codetables/TfmMARKKODE.h"
#include "codetables/TfmPOSTNR.h"
#include "codetables/TfmUDDTITLER.h"
#include "codetables/TfmUDRUSTNING.h"
#include "codetables/TfmVABEN.h"
#include "shell/WindowRegistry.h"

namespace mandrol
{

namespace
{

// Window needs a static definition(), read here without an instance, and a constructor taking a
// parent widget. The lambda captures nothing, so it can outlive this call.
template <typename Window> void registerWindow()
{
    WindowRegistry::add(Window::definition().windowClass, WindowRegistry::Kind::Child,
                        [](QWidget* parent) { return new Window(parent); });
}

} // namespace

void registerCodeTableWindows()
{
    registerWindow<TfmAFDELINGER>();
    registerWindow<TfmBEFOJELSER>();
    registerWindow<TfmDEKOKODER>();
    registerWindow<TfmENHEDER>();
    registerWindow<TfmENKADRERING>();
    registerWindow<TfmFAGGRP>();
    registerWindow<TfmFUNKKODE>();
    registerWindow<TfmGRADER>();
    registerWindow<TfmHJVG>();
    registerWindow<TfmMARKKODE>();
    registerWindow<TfmPOSTNR>();
    registerWindow<TfmDUELIGTEGN>();
    registerWindow<TfmUDDTITLER>();
    registerWindow<TfmUDRUSTNING>();
    registerWindow<TfmVABEN>();
}

} // namespace mandrol
