#include "ProcessorTestSupport.h"

#include "processor/ParameterState.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace ProcessorTest;

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // Hosts build plug-ins on threads of their own while JUCE's message thread runs. These tests
    // play the message thread on the test's thread and build on another one.

    /** Runs messages on this thread, as the message thread does, until the condition holds. The
        limit only keeps a broken build from hanging the run: a building thread that never
        finishes would hang the test's join, so the program stops and the run reports it. */
    void runMessagesUntil (const std::function<bool()>& condition)
    {
        const auto hangGuard = juce::Time::getMillisecondCounter() + 60000;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > hangGuard)
            {
                std::fputs ("still waiting for the building thread after 60 s\n", stderr);
                std::abort();
            }

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::yield();
        }
    }

    /** A processor with nothing of its own, for a parameter state built from the test's layout. */
    class BareProcessor : public juce::AudioProcessor
    {
    public:
        const juce::String getName() const override                 { return "Bare"; }
        void prepareToPlay (double, int) override                     {}
        void releaseResources() override                              {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override                  { return 0.0; }
        bool acceptsMidi() const override                             { return false; }
        bool producesMidi() const override                            { return false; }
        juce::AudioProcessorEditor* createEditor() override           { return nullptr; }
        bool hasEditor() const override                               { return false; }
        int getNumPrograms() override                                 { return 1; }
        int getCurrentProgram() override                              { return 0; }
        void setCurrentProgram (int) override                         {}
        const juce::String getProgramName (int) override              { return {}; }
        void changeProgramName (int, const juce::String&) override    {}
        void getStateInformation (juce::MemoryBlock&) override        {}
        void setStateInformation (const void*, int) override          {}
    };

    /** What a message posted from inside the state's construction saw when it ran. */
    struct MessageProbe
    {
        juce::WaitableEvent ran;
        std::atomic<bool> hasRun { false };
        std::atomic<bool> ranWhileBuilding { false };
        std::atomic<bool> queryAnswered { false };
    };

    /** The parameter state asks each parameter it adds for its default, on the thread that builds
        it. The first time it is asked, this parameter posts a message to the message thread and
        gives it 500 ms to run before it answers: a message that runs before the answer runs while
        the state is half built. */
    class ProbeParameter : public juce::AudioParameterFloat
    {
    public:
        explicit ProbeParameter (MessageProbe& messageProbe)
            : juce::AudioParameterFloat ({ "probe", 1 }, "Probe", 0.0f, 1.0f, defaultPlainValue), probe (messageProbe) {}

        static constexpr float defaultPlainValue = 0.25f;

        float getDefaultValue() const override
        {
            if (! asked.exchange (true))
            {
                juce::MessageManager::callAsync ([&p = probe]
                {
                    p.ranWhileBuilding = ! p.queryAnswered.load();
                    p.hasRun = true;
                    p.ran.signal();
                });

                probe.ran.wait (500);
                probe.queryAnswered = true;
            }

            return convertTo0to1 (defaultPlainValue);
        }

    private:
        MessageProbe& probe;
        mutable std::atomic<bool> asked { false };
    };
}

TEST (ParameterState, BuiltOnAnotherThreadLetsNoMessageRunUntilItStands)
{
    BareProcessor processor;
    MessageProbe probe;
    std::unique_ptr<juce::AudioProcessorValueTreeState> state;
    std::atomic<bool> built { false };

    std::thread builder ([&]
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<ProbeParameter> (probe));
        state.reset (new juce::AudioProcessorValueTreeState (makeParameterState (processor, "PROBE", std::move (layout))));
        built = true;
    });

    runMessagesUntil ([&] { return built.load() && probe.hasRun.load(); });
    builder.join();

    EXPECT_TRUE (probe.hasRun.load()) << "the message posted while building never ran";
    EXPECT_FALSE (probe.ranWhileBuilding.load()) << "the message thread ran a message while the state was half built";
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getRawParameterValue ("probe")->load(), ProbeParameter::defaultPlainValue);
}

// Holding the message thread must not deadlock: a processor built on another thread while the
// message thread runs, and one built on the message thread itself, both come out whole.
TEST (ParameterState, AProcessorBuiltOnEitherThreadComesOutWhole)
{
    SimpleGainAudioProcessor onMessageThread;
    std::unique_ptr<SimpleGainAudioProcessor> onAnotherThread;
    std::atomic<bool> built { false };

    std::thread builder ([&]
    {
        onAnotherThread = std::make_unique<SimpleGainAudioProcessor>();
        built = true;
    });

    runMessagesUntil ([&] { return built.load(); });
    builder.join();

    ASSERT_NE (onAnotherThread, nullptr);
    EXPECT_EQ (onMessageThread.getParameters().size(), 19);
    EXPECT_EQ (allValues (*onAnotherThread), allValues (onMessageThread));
    EXPECT_EQ (valueOf (*onAnotherThread, ParameterIDs::weightC), -8.0f);
}
