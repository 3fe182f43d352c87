/*
 * Tests that drive the editor's knobs, LR toggle, LFE mode box and panner field, then check both
 * what the controls show and what the processor stores. Most tests snapshot every plain parameter
 * value before and after an action, and changedIDs reduces the two snapshots to the IDs that
 * moved, so a control that writes a neighbour's parameter fails. Angle knobs show negative
 * degrees, while the stored angle is degrees / 180. With divergence and tilt at rest, the stored
 * pair values equal the displayed ones. Other tests set divergence or tilt and check the offset
 * between what is shown and what is stored.
 */
#include "EditorTestSupport.h"

#include <map>

using editortest::EditorFixture;
namespace ID = ParameterIDs;

namespace
{
    const PannerSpeaker& speaker (PannerComponent& panner, const juce::String& name)
    {
        // The name is assumed to exist in the panner's speaker list.
        return panner.getSpeakers()[(size_t) panner.findSpeakerIndex (name)];
    }

    juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position, int numberOfClicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        // A left-button event whose event and originating component are both the given one.
        // numberOfClicks lets a test build a double-click.
        return { juce::Desktop::getInstance().getMainMouseSource(), position,
                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, numberOfClicks, false };
    }

    /** Every parameter's plain value by ID. */
    std::map<juce::String, float> plainValues (SimpleGainAudioProcessor& processor)
    {
        std::map<juce::String, float> values;

        for (auto* parameter : processor.getParameters())
            if (auto* withID = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                values[withID->getParameterID()] = withID->convertFrom0to1 (withID->getValue());

        return values;
    }

    /** The IDs whose values differ between two snapshots. */
    juce::StringArray changedIDs (const std::map<juce::String, float>& before, const std::map<juce::String, float>& after)
    {
        // at() requires every ID in after to be in before as well; both snapshots list the same
        // parameters. Values are compared exactly, and the IDs come out in the map's sorted order.
        juce::StringArray changed;

        for (const auto& [id, value] : after)
            if (before.at (id) != value)
                changed.add (id);

        return changed;
    }
}

TEST_F (EditorFixture, KnobsAreSetUpForTheValuesTheyShow)
{
    struct KnobRow
    {
        juce::Slider* knob;
        double minimum, maximum, interval;
        juce::String suffix;
        int decimals;
        juce::uint32 fill;
    };

    const auto degrees = juce::String::fromUTF8 ("\xc2\xb0");
    auto& a = access;
    const KnobRow rows[] = {
        { &a.spreadKnob(), -90, 90, 0.1, degrees, 1, 0xff0004fb },
        { &a.tiltKnob(), -1, 1, 0.01, {}, 2, 0xff0004fb },
        { &a.lrKnobs().correl, -180, 0, 1, degrees, 0, 0xff0004fb },
        { &a.lrKnobs().weight, -70, 0, 1, " dB", 0, 0xff0004fb },
        { &a.centreWeightKnob(), -70, 0, 1, " dB", 0, 0xff0004fb },
        { &a.lsRsKnobs().correl, -180, 0, 1, degrees, 0, 0xff9a86f5 },
        { &a.lrsRrsKnobs().weight, -70, 0, 1, " dB", 0, 0xff9a86f5 },
        { &a.ltfRtfKnobs().correl, -180, 0, 1, degrees, 0, 0xffe87bb8 },
        { &a.ltbRtbKnobs().weight, -70, 0, 1, " dB", 0, 0xffee6e7e },
        { &a.ambianceKnob(), -1, 1, 0.01, {}, 2, 0xffe87bb8 },
        { &a.heightKnob(), -70, 0, 1, " dB", 0, 0xffe87bb8 },
        { &a.lfeFreqKnob(), 40, 140, 1, " Hz", 0, 0xff0004fb },
        { &a.lfeGainKnob(), -70, 10, 1, " dB", 0, 0xff0004fb },
    };

    for (const auto& row : rows)
    {
        auto& knob = *row.knob;
        // The knob's own text names the failing row in the test output.
        SCOPED_TRACE (knob.getTextFromValue (knob.getValue()));
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.getMinimum(), row.minimum);
        EXPECT_EQ (knob.getMaximum(), row.maximum);
        EXPECT_EQ (knob.getInterval(), row.interval);
        EXPECT_EQ (knob.getTextValueSuffix(), row.suffix);
        EXPECT_EQ (knob.getNumDecimalPlacesToDisplay(), row.decimals);
        EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (row.fill));
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (knob.isTextBoxEditable());
        EXPECT_EQ (knob.getTextBoxWidth(), 60);
        EXPECT_EQ (knob.getTextBoxHeight(), 13);

        const auto rotary = knob.getRotaryParameters();
        EXPECT_FLOAT_EQ (rotary.startAngleRadians, 3.7699115f);
        EXPECT_FLOAT_EQ (rotary.endAngleRadians, 8.796459f);
        EXPECT_TRUE (rotary.stopAtEnd);
    }

    EXPECT_EQ (a.lfeModeBox().getNumItems(), 3);
    EXPECT_EQ (a.lfeModeBox().getItemText (0), "Reduced + Sub");
    EXPECT_EQ (a.lfeModeBox().getItemText (1), "Full No Sub");
    EXPECT_EQ (a.lfeModeBox().getItemText (2), "Full + Sub");
    EXPECT_EQ (a.lfeModeBox().getItemId (2), 3);
    EXPECT_TRUE (a.keepLRToggle().getClickingTogglesState());
    EXPECT_EQ (a.keepLRToggle().getButtonText(), "LR");
}

TEST_F (EditorFixture, EachKnobWritesOnlyItsOwnParameter)
{
    struct Turn
    {
        const char* parameterID;
        double knobValue;
        float stored;
    };

    // Divergence and tilt at rest: displayed and stored pair values meet.
    const Turn turns[] = {
        { ID::heightLevel, -40, -40.0f },
        { ID::lfeFreq, 120, 120.0f },
        { ID::lfeGain, 6, 6.0f },
        { ID::ambiance, -1, 0.0f },
        { ID::ambiance, 0, 0.5f },
        { ID::ambiance, 1, 1.0f },
        { ID::correlLR, -120, 120.0f / 180.0f },
        { ID::correlLsRs, -45, 0.25f },
        { ID::correlLrsRrs, -100, 100.0f / 180.0f },
        { ID::correlLtfRtf, -30, 30.0f / 180.0f },
        { ID::correlLtbRtb, -10, 10.0f / 180.0f },
        { ID::weightLR, -6, -6.0f },
        { ID::weightC, -70, -70.0f },
        { ID::weightLsRs, -9, -9.0f },
        { ID::weightLrsRrs, -20, -20.0f },
        { ID::weightLtfRtf, -1, -1.0f },
        { ID::weightLtbRtb, -33, -33.0f },
        { ID::uiSpread, 12.5, 12.5f },
        { ID::uiTilt, -0.25, -0.25f },
    };

    for (const auto& row : turns)
    {
        // Turning an angle knob to -120 stores 120 / 180. An ambiance knob value k stores (k + 1)
        // / 2, so -1 stores 0 and 0 stores 0.5.
        SCOPED_TRACE (juce::String (row.parameterID) + " to " + juce::String (row.knobValue));
        const auto before = plainValues (processor);

        turn (access.knobFor (row.parameterID), row.knobValue);

        EXPECT_NEAR (plain (row.parameterID), row.stored, 1.0e-5f);
        const auto changed = changedIDs (before, plainValues (processor));
        // An empty change set is accepted for a row whose value was already stored before the
        // turn.
        EXPECT_TRUE (changed.isEmpty() || changed == juce::StringArray (row.parameterID)) << changed.joinIntoString (", ");

        // Put divergence and tilt back at rest for the next row.
        automate (ID::uiSpread, 0.0f);
        automate (ID::uiTilt, 0.0f);
        access.syncFromProcessor();
    }
}

TEST_F (EditorFixture, ToggleAndModeBoxWriteTheirSwitches)
{
    ASSERT_TRUE (access.keepLRToggle().getToggleState());

    // Each click is followed by dispatching messages, because the toggle's write has to go through
    // the message queue before the parameter can be checked.
    access.keepLRToggle().triggerClick();
    editortest::dispatchPendingMessages();
    EXPECT_FALSE (access.keepLRToggle().getToggleState());
    EXPECT_EQ (plain (ID::keepLR), 0.0f);

    access.keepLRToggle().triggerClick();
    editortest::dispatchPendingMessages();
    EXPECT_EQ (plain (ID::keepLR), 1.0f);

    // Box IDs 1 to 3 store modes 0 to 2, that is, ID minus 1.
    access.lfeModeBox().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (plain (ID::lfeMode), 2.0f);
    access.lfeModeBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (plain (ID::lfeMode), 1.0f);
    access.lfeModeBox().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (plain (ID::lfeMode), 0.0f);

    // No selection at all reads as the first mode.
    automate (ID::lfeMode, 2.0f);
    access.lfeModeBox().setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (plain (ID::lfeMode), 0.0f);
}

TEST_F (EditorFixture, AngleKnobMovesTheFieldAndStoresUnderDivergence)
{
    auto& panner = access.panner();
    const auto lsRs = panner.findPairIndex ("Ls/Rs");

    turn (access.lsRsKnobs().correl, -45.0);
    // The field's value runs opposite to the angle: 45 degrees gives 1 - 45 / 180 = 0.75. The
    // speakers sit at plus and minus the pair angle.
    EXPECT_FLOAT_EQ (panner.correlValue (lsRs), 0.75f);
    EXPECT_NEAR (speaker (panner, "Ls").azimuthDeg, 45.0, 1.0e-4);
    EXPECT_NEAR (speaker (panner, "Rs").azimuthDeg, -45.0, 1.0e-4);
    EXPECT_FLOAT_EQ (plain (ID::correlLsRs), 0.25f);

    turn (access.spreadKnob(), 30.0);
    // Going through -46 makes the final turn to -45 a real change. Under divergence 30, the stored
    // angle is (45 - 30) / 180 = 1 / 12.
    turn (access.lsRsKnobs().correl, -46.0);
    turn (access.lsRsKnobs().correl, -45.0);
    EXPECT_NEAR (plain (ID::correlLsRs), (45.0f - 30.0f) / 180.0f, 1.0e-6f);
}

TEST_F (EditorFixture, LevelKnobAtTheFloorStoresTheFloorWhateverTheTilt)
{
    for (const auto tilt : { -1.0, -0.4, 0.0, 0.7, 1.0 })
    {
        SCOPED_TRACE (tilt);
        turn (access.tiltKnob(), tilt);
        // The step to -69 makes the turn to -70 a real change under every tilt. The floor then
        // stores exactly -70 and puts the rear speakers at -70 dB, with no tilt offset.
        turn (access.lrsRrsKnobs().weight, -69.0);
        turn (access.lrsRrsKnobs().weight, -70.0);
        EXPECT_EQ (plain (ID::weightLrsRrs), -70.0f);
        EXPECT_NEAR (speaker (access.panner(), "Lrs").levelDb, -70.0, 1.0e-4);
    }
}

TEST_F (EditorFixture, DivergenceAndTiltMoveEveryPairAtOnce)
{
    auto& a = access;
    const auto angleKnobs = { &a.lrKnobs().correl, &a.lsRsKnobs().correl, &a.lrsRrsKnobs().correl,
                              &a.ltfRtfKnobs().correl, &a.ltbRtbKnobs().correl };
    std::vector<double> before;

    for (auto* knob : angleKnobs)
        before.push_back (knob->getValue());

    // The defaults put the pairs at 90, 135, 164, 45 and 135 degrees: 164 + 10 stays below 180.
    turn (a.spreadKnob(), 10.0);

    size_t i = 0;
    for (auto* knob : angleKnobs)
        EXPECT_NEAR (knob->getValue(), before[i++] - 10.0, 1.0e-3);

    EXPECT_NEAR (speaker (a.panner(), "L").azimuthDeg, 100.0, 0.01);

    // A pair pushed to 180 degrees stays there.
    turn (a.spreadKnob(), 30.0);
    // Rear 164 + 30 = 194 is held at 180, while Ls/Rs becomes 135 + 30 = 165.
    EXPECT_EQ (a.lrsRrsKnobs().correl.getValue(), -180.0);
    EXPECT_EQ (a.lsRsKnobs().correl.getValue(), -165.0);

    // Tilt lowers the narrow pairs and raises the wide ones; the centre follows -24 x tilt.
    turn (a.spreadKnob(), 0.0);
    turn (a.tiltKnob(), 0.5);
    // Centre default -8 plus -24 x 0.5 gives -20 dB.
    EXPECT_NEAR (a.centreWeightKnob().getValue(), -20.0, 1.0e-3);
    EXPECT_NEAR (a.lrKnobs().weight.getValue(), 0.0, 1.0e-3);      // 90 degrees: no offset
    EXPECT_NEAR (a.lsRsKnobs().weight.getValue(), 0.0, 1.0e-3);    // 135 degrees: -3 + 6, held at 0 dB
    EXPECT_NEAR (a.ltfRtfKnobs().weight.getValue(), -70.0, 1.0e-3); // silence stays silent
    EXPECT_NEAR (speaker (a.panner(), "C").levelDb, -20.0, 1.0e-3);
}

TEST_F (EditorFixture, SpeakerDragReachesTheKnobsAndTheParameters)
{
    auto& panner = access.panner();
    const auto geometry = PannerGeometry::forSize ((float) panner.getWidth(), (float) panner.getHeight());
    const auto& ls = speaker (panner, "Ls");
    const auto start = geometry.speakerPosition (ls.azimuthDeg, ls.levelDb);
    // Positions are computed by the same geometry the panner draws with, so the drag starts
    // exactly on the Ls speaker.
    const auto end = geometry.speakerPosition (80.0, -12.0);

    panner.mouseDown (mouseEventOn (panner, start));
    panner.mouseDrag (mouseEventOn (panner, end));
    panner.mouseUp (mouseEventOn (panner, end));

    // The field says where the pair went; the knobs and the stored values follow it.
    const auto pannerAngle = panner.correlValue (panner.findPairIndex ("Ls/Rs"));
    EXPECT_NEAR (access.lsRsKnobs().correl.getValue(), -80.0, 1.0);
    // The knob moves in whole degrees, hence the 0.5 tolerance. The stored angle is exact, because
    // divergence is at rest.
    EXPECT_NEAR (access.lsRsKnobs().correl.getValue(), (1.0f - pannerAngle) * -180.0f, 0.5);
    EXPECT_NEAR (plain (ID::correlLsRs), 1.0f - pannerAngle, 1.0e-5f);
    EXPECT_NEAR (plain (ID::weightLsRs), -12.0f, 1.0f);
    // The knob shows the stored level rounded to whole dB.
    EXPECT_EQ (access.lsRsKnobs().weight.getValue(), std::round (plain (ID::weightLsRs)));
}

TEST_F (EditorFixture, FieldCallbacksSetKnobsAndStoreUnroundedLevels)
{
    auto& panner = access.panner();

    // A level drag shows whole dB on the knob but stores the drag's precision.
    panner.onWeightChanged ("Ls/Rs", 0.534f);
    // 0.534 x 70 - 70 = -32.62 dB. It is stored as is, and the knob shows -33.
    EXPECT_EQ (access.lsRsKnobs().weight.getValue(), -33.0);
    EXPECT_NEAR (plain (ID::weightLsRs), 0.534f * 70.0f - 70.0f, 1.0e-4f);

    panner.onWeightChanged ("C", 0.5f);
    EXPECT_EQ (access.centreWeightKnob().getValue(), -35.0);
    EXPECT_NEAR (plain (ID::weightC), -35.0f, 1.0e-4f);

    // The L/R pair dropped at its smallest angle.
    panner.onCorrelChanged ("L/R", 1.0f);
    EXPECT_EQ (access.lrKnobs().correl.getValue(), 0.0);
    EXPECT_EQ (plain (ID::correlLR), 0.0f);

    panner.onCorrelChanged ("Ltb/Rtb", 0.25f);
    // 0.25 is 135 degrees, which stores 0.75.
    EXPECT_EQ (access.ltbRtbKnobs().correl.getValue(), -135.0);
    EXPECT_NEAR (plain (ID::correlLtbRtb), 0.75f, 1.0e-6f);

    // Names the field never sends change nothing.
    const auto before = plainValues (processor);
    // C has no angle, LFE belongs to no pair, Ls is a single speaker rather than a pair name, and
    // l/r differs in case, so none of these match.
    panner.onCorrelChanged ("C", 0.1f);
    panner.onCorrelChanged ("LFE", 0.1f);
    panner.onWeightChanged ("Ls", 0.1f);
    panner.onWeightChanged ("l/r", 0.1f);
    EXPECT_TRUE (changedIDs (before, plainValues (processor)).isEmpty());
}

TEST_F (EditorFixture, EachFieldNameMovesOnlyItsOwnKnobAndParameter)
{
    struct Report
    {
        bool isAngle;
        const char* name;
        const char* parameterID; // also names the knob that shows it
    };

    const Report reports[] = {
        { true, "L/R", ID::correlLR },
        { true, "Ls/Rs", ID::correlLsRs },
        { true, "Lrs/Rrs", ID::correlLrsRrs },
        { true, "Ltf/Rtf", ID::correlLtfRtf },
        { true, "Ltb/Rtb", ID::correlLtbRtb },
        { false, "L/R", ID::weightLR },
        { false, "C", ID::weightC },
        { false, "Ls/Rs", ID::weightLsRs },
        { false, "Lrs/Rrs", ID::weightLrsRrs },
        { false, "Ltf/Rtf", ID::weightLtfRtf },
        { false, "Ltb/Rtb", ID::weightLtbRtb },
    };

    const char* knobIDs[] = { ID::uiSpread, ID::uiTilt, ID::correlLR, ID::weightLR, ID::weightC, ID::correlLsRs,
                              ID::weightLsRs, ID::correlLrsRrs, ID::weightLrsRrs, ID::heightLevel, ID::ambiance,
                              ID::correlLtfRtf, ID::weightLtfRtf, ID::correlLtbRtb, ID::weightLtbRtb, ID::lfeFreq,
                              ID::lfeGain };

    // Keyed by parameter ID, so changedIDs can compare knob snapshots as well.
    const auto knobValues = [this, &knobIDs]
    {
        std::map<juce::String, float> values;

        for (const auto* id : knobIDs)
            values[id] = (float) access.knobFor (id).getValue();

        return values;
    };

    // Every value is away from every default, so each report must move something. With divergence
    // and tilt at rest the stored values are the displayed ones: 18 degrees and -35 dB.
    auto& panner = access.panner();

    for (const auto& report : reports)
    {
        SCOPED_TRACE (juce::String (report.isAngle ? "angle of " : "level of ") + report.name);
        const auto knobsBefore = knobValues();
        const auto parametersBefore = plainValues (processor);

        if (report.isAngle)
            panner.onCorrelChanged (report.name, 0.9f);
        else
            panner.onWeightChanged (report.name, 0.5f);

        // A field value of 0.9 is 0.1 x 180 = 18 degrees, and 0.5 is -70 + 35 = -35 dB.
        EXPECT_NEAR (access.knobFor (report.parameterID).getValue(), report.isAngle ? -18.0 : -35.0, 1.0e-4);
        EXPECT_NEAR (plain (report.parameterID), report.isAngle ? 0.1f : -35.0f, 1.0e-5f);
        // Joining the change lists must give exactly one ID, which rules out both an extra change
        // and no change at all.
        EXPECT_EQ (changedIDs (knobsBefore, knobValues()).joinIntoString (", "), report.parameterID);
        EXPECT_EQ (changedIDs (parametersBefore, plainValues (processor)).joinIntoString (", "), report.parameterID);
    }
}

TEST_F (EditorFixture, DoubleClickReturnsEachKnobToItsDefault)
{
    struct DefaultRow
    {
        const char* parameterID;
        double knobDefault;
    };

    const DefaultRow rows[] = {
        { ID::correlLR, -90 }, { ID::correlLsRs, -135 }, { ID::correlLrsRrs, -164 }, { ID::correlLtfRtf, -45 },
        { ID::correlLtbRtb, -135 }, { ID::weightLR, 0 }, { ID::weightC, -8 }, { ID::weightLsRs, -3 },
        { ID::weightLrsRrs, -70 }, { ID::weightLtfRtf, -70 }, { ID::weightLtbRtb, -70 }, { ID::uiSpread, 0 },
        { ID::uiTilt, 0 }, { ID::heightLevel, -25 }, { ID::ambiance, 0 }, { ID::lfeFreq, 80 }, { ID::lfeGain, -10 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.parameterID);
        auto& knob = access.knobFor (row.parameterID);
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        EXPECT_NEAR (knob.getDoubleClickReturnValue(), row.knobDefault, 1.0e-4);

        // Move away, then double-click: the value comes back through the knob's own handler.
        turn (knob, knob.getMinimum());
        knob.mouseDoubleClick (mouseEventOn (knob, knob.getLocalBounds().getCentre().toFloat(), 2));
        EXPECT_NEAR (knob.getValue(), row.knobDefault, 1.0e-4);
    }

    // Knob 0 on the ambiance scale stores 0.5.
    EXPECT_FLOAT_EQ (plain (ID::ambiance), 0.5f);
    EXPECT_FLOAT_EQ (plain (ID::heightLevel), -25.0f);

    // Pair defaults are displayed values: under divergence the stored value differs.
    turn (access.spreadKnob(), 20.0);
    auto& rear = access.lrsRrsKnobs().correl;
    turn (rear, -100.0);
    rear.mouseDoubleClick (mouseEventOn (rear, {}, 2));
    // The default is a displayed angle, so under divergence 20 the knob returns to -164 and stores
    // (164 - 20) / 180 = 0.8.
    EXPECT_EQ (rear.getValue(), -164.0);
    EXPECT_NEAR (plain (ID::correlLrsRrs), (164.0f - 20.0f) / 180.0f, 1.0e-6f);
}
