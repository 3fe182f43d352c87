#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
    /** Succeeds when the X server gives the keyboard focus to `window`'s native window and JUCE
        counts this process as the one in front.

        JUCE closes an open popup menu within 10 ms once no window of its process has the focus,
        and sends typed keys to the component that holds it. A test of either checks this first,
        so that a focus taken by some other client of the display is named as the cause instead
        of showing up as a missing menu or a lost key.
    */
    ::testing::AssertionResult hasKeyboardFocus (const juce::Component& window);
}
