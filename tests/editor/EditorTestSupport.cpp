/*
 * Implements the support declared in EditorTestSupport.h: a loop that drains JUCE's message queue,
 * a focus helper built on it, and ScreenMouse. ScreenMouse puts a component on the desktop and
 * sends mouse events straight to its peer, so they pass through JUCE's mouse sources like real
 * input.
 */
#include "EditorTestSupport.h"

#include "HostXErrorHandler.h"
#include "support/KeyboardFocus.h"

namespace juce
{
    // JUCE's own message pump for one message; plug-in wrappers drive their loops with it too.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace editortest
{
    void dispatchPendingMessages()
    {
        // Stops as soon as the queue is empty. The cap keeps a message that keeps posting new ones
        // from hanging the test.
        for (int i = 0; i < 10000; ++i)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                break;
    }

    ::testing::AssertionResult takeKeyboardFocus (juce::Component& child)
    {
        child.grabKeyboardFocus();
        // The focus change posts messages of its own, and those have to run before the window's
        // focus is checked.
        dispatchPendingMessages();
        return testsupport::hasKeyboardFocus (*child.getTopLevelComponent());
    }

    ScreenMouse::ScreenMouse (juce::Component& windowContent) : content (&windowContent)
    {
        installHostXErrorHandler();
        // Adds the component to the desktop as a temporary window, so it gets a peer of its own.
        windowContent.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        windowContent.setVisible (true);
        dispatchPendingMessages();
    }

    ScreenMouse::~ScreenMouse()
    {
        // content is a SafePointer, and is null once the component has been deleted, for example
        // by a test resetting the editor.
        if (content == nullptr)
            return;

        // Lifts any button still down before the window goes.
        release();
        content->removeFromDesktop();
    }

    void ScreenMouse::press (juce::Point<float> position)
    {
        send (position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    }

    void ScreenMouse::drag (juce::Point<float> position)
    {
        // Sends the same left-button state as press. A move that arrives while the button is held
        // is what makes it a drag.
        send (position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    }

    void ScreenMouse::release()
    {
        // Releases at the last position sent, with no buttons held.
        send (lastPosition, juce::ModifierKeys());
    }

    void ScreenMouse::send (juce::Point<float> position, juce::ModifierKeys modifiers)
    {
        // Recorded before the peer check, so release uses this point even after a failed send.
        lastPosition = position;
        auto* peer = content != nullptr ? content->getPeer() : nullptr;

        if (peer == nullptr)
        {
            ADD_FAILURE() << "the window has no peer";
            return;
        }

        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }
}
