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

    bool showsEmbeddedWindowAt (unsigned long window, int screenX, int screenY)
    {
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        // Walks down from the root through the mapped child under the point at each level; the
        // server answers from its own state, so a window it reports is there for the next click.
        const auto root = DefaultRootWindow (display);
        auto current = root;
        int levelsInside = -1;

        for (;;)
        {
            int x = 0, y = 0;
            ::Window child = None;

            if (! XTranslateCoordinates (display, root, current, screenX, screenY, &x, &y, &child) || child == None)
                break;

            current = child;

            if (levelsInside >= 0)
                ++levelsInside;
            else if (child == window)
                levelsInside = 0;
        }

        XCloseDisplay (display);
        return levelsInside >= 2;
    }
}
