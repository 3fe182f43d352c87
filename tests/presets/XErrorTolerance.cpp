/*
 * Installs an Xlib error handler that returns 0 for every error.
 */
#include "XErrorTolerance.h"

#include <X11/Xlib.h>

namespace presettest
{
    void carryOnAfterXErrors()
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    }
}
