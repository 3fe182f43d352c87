#include "ScreenInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace ScreenInput
{
    void installHostXErrorHandler()
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    }

    bool click (int screenX, int screenY)
    {
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        const auto available = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor) != 0;

        if (available)
        {
            // Arrive first, then press and release, as a hand does.
            const auto settle = [display]
            {
                XFlush (display);
                std::this_thread::sleep_for (std::chrono::milliseconds (30));
            };

            XTestFakeMotionEvent (display, DefaultScreen (display), screenX, screenY, CurrentTime);
            settle();
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            settle();
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XFlush (display);
        }

        XCloseDisplay (display);
        return available;
    }
}
