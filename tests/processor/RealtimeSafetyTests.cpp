/*
 * Checks that the processor's audio callback neither allocates memory nor takes a lock once it has
 * been prepared. processWatched runs one processBlock inside a RealtimeProbe::ScopedWatch and
 * returns what that thread did. The first test shows that the probe does see allocations and
 * locks, so the zero counts expected later carry meaning. The second test switches layouts, block
 * sizes and automation without preparing again. The third pins down the only cases in which an
 * allocation is expected.
 */
#include "ProcessorTestSupport.h"

#include <mutex>
#include <random>

#include "RealtimeProbe.h"

using namespace ProcessorTest;

namespace
{
    // Keeps the compiler from removing the allocations the probe must see.
    void* volatile escape = nullptr;

    RealtimeProbe::Counts processWatched (SimpleGainAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
    {
        // Built before the watch starts, so anything this buffer allocates is not charged to
        // processBlock.
        juce::MidiBuffer midi;
        const RealtimeProbe::ScopedWatch watch;
        processor.processBlock (buffer, midi);
        return watch.counts();
    }
}

// Without this check, a probe that counted nothing would let every zero expectation below pass.
TEST (RealtimeSafety, TheProbeSeesAllocationsAndLocks)
{
    {
        const RealtimeProbe::ScopedWatch watch;
        auto* allocated = new std::vector<float> (64);
        escape = allocated;
        delete allocated;
        EXPECT_GT (watch.counts().allocations, 0);
    }

    // juce::HeapBlock allocates through the C functions, which are counted only in some builds, so
    // this part runs only when countsMalloc() says they are.
    if (RealtimeProbe::countsMalloc())
    {
        const RealtimeProbe::ScopedWatch watch;
        juce::HeapBlock<float> block (64);
        escape = block.get();
        EXPECT_GT (watch.counts().allocations, 0);
    }

    std::mutex mutex;
    juce::CriticalSection section;
    juce::ReadWriteLock readWrite;

    // Each lambda takes and releases one kind of lock under a fresh watch, so each kind must be
    // seen on its own.
    for (const auto& take : std::vector<std::function<void()>> {
             [&] { const std::lock_guard<std::mutex> lock (mutex); },
             [&] { const juce::ScopedLock lock (section); },
             [&] { const juce::ScopedReadLock lock (readWrite); } })
    {
        const RealtimeProbe::ScopedWatch watch;
        take();
        EXPECT_GT (watch.counts().locks, 0);
    }
}

TEST (RealtimeSafety, PreparedBlocksAllocateNothingAndTakeNoLock)
{
    // The list returns to 7.1.4 at its end, so switching back to a layout already used is covered
    // too.
    const std::vector<Set> outputs {
        Set::create7point1point4(), Set::create7point1point2(), Set::create7point1(), Set::create5point1(),
        create51Side(), Set::create7point1point4()
    };

    for (const auto type : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_AAX })
    {
        auto processor = makeProcessor (type);
        // Prepared once for at most 512 samples; no block below exceeds that, so none of them has
        // a reason to allocate.
        processor->prepareToPlay (48000.0, 512);

        // A fixed seed gives the same automation values on every run.
        std::mt19937 generator (5);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        const auto& parameters = processor->getParameters();
        // Sample offset handed to fillInput, moved on by each block's length.
        int start = 0;

        for (const auto& output : outputs)
        {
            // The host changes the layout without preparing again: the next block rebuilds the
            // routing on the audio thread.
            ASSERT_TRUE (setLayout (*processor, Set::stereo(), output));

            // Includes 1 and 0 samples, 333 as an odd size and 512 as the prepared maximum.
            for (const auto blockSize : { 512, 1, 0, 333, 64, 512 })
            {
                // Automation of every parameter, the switch and the bass-management mode included.
                for (auto* parameter : parameters)
                    automate (*parameter, unit (generator));

                auto buffer = makeHostBuffer (*processor, blockSize);
                fillInput (buffer, Set::stereo(), start);
                start += blockSize;

                // Layout change, automation and buffer set-up all happen outside the watch, so
                // only processBlock's own work is counted.
                const auto counts = processWatched (*processor, buffer);
                EXPECT_EQ (counts.allocations, 0) << output.getDescription() << ", " << blockSize << " samples";
                EXPECT_EQ (counts.locks, 0) << output.getDescription() << ", " << blockSize << " samples";
            }
        }
    }
}

TEST (RealtimeSafety, OnlyBlocksLongerThanPreparedAndBlocksAfterReleaseAllocate)
{
    SimpleGainAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    // 1024 is four times the prepared 256: the first block may allocate to grow, and the second of
    // the same size must not.
    auto longer = makeHostBuffer (processor, 1024);
    fillInput (longer, Set::stereo(), 0);
    EXPECT_GT (processWatched (processor, longer).allocations, 0);
    EXPECT_EQ (processWatched (processor, longer).allocations, 0);

    // After release, even a block of the prepared size allocates once and then settles.
    processor.releaseResources();
    auto block = makeHostBuffer (processor, 256);
    fillInput (block, Set::stereo(), 0);
    EXPECT_GT (processWatched (processor, block).allocations, 0);
    EXPECT_EQ (processWatched (processor, block).allocations, 0);
}
