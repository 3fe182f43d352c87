/*
 * Checks that the editor's timer tick carries parameter values from the processor into its knobs,
 * the "LR" toggle, the LFE mode box and the speaker field, and that this pull writes nothing back.
 * Each test changes parameters the way a host would through the fixture's automate, then calls
 * timerCallback by hand, so a change shows only after a tick. Some tests hold a knob or the
 * speaker field with a real desktop mouse to check that the held control is skipped. Others feed
 * meters and the goniometer from blocks run through processBlock, or send NaN to every parameter
 * and check that nothing moves or repaints.
 */
#include "EditorTestSupport.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using editortest::EditorFixture;
namespace ID = ParameterIDs;

namespace
{
    // Finds one speaker of the field by its name, such as "Ls" or "Ltb", through the panner's own
    // index lookup.
    const PannerSpeaker& speaker (PannerComponent& panner, const juce::String& name)
    {
        return panner.getSpeakers()[(size_t) panner.findSpeakerIndex (name)];
    }

    /** What the control of a parameter shows, in its own units: a knob's value, the "LR" toggle as
        0 or 1, the LFE mode box's item id. */
    double shownValue (EditorTestAccess& access, const juce::String& parameterID)
    {
        // The toggle and the mode box have no slider, so they are read first. Any other ID falls
        // through to knobFor, which records a test failure when no knob shows it.
        if (parameterID == ID::keepLR)
            return access.keepLRToggle().getToggleState() ? 1.0 : 0.0;

        if (parameterID == ID::lfeMode)
            return access.lfeModeBox().getSelectedId();

        return access.knobFor (parameterID).getValue();
    }

    /** Runs the processor as a host would, with a stereo signal whose sides differ. */
    void renderBlocks (SimpleGainAudioProcessor& processor, int numBlocks, float amplitude = 0.5f)
    {
        // The block size and the 48000 divisor match the prepareToPlay call in the meter test. The
        // sine frequencies only need to differ between the two sides.
        constexpr int blockSize = 512;
        // processBlock uses one buffer for input and output, so the buffer gets the larger of the
        // two channel counts. The loop writes channels 0 and 1, so the processor must have at
        // least two.
        const auto channels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer (channels, blockSize);
        juce::MidiBuffer midi;
        // Static, so the sine keeps its phase from one call to the next instead of restarting at
        // sample zero, even across tests in the same run.
        static int sampleIndex = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            // Clears every channel, so outputs beyond the two written ones start each block from
            // silence rather than from the last block's output.
            buffer.clear();

            for (int i = 0; i < blockSize; ++i, ++sampleIndex)
            {
                const auto t = (float) sampleIndex / 48000.0f;
                buffer.setSample (0, i, amplitude * std::sin (juce::MathConstants<float>::twoPi * 330.0f * t));
                buffer.setSample (1, i, amplitude * std::sin (juce::MathConstants<float>::twoPi * 555.0f * t));
            }

            processor.processBlock (buffer, midi);
        }
    }
}

TEST_F (EditorFixture, HostAutomationReachesKnobsAndFieldWithinOneTick)
{
    editor->timerCallback(); // the first tick always pulls

    // Each call converts a plain value to the normalised form a host sends. Until the next tick,
    // only the parameters hold these values.
    automate (ID::weightLsRs, -24.0f);
    automate (ID::correlLtfRtf, 0.5f);
    automate (ID::lfeMode, 2.0f);
    automate (ID::keepLR, 0.0f);
    automate (ID::ambiance, 0.25f);
    automate (ID::lfeFreq, 100.0f);
    automate (ID::uiTilt, 0.5f);

    // Nothing moves until the poll sees the change.
    EXPECT_EQ (access.lsRsKnobs().weight.getValue(), -3.0);

    // This second tick is the one that sees the changes. The expectations below hold after exactly
    // one tick.
    editor->timerCallback();

    // Ls/Rs at 135 degrees under tilt 0.5: -24 + 6.
    EXPECT_NEAR (access.lsRsKnobs().weight.getValue(), -18.0, 1.0e-3);
    EXPECT_NEAR (speaker (access.panner(), "Ls").levelDb, -18.0, 1.0e-3);
    EXPECT_NEAR (speaker (access.panner(), "Rs").levelDb, -18.0, 1.0e-3);
    // A correlation of 0.5 shows as -90 on the knob and puts Ltf at +90 degrees in the field. The
    // knob shows the negative of the field's angle.
    EXPECT_EQ (access.ltfRtfKnobs().correl.getValue(), -90.0);
    EXPECT_NEAR (speaker (access.panner(), "Ltf").azimuthDeg, 90.0, 1.0e-3);
    // The mode box's item id is the plain value plus one: plain 2 selects item 3.
    EXPECT_EQ (access.lfeModeBox().getSelectedId(), 3);
    EXPECT_FALSE (access.keepLRToggle().getToggleState());
    // The ambiance knob shows twice the plain value minus one: 0.25 gives -0.5, and the 0.8 in the
    // next test gives 0.6.
    EXPECT_NEAR (access.ambianceKnob().getValue(), -0.5, 1.0e-6);
    EXPECT_EQ (access.lfeFreqKnob().getValue(), 100.0);
    EXPECT_NEAR (access.tiltKnob().getValue(), 0.5, 1.0e-6);

    // The pull fired no handler: nothing was written back.
    EXPECT_EQ (plain (ID::lfeMode), 2.0f);
    // The controls moved without their handlers writing to the parameters, so the plain values
    // stay exactly as automated.
    EXPECT_EQ (plain (ID::keepLR), 0.0f);
    EXPECT_NEAR (plain (ID::weightLsRs), -24.0f, 1.0e-4f);
}

TEST_F (EditorFixture, OneTickBringsEveryParameterToItsOwnControl)
{
    editor->timerCallback(); // the first tick always pulls

    // Says whether a row's parameter also shows in the field, and if so whether as the left
    // speaker's azimuth or its level.
    enum class InField { no, angle, level };

    struct Row
    {
        // Looked up in the fixture's parameter tree and matched against the IDs in shownValue and
        // knobFor.
        const char* parameterID;
        // Converted to normalised form by automate, so for correlations it is the angle over 180.
        float automated;     // plain value
        // Worked example for weightLR: the pair shows at 45 + 15 = 60 degrees, so tilt adds (60 /
        // 90 - 1) x 6 = -2 dB, and -10 shows as -12.
        double shown;        // in the control's units
        // The speaker whose azimuth or level the field row is checked against.
        const char* speaker; // the left member of the pair, or "C"
        // Angles are checked against the negated knob value, and levels against the knob value
        // itself.
        InField inField;
    };

    // Divergence 15 widens every pair by 15 degrees. Tilt 0.25 moves a pair's level by
    // (displayed angle / 90 - 1) x 6 dB and the centre's by -6 dB.
    const Row rows[] = {
        { ID::uiSpread, 15.0f, 15.0, nullptr, InField::no },
        { ID::uiTilt, 0.25f, 0.25, nullptr, InField::no },
        { ID::keepLR, 0.0f, 0.0, nullptr, InField::no },
        { ID::correlLR, 45.0f / 180.0f, -60.0, "L", InField::angle },
        { ID::weightLR, -10.0f, -12.0, "L", InField::level },
        { ID::weightC, -27.0f, -33.0, "C", InField::level },
        { ID::correlLsRs, 105.0f / 180.0f, -120.0, "Ls", InField::angle },
        { ID::weightLsRs, -29.0f, -27.0, "Ls", InField::level },
        { ID::correlLrsRrs, 135.0f / 180.0f, -150.0, "Lrs", InField::angle },
        { ID::weightLrsRrs, -45.0f, -41.0, "Lrs", InField::level },
        { ID::heightLevel, -18.0f, -18.0, nullptr, InField::no },
        { ID::ambiance, 0.8f, 0.6, nullptr, InField::no },
        { ID::correlLtfRtf, 15.0f / 180.0f, -30.0, "Ltf", InField::angle },
        { ID::weightLtfRtf, -46.0f, -50.0, "Ltf", InField::level },
        { ID::correlLtbRtb, 90.0f / 180.0f, -105.0, "Ltb", InField::angle },
        { ID::weightLtbRtb, -6.0f, -5.0, "Ltb", InField::level },
        { ID::lfeFreq, 123.0f, 123.0, nullptr, InField::no },
        { ID::lfeGain, 4.0f, 4.0, nullptr, InField::no },
        { ID::lfeMode, 1.0f, 2.0, nullptr, InField::no },
    };

    // The table must name every parameter the processor has. A parameter added without a row stops
    // the test here.
    ASSERT_EQ (std::size (rows), (size_t) processor.getParameters().size());

    // Every value is set before a single tick, so one pull has to bring them all at once.
    for (const auto& row : rows)
        automate (row.parameterID, row.automated);

    editor->timerCallback();

    for (const auto& row : rows)
    {
        // Labels any failing expectation with the parameter it belongs to.
        SCOPED_TRACE (row.parameterID);
        EXPECT_NEAR (shownValue (access, row.parameterID), row.shown, 1.0e-3);

        if (row.inField == InField::angle)
        {
            // A correlation knob at -60 puts the left speaker at +60 degrees in the field.
            EXPECT_NEAR (speaker (access.panner(), row.speaker).azimuthDeg, -row.shown, 1.0e-3);
        }
        else if (row.inField == InField::level)
        {
            EXPECT_NEAR (speaker (access.panner(), row.speaker).levelDb, row.shown, 1.0e-3);
        }
    }
}

TEST_F (EditorFixture, PullLeavesKnobsAloneWithinATenThousandth)
{
    auto& knob = access.lrsRrsKnobs().weight;
    // Set without notification, so no handler writes -12 back into the parameter.
    access.lrsRrsKnobs().weight.setValue (-12.0, juce::dontSendNotification);
    // Differs from the knob by 0.00005, under the ten-thousandth within which the pull leaves a
    // knob alone.
    automate (ID::weightLrsRrs, -12.00005f);
    editor->timerCallback();
    // Two ticks, so that neither the first pull nor a later one moves the knob.
    editor->timerCallback();
    EXPECT_EQ (knob.getValue(), -12.0);

    // A full 1 dB change is past the threshold, so the next tick moves the knob.
    automate (ID::weightLrsRrs, -11.0f);
    editor->timerCallback();
    EXPECT_EQ (knob.getValue(), -11.0);
}

TEST_F (EditorFixture, HeldKnobIsLeftAloneWhileEverythingElseFollows)
{
    // Puts the editor in a desktop window, so the press below reaches JUCE's real mouse source.
    editortest::ScreenMouse mouse (*editor);
    auto& held = access.lsRsKnobs().weight;

    // windowCentreOf turns the knob's design-unit centre into window pixels at 0.9 scale.
    mouse.press (editortest::windowCentreOf (held));
    // Without a real drag on this very knob, the checks below would not test the held case at all.
    ASSERT_TRUE (juce::Desktop::getInstance().getMainMouseSource().isDragging());
    ASSERT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &held);

    const auto heldValue = held.getValue();
    automate (ID::weightLsRs, -40.0f);
    automate (ID::weightLR, -9.0f);
    editor->timerCallback();

    EXPECT_EQ (held.getValue(), heldValue);
    EXPECT_EQ (access.lrKnobs().weight.getValue(), -9.0);
    // Only the knob is held, so Ls in the field still takes the host's -40.
    EXPECT_NEAR (speaker (access.panner(), "Ls").levelDb, -40.0, 1.0e-3); // the field is not held

    // Once released, the knob is no longer skipped, and the next pull moves it.
    mouse.release();
    automate (ID::weightLsRs, -41.0f);
    editor->timerCallback();
    EXPECT_EQ (held.getValue(), -41.0);
}

TEST_F (EditorFixture, DivergenceTurnedByHandMovesThePairsButNotItself)
{
    editortest::ScreenMouse mouse (*editor);
    auto& spread = access.spreadKnob();

    mouse.press (editortest::windowCentreOf (spread));
    ASSERT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &spread);

    // A rotary drag upwards turns the knob up; the handler's pull skips the held knob.
    mouse.drag (editortest::windowCentreOf (spread) - juce::Point<float> (0.0f, 40.0f));
    // The amount turned is read back rather than predicted, because the drag's sensitivity belongs
    // to the slider.
    const auto turnedTo = spread.getValue();
    ASSERT_GT (turnedTo, 0.0);

    // The knob's handler wrote the turned value into the uiSpread parameter.
    EXPECT_NEAR (plain (ID::uiSpread), turnedTo, 1.0e-4);
    // The LR correlation knob shows the rounded negative of 90 plus the divergence. A divergence
    // of 7.3, for example, shows about -97.
    EXPECT_NEAR (access.lrKnobs().correl.getValue(), -std::round (90.0 + turnedTo), 1.0);
    // The field itself is not held, so L moves to 90 plus the divergence.
    EXPECT_NEAR (speaker (access.panner(), "L").azimuthDeg, 90.0 + turnedTo, 0.06);
    mouse.release();
}

TEST_F (EditorFixture, HeldSpeakerFieldIsLeftAloneWhileTheKnobsFollow)
{
    editortest::ScreenMouse mouse (*editor);
    auto& panner = access.panner();
    // Maps a speaker's azimuth and level to a point inside a panner of this size.
    const auto geometry = PannerGeometry::forSize ((float) panner.getWidth(), (float) panner.getHeight());
    const auto& c = speaker (panner, "C");
    const auto inField = geometry.speakerPosition (c.azimuthDeg, c.levelDb);

    // Adds the panner's position to reach design units, then windowPoint scales by 0.9 into window
    // pixels.
    mouse.press (editortest::windowPoint (panner.getPosition().toFloat() + inField));
    // The press must start a drag in the panner, or the held-field case is not tested.
    ASSERT_TRUE (panner.isDragging());

    // Recorded while the field is held. The automation below must not move Ltb.
    const auto levelWhilePressed = speaker (panner, "Ltb").levelDb;
    automate (ID::weightLtbRtb, -6.0f);
    editor->timerCallback();

    EXPECT_EQ (speaker (panner, "Ltb").levelDb, levelWhilePressed);
    // The knobs are not held, so the Ltb/Rtb weight knob follows the host.
    EXPECT_EQ (access.ltbRtbKnobs().weight.getValue(), -6.0);

    // Once released, the field takes the next automated level.
    mouse.release();
    automate (ID::weightLtbRtb, -7.0f);
    editor->timerCallback();
    EXPECT_NEAR (speaker (panner, "Ltb").levelDb, -7.0, 1.0e-3);
}

TEST_F (EditorFixture, MetersAndGoniometerFlowFromARunningProcessor)
{
    // The processor has to be prepared before processBlock can run.
    processor.prepareToPlay (48000.0, 512);
    auto& panner = access.panner();

    renderBlocks (processor, 4);
    editor->timerCallback();

    const auto meterAfterOneTick = speaker (panner, "L").meter;
    const auto peak = processor.outputMeters[(int) UpmixChannel::L].load();
    ASSERT_GT (peak, 0.0f);
    // From a meter of zero, one tick moves it three tenths of the way towards the peak, clamped to
    // full scale. A peak of 0.5 gives 0.15.
    EXPECT_NEAR (meterAfterOneTick, std::min (peak, 1.0f) * 0.3f, 1.0e-5f);
    EXPECT_GT (panner.getGoniometerWriteIndex(), 0);

    // Each tick drains at most 256 pairs and hands the field at most 63 points.
    const auto before = panner.getGoniometerWriteIndex();
    renderBlocks (processor, 1);
    editor->timerCallback();
    // The write index wraps at goniometerSize, so the difference is taken modulo the size. From
    // size - 10 to 20, for example, that is 30 points added.
    const auto added = (panner.getGoniometerWriteIndex() - before + PannerComponent::goniometerSize) % PannerComponent::goniometerSize;
    EXPECT_GT (added, 0);
    EXPECT_LE (added, 63);

    // With the goniometer off, nothing is taken from the processor and the field gets nothing.
    access.chooseSetting (2);
    renderBlocks (processor, 2);
    // Taken after the blocks run, so only the tick could still move the index.
    const auto frozen = panner.getGoniometerWriteIndex();
    editor->timerCallback();
    EXPECT_EQ (panner.getGoniometerWriteIndex(), frozen);

    // The editor drained nothing, so samples are still waiting in the processor's queue.
    std::array<float, 256> left {}, right {};
    EXPECT_GT (processor.popGoniometerSamples (left.data(), right.data()), 0);

    processor.releaseResources();
}

TEST_F (EditorFixture, MetersRiseFastAndFallSlowly)
{
    // Starts every meter from silence, so the rise from zero can be traced.
    for (auto& meter : processor.outputMeters)
        meter.store (0.0f);

    processor.outputMeters[(int) UpmixChannel::Rtb].store (1.0f);
    processor.outputMeters[(int) UpmixChannel::C].store (3.0f);   // above full scale
    processor.outputMeters[(int) UpmixChannel::Ls].store (-1.0f); // below silence

    // Each tick closes three tenths of the gap to full scale: 0.3, then 0.3 + 0.7 x 0.3 = 0.51,
    // then 0.51 + 0.49 x 0.3 = 0.657. C's 3 is clamped to 1, so it rises the same way.
    const float expected[] = { 0.3f, 0.51f, 0.657f };

    for (const auto value : expected)
    {
        editor->timerCallback();
        EXPECT_NEAR (speaker (access.panner(), "Rtb").meter, value, 1.0e-5f);
        EXPECT_NEAR (speaker (access.panner(), "C").meter, value, 1.0e-5f);
        EXPECT_EQ (speaker (access.panner(), "Ls").meter, 0.0f);
    }

    processor.outputMeters[(int) UpmixChannel::Rtb].store (0.0f);
    editor->timerCallback();
    // Falling is slower: the meter decays to nine tenths per tick, so 0.657 becomes 0.5913.
    EXPECT_NEAR (speaker (access.panner(), "Rtb").meter, 0.5913f, 1.0e-5f);
}

TEST_F (EditorFixture, ANaNFromTheHostLeavesEveryControlAndTheFieldWhereTheyWere)
{
    // Moves several parameters off their defaults first, so a NaN that reset a control would show
    // up as a change.
    automate (ID::weightLsRs, -24.0f);
    automate (ID::correlLtfRtf, 0.5f);
    automate (ID::uiTilt, 0.25f);
    automate (ID::lfeMode, 1.0f);
    editor->timerCallback();

    const auto& parameters = processor.getParameters();
    // Collects what each control shows, in the processor's parameter order.
    const auto shownNow = [&]
    {
        std::vector<double> shown;

        for (auto* parameter : parameters)
            shown.push_back (shownValue (access, dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID));

        return shown;
    };

    // Collects each speaker's azimuth and level, in the field's own order.
    const auto placesNow = [&]
    {
        std::vector<std::pair<double, double>> places;

        for (const auto& s : access.panner().getSpeakers())
            places.emplace_back (s.azimuthDeg, s.levelDb);

        return places;
    };

    const auto shownBefore = shownNow();
    const auto placesBefore = placesNow();
    // Takes a snapshot of the whole window, so the later comparison also covers repainting.
    const auto pictureBefore = editor->createComponentSnapshot (editor->getLocalBounds());

    // Sends NaN as a normalised value directly, bypassing convertTo0to1.
    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

    editor->timerCallback();

    EXPECT_EQ (shownNow(), shownBefore);
    EXPECT_EQ (placesNow(), placesBefore);

    // The window paints as it did, pixel for pixel.
    const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
    // Equal bounds are needed before the pixels can be compared one to one.
    ASSERT_EQ (picture.getBounds(), pictureBefore.getBounds());
    auto differingPixels = 0;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            differingPixels += picture.getPixelAt (x, y) != pictureBefore.getPixelAt (x, y) ? 1 : 0;

    EXPECT_EQ (differingPixels, 0);
}
