/*
 * Tells whether a window could receive keys and keep a popup open, checking three things in order
 * and failing on the first that is missing: that the window is on the desktop, that its native
 * window holds the focus, and that JUCE counts the process as in front.
 */
#include "KeyboardFocus.h"

namespace testsupport
{
    ::testing::AssertionResult hasKeyboardFocus (const juce::Component& window)
    {
        auto* peer = window.getPeer();

        if (peer == nullptr)
            return ::testing::AssertionFailure() << "the window is not on the desktop, so it cannot have the keyboard focus";

        if (! peer->isFocused())
            return ::testing::AssertionFailure()
                   << "the window does not have the keyboard focus: another window on this display holds it, "
                      "so a popup menu would close at once and typed keys would go elsewhere";

        // The native focus alone is not enough: JUCE keeps its own record of whether the process
        // is in front.
        if (! juce::Process::isForegroundProcess())
            return ::testing::AssertionFailure()
                   << "the window has the keyboard focus but JUCE has seen this process lose it, "
                      "so a popup menu would close at once";

        return ::testing::AssertionSuccess();
    }
}
