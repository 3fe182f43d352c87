/*
 * Tests the panner's speaker meters and goniometer buffer through PannerComponent's public
 * accessors, mostly without showing it. Meters are fed by speaker name and read back by looking
 * that name up among the speakers. The goniometer takes blocks of left and right samples and is
 * read back as a 512-slot ring of points, intensities and a write index. Fading is driven by
 * calling timerCallback directly, except in the last test, which lets JUCE's message loop deliver
 * the component's own timer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "editor/panner/PannerComponent.h"

namespace juce
{
    // JUCE's own message pump for one message; its dispatch loops are built on it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    float meterOf (const PannerComponent& panner, const char* name)
    {
        // Indexes the speaker list by name. It is only called with names that exist.
        return panner.getSpeakers()[(size_t) panner.findSpeakerIndex (name)].meter;
    }

    int liveGoniometerPoints (const PannerComponent& panner)
    {
        const auto& intensities = panner.getGoniometerIntensities();
        // Counts points at or above 0.05, the visibility threshold the fade test crosses.
        return (int) std::count_if (intensities.begin(), intensities.end(), [] (float v) { return v >= 0.05f; });
    }
}

TEST (PannerMeters, RiseFastAndFallSlowly)
{
    PannerComponent panner;

    // Each step moves 30% of the gap toward a louder level and 10% toward a quieter one: 0, then
    // 0.3, then 0.51, then 0.51 × 0.9 = 0.459. The level 2 acts as 1, giving 0.459 + 0.3 × 0.541 =
    // 0.6213. The level −1 acts as 0, giving 0.6213 × 0.9 = 0.55917. An equal level leaves the
    // meter there.
    const struct { float level, expected; } steps[] = {
        { 1.0f, 0.3f },
        { 1.0f, 0.51f },
        { 0.0f, 0.459f },
        { 2.0f, 0.6213f },   // clamped to full scale
        { -1.0f, 0.55917f }, // clamped to silence
        { 0.55917f, 0.55917f },
    };

    for (const auto& step : steps)
    {
        panner.updateSpeakerMeter ("Ls", step.level);
        EXPECT_NEAR (meterOf (panner, "Ls"), step.expected, 1.0e-5f) << step.level;
    }

    // A speaker that was never fed stays at zero.
    EXPECT_FLOAT_EQ (meterOf (panner, "Rs"), 0.0f);
}

TEST (PannerMeters, LfeTakesMetersAndUnknownNamesAreIgnored)
{
    PannerComponent panner;

    panner.updateSpeakerMeter ("LFE", 1.0f);
    // Lookup is case-sensitive: "lfe" and "L/R" match no speaker and change nothing.
    panner.updateSpeakerMeter ("lfe", 1.0f);
    panner.updateSpeakerMeter ("L/R", 1.0f);

    for (const auto& speaker : panner.getSpeakers())
        EXPECT_FLOAT_EQ (speaker.meter, speaker.name == "LFE" ? 0.3f : 0.0f) << speaker.name;
}

TEST (PannerGoniometer, StartsEmpty)
{
    PannerComponent panner;

    EXPECT_EQ (panner.getGoniometerPoints().size(), 512u);
    EXPECT_EQ (panner.getGoniometerIntensities().size(), 512u);
    EXPECT_EQ (panner.getGoniometerWriteIndex(), 0);
    EXPECT_EQ (liveGoniometerPoints (panner), 0);
}

TEST (PannerGoniometer, KeepsAboutThirtyTwoPointsPerPush)
{
    // The figures fit a stride of count/32 rounded down, at least 1, taking pairs 0, stride, 2 ×
    // stride and so on. For example, 95 gives stride 2 and 48 points, and 96 gives stride 3 and
    // 32.
    const struct { int count, expectedPoints; } cases[] = {
        { 1, 1 }, { 40, 40 }, { 63, 63 }, { 64, 32 }, { 95, 48 }, { 96, 32 }, { 256, 32 },
    };

    for (const auto& c : cases)
    {
        PannerComponent panner;
        std::vector<float> left ((size_t) c.count), right ((size_t) c.count, 0.0f);
        // Left counts up from 0 with right all zero. The expected count still includes pair 0,
        // whose samples are both zero, so a kept point is live whatever its level.
        std::iota (left.begin(), left.end(), 0.0f);

        panner.pushGoniometerSamples (left.data(), right.data(), c.count);

        EXPECT_EQ (panner.getGoniometerWriteIndex(), c.expectedPoints) << c.count;
        EXPECT_EQ (liveGoniometerPoints (panner), c.expectedPoints) << c.count;
    }
}

TEST (PannerGoniometer, StoresMidAndSideOfEveryStepthPair)
{
    PannerComponent panner;
    std::vector<float> left (256), right (256);

    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (float) i;
        right[i] = -2.0f * (float) i;
    }

    panner.pushGoniometerSamples (left.data(), right.data(), 256);

    // Sample pairs 0, 8, ..., 248 land in slots 0..31.
    for (int slot = 0; slot < 32; ++slot)
    {
        const auto sample = (float) (slot * 8);
        // x is (L + R) / 2 and y is (L − R) / 2. For sample 8 with right −16, that gives (8 − 16)
        // / 2 = −4 and (8 + 16) / 2 = 12.
        EXPECT_EQ (panner.getGoniometerPoints()[(size_t) slot], juce::Point<float> (-0.5f * sample, 1.5f * sample)) << slot;
        EXPECT_EQ (panner.getGoniometerIntensities()[(size_t) slot], 1.0f) << slot;
    }

    // Only slots 0 to 31 were written, so slot 32 stays dark.
    EXPECT_EQ (panner.getGoniometerIntensities()[32], 0.0f);
}

TEST (PannerGoniometer, RingOverwritesTheOldestPoints)
{
    PannerComponent panner;
    const std::vector<float> ones (32, 1.0f), zeros (32, 0.0f);

    // 16 pushes of 32 pairs at stride 1 fill all 512 slots and wrap the write index back to 0.
    for (int push = 0; push < 16; ++push)
        panner.pushGoniometerSamples (ones.data(), ones.data(), 32);

    EXPECT_EQ (panner.getGoniometerWriteIndex(), 0);
    EXPECT_EQ (liveGoniometerPoints (panner), 512);

    panner.pushGoniometerSamples (zeros.data(), zeros.data(), 1);
    EXPECT_EQ (panner.getGoniometerWriteIndex(), 1);
    EXPECT_EQ (panner.getGoniometerPoints()[0], juce::Point<float>());
    // The zero pair overwrites slot 0 as (0, 0). Slot 1 still holds (1 + 1) / 2 = 1 and (1 − 1) /
    // 2 = 0 from the ones.
    EXPECT_EQ (panner.getGoniometerPoints()[1], juce::Point<float> (1.0f, 0.0f));
}

TEST (PannerGoniometer, IgnoresPushesItCannotUse)
{
    PannerComponent panner;
    const std::vector<float> samples (64, 0.5f);

    panner.pushGoniometerSamples (samples.data(), samples.data(), 0);
    // Zero and negative counts, a null channel on either side, and a push while showGoniometer is
    // false each leave the ring untouched.
    panner.pushGoniometerSamples (samples.data(), samples.data(), -5);
    panner.pushGoniometerSamples (nullptr, samples.data(), 64);
    panner.pushGoniometerSamples (samples.data(), nullptr, 64);

    panner.showGoniometer = false;
    panner.pushGoniometerSamples (samples.data(), samples.data(), 64);

    EXPECT_EQ (panner.getGoniometerWriteIndex(), 0);
    EXPECT_EQ (liveGoniometerPoints (panner), 0);
}

TEST (PannerGoniometer, PointsFadeBelowVisibilityAfter59Ticks)
{
    PannerComponent panner;
    const float sample = 0.25f;
    panner.pushGoniometerSamples (&sample, &sample, 1);

    // The figures are consistent with a factor of 0.95 per tick: 0.95^58 ≈ 0.051 stays visible,
    // and 0.95^59 ≈ 0.0485 falls below.
    for (int tick = 0; tick < 58; ++tick)
        panner.timerCallback();

    EXPECT_GE (panner.getGoniometerIntensities()[0], 0.05f);
    EXPECT_NEAR (panner.getGoniometerIntensities()[0], 0.051f, 0.0005f);

    panner.timerCallback();
    EXPECT_LT (panner.getGoniometerIntensities()[0], 0.05f);

    // A new point at that slot is bright again.
    for (int i = 0; i < 512; ++i)
        panner.pushGoniometerSamples (&sample, &sample, 1);

    EXPECT_EQ (panner.getGoniometerIntensities()[0], 1.0f);
}

TEST (PannerGoniometer, KeepsFadingOnItsOwnTimerWhileHidden)
{
    juce::Component editor;
    PannerComponent panner;

    // Ticking from construction, before anything shows the field.
    EXPECT_TRUE (panner.isTimerRunning());
    // 33 ms, about 30 ticks a second.
    EXPECT_EQ (panner.getTimerInterval(), 33);

    // The editor hides the field while collapsed; the picture must not freeze for the next expand.
    editor.addAndMakeVisible (panner);
    panner.setVisible (false);

    EXPECT_TRUE (panner.isTimerRunning());
    EXPECT_EQ (panner.getTimerInterval(), 33);

    const float sample = 0.25f;
    panner.pushGoniometerSamples (&sample, &sample, 1);
    // A reference, so each pass of the loop reads the live value.
    const auto& intensity = panner.getGoniometerIntensities()[0];

    // Several ticks as the message loop delivers them. The wait ends with the fifth tick, about
    // a sixth of a second in; the deadline only keeps a field that never ticks from hanging the
    // run, and lies far beyond what the slowest sanitizer build on a fully loaded machine needs.
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;

    // When no message is waiting, the short sleep keeps the loop from spinning.
    while (intensity > 0.8f && juce::Time::getMillisecondCounter() < deadline)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);

    // At 0.95 per tick, four ticks leave about 0.815 and five about 0.774, so passing 0.8 needs
    // the fifth tick.
    EXPECT_LE (intensity, 0.8f);
}
