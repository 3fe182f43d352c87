/*
 * Drives PannerComponent at the editor's size through mouse events and its public setters. It
 * checks speaker positions, selection and the correl and weight callbacks recorded in the
 * fixture's log. PannerMouse wraps press, drag and release so a drag arrives in the down, drag, up
 * order the component expects, and fieldPoint turns an azimuth and level into the point to aim at.
 * Reported values follow laws worked in the expectations: correl = 1 - angle / 180 and weight = 1
 * + level / 70, clamped to 0..1. PannerSetters checks that the setters move speakers without ever
 * calling back.
 */
#include <gtest/gtest.h>

#include "tests/panner/PannerTestSupport.h"

using pannertest::mouseEventAt;

namespace
{
    // Raw modifier flags, OR-ed together where a case needs both.
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    constexpr int shift = juce::ModifierKeys::shiftModifier;

    class PannerMouse : public ::testing::Test,
                        protected pannertest::EditorSizedPanner
    {
    protected:
        void press (juce::Point<float> position, int mods = 0)  { panner.mouseDown (mouseEventAt (panner, position, mods)); }
        void drag (juce::Point<float> position, int mods = 0)   { panner.mouseDrag (mouseEventAt (panner, position, mods)); }
        void release (juce::Point<float> position, int mods = 0) { panner.mouseUp (mouseEventAt (panner, position, mods)); }
        void doubleClick (juce::Point<float> position)          { panner.mouseDoubleClick (mouseEventAt (panner, position, 0, 2)); }

        /** Press on a speaker, drag it to a point on the field and let go. */
        void dragSpeaker (const juce::String& name, juce::Point<float> to, int mods = 0)
        {
            // Starts from the speaker's current drawn position, so the press lands on it and
            // selects it before the drag.
            const auto from = positionOf (name);
            press (from, mods);
            drag (to, mods);
            release (to, mods);
        }

        juce::Point<float> fieldPoint (double azimuthDeg, double levelDb) const
        {
            return geometry.speakerPosition (azimuthDeg, levelDb);
        }

        void expectCalls (std::vector<pannertest::CallbackLog::Call> expected) const
        {
            // A fatal assertion here returns only from this helper, so on a count mismatch the
            // per-call checks are skipped while the test goes on.
            ASSERT_EQ (log.calls.size(), expected.size());

            for (size_t i = 0; i < expected.size(); ++i)
            {
                EXPECT_EQ (log.calls[i].kind, expected[i].kind) << "call " << i;
                EXPECT_EQ (log.calls[i].name, expected[i].name) << "call " << i;
                // Values are floats computed from fractions such as 60/70; the 1e-4 tolerance
                // absorbs their rounding.
                EXPECT_NEAR (log.calls[i].value, expected[i].value, 1.0e-4f) << "call " << i;
            }
        }

        void expectAt (const juce::String& name, double azimuthDeg, double levelDb) const
        {
            EXPECT_NEAR (speaker (name).azimuthDeg, azimuthDeg, 1.0e-3) << name.toStdString();
            EXPECT_NEAR (speaker (name).levelDb, levelDb, 1.0e-3) << name.toStdString();
        }
    };
}

TEST_F (PannerMouse, PressPicksTheTopmostSpeakerWithin24Units)
{
    const auto l = positionOf ("L");
    const auto c = positionOf ("C");

    // The hit radius is 24 units: 23.9 units left of L still hits, 24.1 misses. At the midpoint of
    // L and C both are in reach, and C (index 2) wins over L (index 0) because the later record in
    // the speaker list is taken.
    const struct { const char* what; juce::Point<float> at; int expected; } cases[] = {
        { "on L", l, 0 },
        { "23.9 units from L", l + juce::Point<float> (-23.9f, 0.0f), 0 },
        { "24.1 units from L", l + juce::Point<float> (-24.1f, 0.0f), -1 },
        { "within reach of L and C: the later record", (l + c) * 0.5f, 2 },
        { "on Rtb", positionOf ("Rtb"), 11 },
    };

    for (const auto& hit : cases)
    {
        // speakerIndexAt and a real press must agree, and the release keeps each case from leaving
        // a drag open for the next.
        EXPECT_EQ (panner.speakerIndexAt (hit.at), hit.expected) << hit.what;
        press (hit.at);
        EXPECT_EQ (panner.getSelectedIndex(), hit.expected) << hit.what;
        release (hit.at);
    }
}

TEST_F (PannerMouse, LfeIsNeverHit)
{
    panner.setWeight ("C", 0.0f); // move C out of the way; LFE stays at the top
    panner.setWeight ("LFE", 1.0f);
    const auto lfe = positionOf ("LFE");

    // At weight 1 the LFE sits at 0 dB straight up, on the disc, yet press, drag and double-click
    // all pass through it.
    EXPECT_EQ (panner.speakerIndexAt (lfe), -1);
    press (lfe);
    drag (fieldPoint (0.0, -6.0));
    doubleClick (lfe);

    EXPECT_EQ (panner.getSelectedIndex(), -1);
    EXPECT_FALSE (speaker ("LFE").selected);
    expectAt ("LFE", 0.0, 0.0);
    // None of the three gestures reaches a callback.
    expectCalls ({});
}

TEST_F (PannerMouse, PressSelectsAndMarksOnlyTheHitSpeaker)
{
    // Dragging starts on press and ends on release, while the selection outlives the release; only
    // one speaker carries the selected mark at a time.
    press (positionOf ("L"));
    EXPECT_TRUE (panner.isDragging());
    release (positionOf ("L"));
    press (positionOf ("Rs"));
    release (positionOf ("Rs"));

    EXPECT_FALSE (panner.isDragging());
    EXPECT_EQ (panner.getSelectedIndex(), 5);

    for (const auto& s : panner.getSpeakers())
        EXPECT_EQ (s.selected, s.name == "Rs") << s.name;
}

TEST_F (PannerMouse, PlainDragMovesAngleAndLevelOfThePair)
{
    // Worked: azimuth 60 gives correl 1 - 60/180 ≈ 0.667 and -10 dB gives weight 60/70. The correl
    // call comes first, then the weight call, and both are named by the pair.
    dragSpeaker ("L", fieldPoint (60.0, -10.0));

    expectAt ("L", 60.0, -10.0);
    expectAt ("R", -60.0, -10.0);
    expectCalls ({ { "correl", "L/R", 1.0f - 60.0f / 180.0f }, { "weight", "L/R", 60.0f / 70.0f } });
}

TEST_F (PannerMouse, SpeakersStayOnTheirOwnSide)
{
    // Dragging L over to the right half mirrors the pointer back onto the left.
    dragSpeaker ("L", fieldPoint (-60.0, -10.0));
    expectAt ("L", 60.0, -10.0);
    expectAt ("R", -60.0, -10.0);

    // Rs is a right member, so a pointer on the left half is mirrored to -100, and its partner Ls
    // follows to +100.
    dragSpeaker ("Rs", fieldPoint (100.0, -5.0));
    expectAt ("Rs", -100.0, -5.0);
    expectAt ("Ls", 100.0, -5.0);
}

TEST_F (PannerMouse, ModifiersLockLevelOrAngle)
{
    const auto target = fieldPoint (60.0, -10.0);

    // Control keeps the level (L stays at -20 dB) and reports only correl. Shift keeps the angle
    // (L stays at 30) and reports only weight. With both held, control wins.
    const struct
    {
        const char* what;
        int mods;
        double azimuthDeg, levelDb;
        std::vector<pannertest::CallbackLog::Call> calls;
    } cases[] = {
        { "control: angle only", ctrl, 60.0, -20.0, { { "correl", "L/R", 1.0f - 60.0f / 180.0f } } },
        { "shift: level only", shift, 30.0, -10.0, { { "weight", "L/R", 60.0f / 70.0f } } },
        { "control and shift act as control", ctrl | shift, 60.0, -20.0, { { "correl", "L/R", 1.0f - 60.0f / 180.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from L/R at 30° (correl 1 - 30/180) and -20 dB (weight 50/70). The log
        // is cleared because the previous case's drag left calls in it.
        panner.setCorrel ("L/R", 1.0f - 30.0f / 180.0f);
        panner.setWeight ("L/R", 50.0f / 70.0f);
        log.calls.clear();

        dragSpeaker ("L", target, c.mods);

        expectAt ("L", c.azimuthDeg, c.levelDb);
        expectAt ("R", -c.azimuthDeg, c.levelDb);
        expectCalls (c.calls);
    }
}

TEST_F (PannerMouse, CentreOnlyChangesItsLevelWhateverTheModifiers)
{
    for (const auto mods : { 0, ctrl, shift, ctrl | shift })
    {
        SCOPED_TRACE (mods);
        panner.setWeight ("C", 50.0f / 70.0f);
        log.calls.clear();

        // C has no partner and no angle: whatever the pointer's azimuth, C stays at 0 and only its
        // level moves, here to -6 dB, reported as weight 64/70.
        dragSpeaker ("C", fieldPoint (40.0, -6.0), mods);

        expectAt ("C", 0.0, -6.0);
        expectCalls ({ { "weight", "C", 64.0f / 70.0f } });
    }

    // None of C's drags disturbed the L/R pair.
    expectAt ("L", 30.0, -20.0);
}

TEST_F (PannerMouse, PointerBelowTheDiameterGoesToTheOuterEndOfTheSpeakersSide)
{
    const juce::Point<float> belowLeft { 262.0f, 362.0f };
    // Same distance law as pointerTarget: (262, 362) lies hypot(100, 50) from the centre (362,
    // 312).
    const auto levelDb = weightDbFromRadius (std::hypot (100.0, 50.0) / 262.0);

    // Below the diameter the azimuth snaps to the outer end of the dragged speaker's own side.
    // That is +180 for the left member L and -180 for the right member Rs, whichever side of the
    // centre the pointer is on.
    dragSpeaker ("L", belowLeft);
    expectAt ("L", 180.0, levelDb);
    expectAt ("R", -180.0, levelDb);

    panner.setCorrel ("Ls/Rs", 0.5f);
    dragSpeaker ("Rs", belowLeft);
    expectAt ("Rs", -180.0, levelDb);
    expectAt ("Ls", 180.0, levelDb);
}

TEST_F (PannerMouse, DistanceSetsTheLevelBetweenSilenceAndFullScale)
{
    // Beyond the edge is 0 dB; the centre is -90 dB, reported as the bottom of the -70 dB span.
    dragSpeaker ("Ltf", { 200.0f, 20.0f });
    // (200, 20) is hypot(162, 292) ≈ 334 units from the centre, beyond the 262 rim, so the level
    // clamps to 0 dB and weight 1 is reported.
    expectAt ("Ltf", speaker ("Ltf").azimuthDeg, 0.0);
    EXPECT_FLOAT_EQ (log.calls.back().value, 1.0f);

    // The exact centre gives -90 dB and the -180 azimuth, mirrored to +180 for the left member
    // Ltf. The reported weight clamps to 0, the bottom of the -70 dB span.
    dragSpeaker ("Ltf", { 362.0f, 312.0f });
    expectAt ("Ltf", 180.0, -90.0);
    expectAt ("Rtf", -180.0, -90.0);
    EXPECT_EQ (log.calls.back().kind, "weight");
    EXPECT_EQ (log.calls.back().name, "Ltf/Rtf");
    EXPECT_FLOAT_EQ (log.calls.back().value, 0.0f);
}

TEST_F (PannerMouse, EveryDragEventReportsEvenWithoutChange)
{
    const auto l = positionOf ("L");
    press (l);
    drag (l);
    drag (l);
    release (l);

    // Press and release report nothing. Each of the two drags reports both correl and weight
    // although nothing moved, which makes four calls.
    EXPECT_EQ (log.calls.size(), 4u);
}

TEST_F (PannerMouse, PressOnEmptySpaceDropsTheSelectionButKeepsTheMarks)
{
    const juce::Point<float> empty { 20.0f, 20.0f };

    press (positionOf ("L"));
    press (empty); // no release in between: the drag flag stays, but nothing is selected
    EXPECT_EQ (panner.getSelectedIndex(), -1);
    EXPECT_TRUE (panner.isDragging());
    EXPECT_TRUE (speaker ("L").selected);

    // With no selected index the drag moves nothing and reports nothing, yet the release still
    // clears the drag flag.
    drag (fieldPoint (60.0, -10.0));
    release (empty);

    expectAt ("L", 30.0, -20.0);
    expectCalls ({});
    EXPECT_TRUE (speaker ("L").selected);
    EXPECT_FALSE (panner.isDragging());
}

TEST_F (PannerMouse, DragWithoutPressDoesNothing)
{
    // No press has selected a speaker, so the drag is ignored.
    drag (fieldPoint (60.0, -10.0));
    expectAt ("L", 30.0, -20.0);
    expectCalls ({});
}

TEST_F (PannerMouse, ReleaseKeepsTheLastSpeakerSelected)
{
    dragSpeaker ("Ltb", fieldPoint (100.0, -30.0));

    EXPECT_FALSE (panner.isDragging());
    // Ltb is index 10.
    EXPECT_EQ (panner.getSelectedIndex(), 10);
    EXPECT_TRUE (speaker ("Ltb").selected);
}

TEST_F (PannerMouse, DoubleClickOnAPairRestoresItsDefaultAngle)
{
    panner.setCorrel ("Ls/Rs", 0.8f);
    panner.setWeight ("Ls/Rs", 0.9f);

    // Double-clicking either member restores the pair's default angle, 110° for Ls/Rs, and leaves
    // the -7 dB set by weight 0.9 alone; only the correl callback fires.
    doubleClick (positionOf ("Rs"));

    expectAt ("Ls", 110.0, -7.0);
    expectAt ("Rs", -110.0, -7.0);
    expectCalls ({ { "correl", "Ls/Rs", 1.0f - 110.0f / 180.0f } });
}

TEST_F (PannerMouse, DoubleClickAwayFromAPairDoesNothing)
{
    panner.setWeight ("C", 0.0f);
    const auto lfe = positionOf ("LFE");
    const auto before = panner.getSpeakers();

    // C has no angle to restore, the LFE is never hit, and (20, 20) hits nothing, so none of these
    // double-clicks moves a speaker or calls back.
    for (const auto at : { positionOf ("C"), lfe, juce::Point<float> (20.0f, 20.0f) })
        doubleClick (at);

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (panner.getSpeakers()[i].azimuthDeg, before[i].azimuthDeg) << before[i].name;

    expectCalls ({});
}

TEST_F (PannerMouse, CallbacksAreOptional)
{
    panner.onCorrelChanged = nullptr;
    panner.onWeightChanged = nullptr;

    // With both callbacks null the gestures still move the speaker: the drag leaves -3 dB, and the
    // double-click returns the angle to 30.
    dragSpeaker ("L", fieldPoint (45.0, -3.0));
    doubleClick (positionOf ("L"));

    expectAt ("L", 30.0, -3.0);
}

//==============================================================================
class PannerSetters : public ::testing::Test,
                      protected pannertest::EditorSizedPanner
{
};

TEST_F (PannerSetters, CorrelPlacesBothMembersMirrored)
{
    const struct { const char* pair; float correl01; const char* first; const char* second; double azimuthDeg; } cases[] = {
        { "Ls/Rs", 1.0f, "Ls", "Rs", 0.0 },
        { "Ls/Rs", 0.0f, "Ls", "Rs", 180.0 },
        { "Ltf/Rtf", 0.75f, "Ltf", "Rtf", 45.0 },
        { "L/R", -0.5f, "L", "R", 270.0 }, // pushed values are not clamped
    };

    for (const auto& c : cases)
    {
        // setCorrel sets angle = 180 · (1 - correl): 0.75 gives 45, and -0.5 gives 270 with no
        // clamping. The second member always gets the negated angle.
        panner.setCorrel (c.pair, c.correl01);
        EXPECT_NEAR (speaker (c.first).azimuthDeg, c.azimuthDeg, 1.0e-9) << c.pair << " " << c.correl01;
        EXPECT_NEAR (speaker (c.second).azimuthDeg, -c.azimuthDeg, 1.0e-9) << c.pair << " " << c.correl01;
    }
}

TEST_F (PannerSetters, CorrelIgnoresTheCentreAndUnknownNames)
{
    const auto before = panner.getSpeakers();

    // Angles move only for pair names, and names must match exactly. Lower-case "l/r", a single
    // member, C, the LFE and the empty name all leave every azimuth unchanged.
    for (const auto name : { "C", "LFE", "l/r", "L", "" })
        panner.setCorrel (name, 0.0f);

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (panner.getSpeakers()[i].azimuthDeg, before[i].azimuthDeg) << before[i].name;
}

TEST_F (PannerSetters, WeightSetsPairsOrSingleSpeakers)
{
    // Level = -70 · (1 - weight), clamped to -90..0: 0.5 gives -35, -1 gives -140 clamped to -90,
    // and 2 gives +70 clamped to 0.
    const struct { const char* name; float weight01; std::vector<const char*> speakers; double levelDb; } cases[] = {
        { "L/R", 0.0f, { "L", "R" }, -70.0 },
        { "C", 1.0f, { "C" }, 0.0 },
        { "L/R", -1.0f, { "L", "R" }, -90.0 },
        { "Lrs/Rrs", 2.0f, { "Lrs", "Rrs" }, 0.0 },
        { "Ltb/Rtb", 0.5f, { "Ltb", "Rtb" }, -35.0 },
        { "Ls", 0.25f, { "Ls" }, -52.5 }, // a member by its own name moves alone
    };

    for (const auto& c : cases)
    {
        panner.setWeight (c.name, c.weight01);

        for (const auto* name : c.speakers)
            EXPECT_NEAR (speaker (name).levelDb, c.levelDb, 1.0e-9) << c.name << " -> " << name;
    }

    // Setting "Ls" by itself left its partner at the default -20 dB.
    EXPECT_NEAR (speaker ("Rs").levelDb, -20.0, 1.0e-9);
}

TEST_F (PannerSetters, NeverCallBack)
{
    panner.setCorrel ("L/R", 0.6f);
    panner.setCorrel ("Ls/Rs", 1.0f);
    panner.setWeight ("Ltf/Rtf", 0.3f);
    panner.setWeight ("C", 0.9f);
    panner.setWeight ("unknown", 0.9f);

    // None of the five setters wrote to the log, including the one with an unknown name.
    EXPECT_TRUE (log.calls.empty());

    // And they leave the callbacks working for the mouse afterwards.
    const auto l = positionOf ("L");
    panner.mouseDown (mouseEventAt (panner, l));
    // A control drag reports only correl, so exactly one call shows the callback is still
    // connected.
    panner.mouseDrag (mouseEventAt (panner, l, ctrl));
    EXPECT_EQ (log.calls.size(), 1u);
}

TEST_F (PannerSetters, CorrelValueOfAPair)
{
    panner.setCorrel ("Ltf/Rtf", 0.75f);
    // correlValue takes a pair index: 3 is Ltf/Rtf, and 0 is L/R at its default 30°.
    EXPECT_FLOAT_EQ (panner.correlValue (3), 0.75f);
    EXPECT_NEAR (panner.correlValue (0), 1.0f - 30.0f / 180.0f, 1.0e-6f);

    for (const auto outside : { -1, 5, 100 })
        EXPECT_FLOAT_EQ (panner.correlValue (outside), 0.5f) << outside;

    // Clamped to 0..1 when a pushed angle lies outside the pair's range.
    panner.setCorrel ("L/R", -0.5f);
    // The pushed -0.5 gives an angle of 270, past L/R's 180 maximum, so the reported value clamps
    // to 0.
    EXPECT_FLOAT_EQ (panner.correlValue (0), 0.0f);
}
