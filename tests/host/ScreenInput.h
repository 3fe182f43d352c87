#pragma once

/** What a DAW's windowing does for a plug-in window that these tests need from the X server. */
namespace ScreenInput
{
    /** Hosts carry on after a harmless X error (a window-manager atom that a bare virtual display
        lacks); without a handler of our own, Xlib's default one would end the process. */
    void installHostXErrorHandler();

    /** A left click at a point of the screen, made by the X server as a real mouse would. False
        when the server offers no input synthesis. */
    bool click (int screenX, int screenY);

    /** True when the window that the X server shows at a point of the screen lies at least two
        levels inside `window`: inside a window embedded into it, as a plug-in's view is, and not
        in the host's own window or its empty embedding frame. A click there reaches the view. */
    bool showsEmbeddedWindowAt (unsigned long window, int screenX, int screenY);
}
