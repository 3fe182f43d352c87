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
}
