/*
 * Replaces Xlib's process-wide error handler with one that does nothing and returns 0.
 */
#include "HostXErrorHandler.h"

#include <X11/Xlib.h>

namespace editortest
{
    void installHostXErrorHandler()
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    }
}
