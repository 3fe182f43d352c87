#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "ScreenInput.h"
#include "VST3Host.h"

namespace juce
{
    // JUCE's own pump for one message, as plug-in wrappers and hosts without a JUCE app use it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// The plug-in's own window as a DAW shows it through JUCE's VST3 hosting, in a real window on
// the display, while the audio thread keeps running.

namespace
{
    /** The host's audio thread: stereo blocks at about the pace a 48 kHz device asks for them. */
    class AudioThread
    {
    public:
        explicit AudioThread (juce::AudioPluginInstance& instanceToRun)
            : instance (instanceToRun),
              thread ([this] { run(); })
        {
        }

        ~AudioThread()
        {
            keepRunning = false;
            thread.join();
        }

        int blocksRendered() const { return blocks.load(); }

    private:
        void run()
        {
            constexpr int blockSize = 512;
            juce::AudioBuffer<float> buffer (std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()),
                                             blockSize);
            juce::MidiBuffer midi;
            long sample = 0;

            while (keepRunning)
            {
                buffer.clear();

                for (int i = 0; i < blockSize; ++i, ++sample)
                {
                    const auto t = (double) sample / 48000.0;
                    buffer.setSample (0, i, (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t)));
                    buffer.setSample (1, i, (float) (0.4 * std::sin (juce::MathConstants<double>::twoPi * 330.0 * t)));
                }

                instance.processBlock (buffer, midi);
                ++blocks;
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            }
        }

        juce::AudioPluginInstance& instance;
        std::atomic<bool> keepRunning { true };
        std::atomic<int> blocks { 0 };
        std::thread thread;
    };

    /** How long a wait for something the plug-in or the X server must do may take before the
        test gives up on it. Every wait ends as soon as its condition holds, so this bound only
        keeps a fault from hanging the run; it is far beyond what the slowest sanitizer build on a
        fully loaded machine needs. */
    constexpr int hangGuardMs = 60000;

    /** Runs the host's message loop, which also carries the plug-in's window events, until the
        condition holds or the time is up. */
    bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMs = hangGuardMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (juce::Time::getMillisecondCounter() < end)
        {
            if (condition())
                return true;

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        return condition();
    }

    /** Runs the message loop for a while, then until nothing is pending. */
    void runMessagesFor (int milliseconds)
    {
        runMessagesUntil ([] { return false; }, milliseconds);

        for (int i = 0; i < 10000; ++i)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                break;
    }

    /** The host's window holding the plug-in's view. */
    struct HostWindow
    {
        explicit HostWindow (juce::AudioPluginInstance& instance)
            : editor (instance.createEditorIfNeeded())
        {
            if (editor == nullptr)
                return;

            editor->setTopLeftPosition (40, 40);
            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        /** JUCE's XEmbed host answers a resize of the embedded window with a callback that
            must not outlive the window, so the window stays until the queue has drained. */
        ~HostWindow()
        {
            runMessagesFor (300);
        }

        juce::Rectangle<int> size() const { return editor->getLocalBounds(); }

        /** Clicks a point of the plug-in's 740-unit design space, which its window shows at 0.9,
            once the plug-in's own window is mapped there: a click that the host's window got
            instead would be lost. */
        ::testing::AssertionResult clickDesignPoint (float x, float y) const
        {
            const auto onScreen = editor->getScreenPosition() + juce::Point<float> (x * 0.9f, y * 0.9f).roundToInt();
            auto* peer = editor->getPeer();

            if (peer == nullptr)
                return ::testing::AssertionFailure() << "the host's window is not on the desktop";

            const auto hostWindow = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();

            if (! runMessagesUntil ([&] { return ScreenInput::showsEmbeddedWindowAt (hostWindow, onScreen.x, onScreen.y); }))
                return ::testing::AssertionFailure() << "the plug-in's window never showed at " << onScreen.toString();

            if (! ScreenInput::click (onScreen.x, onScreen.y))
                return ::testing::AssertionFailure() << "the display offers no input synthesis";

            return ::testing::AssertionSuccess();
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    constexpr juce::Point<float> collapseButtonExpanded { 715.0f, 407.0f };
    constexpr juce::Point<float> collapseButtonCollapsed { 715.0f, 55.0f };
}

TEST (HostEditor, OpensCollapsesAndReopensWhileAudioRuns)
{
    ScreenInput::installHostXErrorHandler();

    juce::String error;
    auto instance = VST3Host::load (VST3Host::builtBundle(), error);
    ASSERT_NE (instance, nullptr) << error;
    ASSERT_TRUE (instance->hasEditor());

    instance->prepareToPlay (48000.0, 512);

    {
        AudioThread audio (*instance);

        for (const auto* opening : { "first opening", "reopened" })
        {
            SCOPED_TRACE (opening);
            HostWindow window (*instance);
            ASSERT_NE (window.editor, nullptr);
            EXPECT_EQ (instance->getActiveEditor(), window.editor.get());

            EXPECT_TRUE (runMessagesUntil ([&] { return window.size() == juce::Rectangle<int> (666, 635); }))
                << "host sees " << window.size().toString();

            ASSERT_TRUE (window.clickDesignPoint (collapseButtonExpanded.x, collapseButtonExpanded.y));

            EXPECT_TRUE (runMessagesUntil ([&] { return window.size() == juce::Rectangle<int> (666, 319); }))
                << "after collapsing the host sees " << window.size().toString();

            // The window keeps its size when left alone: only the collapse button changes it.
            runMessagesFor (200);
            EXPECT_EQ (window.size(), juce::Rectangle<int> (666, 319));

            if (juce::String (opening) == "first opening")
            {
                ASSERT_TRUE (window.clickDesignPoint (collapseButtonCollapsed.x, collapseButtonCollapsed.y));
                EXPECT_TRUE (runMessagesUntil ([&] { return window.size() == juce::Rectangle<int> (666, 635); }))
                    << "after expanding again the host sees " << window.size().toString();
            }

            // Closing the window with the field collapsed: the next one opens expanded.
        }

        EXPECT_EQ (instance->getActiveEditor(), nullptr);

        const auto blocksBefore = audio.blocksRendered();
        EXPECT_TRUE (runMessagesUntil ([&] { return audio.blocksRendered() > blocksBefore; })) << "audio kept running";
    }

    instance->releaseResources();
}
