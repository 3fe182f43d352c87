/*
 * Checks the panner field's geometry and the default speaker layout of a newly built
 * PannerComponent. PannerGeometry::forSize turns a component size into a disc radius and centre.
 * speakerPosition maps an azimuth and level onto that disc, and pointerTarget maps a pointer back,
 * so the tests pin both directions and the round trip between them. radiusFromWeightDb and
 * weightDbFromRadius convert between a level and a 0..1 fraction of the radius. Expected
 * coordinates are worked at the editor's 724 by 342 size, shared through editorField.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "editor/panner/PannerComponent.h"
#include "editor/panner/PannerGeometry.h"
#include "engine/UpmixTypes.h"

namespace
{
    // At the editor's size the radius is 262, less than the (724 - 80) / 2 = 322 the width would
    // allow, and the diameter lies at y 312, 30 units above the bottom edge.
    const auto editorField = PannerGeometry::forSize (724.0f, 342.0f);
}

TEST (PannerGeometry, DiscAtTheEditorsSize)
{
    EXPECT_FLOAT_EQ (editorField.radius, 262.0f);
    EXPECT_FLOAT_EQ (editorField.centreX, 362.0f);
    EXPECT_FLOAT_EQ (editorField.centreY, 312.0f);
}

TEST (PannerGeometry, SpareHeightIsSharedAboveAndBelowTheDisc)
{
    // Width-limited: R = (400 - 80) / 2; the 400 units left below the labels split in half.
    const auto tall = PannerGeometry::forSize (400.0f, 600.0f);
    EXPECT_FLOAT_EQ (tall.radius, 160.0f);
    EXPECT_FLOAT_EQ (tall.centreX, 200.0f);
    EXPECT_FLOAT_EQ (tall.centreY, 160.0f + 30.0f + 200.0f);
}

TEST (PannerGeometry, LevelRingRadii)
{
    // Radii in units on the 262-unit disc: 0 dB lands on the rim and -90 dB exactly on the centre,
    // and the 0.05 tolerance allows for the table's one-decimal rounding.
    const struct { double levelDb, radius; } rings[] = {
        { 0, 262.0 },   { -3, 240.7 },  { -6, 220.5 },  { -9, 201.3 },  { -12, 183.2 }, { -15, 166.1 }, { -18, 150.0 },
        { -21, 134.8 }, { -24, 120.7 }, { -36, 73.1 },  { -48, 39.0 },  { -60, 16.8 },  { -90, 0.0 }
    };

    for (const auto& ring : rings)
        EXPECT_NEAR (editorField.radius * radiusFromWeightDb (ring.levelDb), ring.radius, 0.05) << ring.levelDb << " dB";
}

TEST (PannerGeometry, RadiusLawsAreInverses)
{
    // Round trip over the whole -90..0 span; the two endpoint checks below fix the scale, so a
    // pair of laws that drifted together would still fail.
    for (const auto levelDb : { -90.0, -70.0, -35.0, -20.0, -3.0, 0.0 })
        EXPECT_NEAR (weightDbFromRadius (radiusFromWeightDb (levelDb)), levelDb, 1.0e-9);

    EXPECT_DOUBLE_EQ (radiusFromWeightDb (0.0), 1.0);
    EXPECT_DOUBLE_EQ (weightDbFromRadius (0.0), -90.0);
}

TEST (PannerLayout, SpeakersFollowTheOutputOrderAndPairUp)
{
    PannerComponent panner;
    const auto& speakers = panner.getSpeakers();
    const auto& pairs = panner.getPairs();

    ASSERT_EQ (speakers.size(), (size_t) numUpmixChannels);

    // Expected colours by output index; both members of each pair share one colour.
    const juce::uint32 colours[] = { 0xff0066ff, 0xff0066ff, 0xff3366ff, 0xff6666ff, 0xff9966ff, 0xff9966ff,
                                     0xffcc66ff, 0xffcc66ff, 0xffff66cc, 0xffff66cc, 0xffff6699, 0xffff6699 };

    for (size_t i = 0; i < speakers.size(); ++i)
    {
        EXPECT_EQ (speakers[i].name, juce::String (upmixChannelLabels[i]));
        EXPECT_EQ (speakers[i].colour, juce::Colour (colours[i])) << upmixChannelLabels[i];
        EXPECT_FALSE (speakers[i].selected);
        EXPECT_EQ (speakers[i].meter, 0.0f);
    }

    // Pair indices are the angle pair indices the editor uses.
    const struct { const char* name; int first, second; double defaultAngle; } expectedPairs[] = {
        { "L/R", 0, 1, 30.0 }, { "Ls/Rs", 4, 5, 110.0 }, { "Lrs/Rrs", 6, 7, 150.0 },
        { "Ltf/Rtf", 8, 9, 45.0 }, { "Ltb/Rtb", 10, 11, 120.0 }
    };

    // Asserted so the loop below never reads past expectedPairs.
    ASSERT_EQ (pairs.size(), std::size (expectedPairs));

    for (size_t p = 0; p < pairs.size(); ++p)
    {
        const auto& pair = pairs[p];
        const auto& expected = expectedPairs[p];
        EXPECT_EQ (pair.name, juce::String (expected.name));
        EXPECT_EQ (pair.firstIndex, expected.first) << expected.name;
        EXPECT_EQ (pair.secondIndex, expected.second) << expected.name;
        EXPECT_EQ (pair.minAngle, 0.0) << expected.name;
        EXPECT_EQ (pair.maxAngle, 180.0) << expected.name;
        EXPECT_EQ (pair.defaultAngle, expected.defaultAngle) << expected.name;

        // The first index of each pair is its left member; mirrored azimuths and equal levels are
        // what the setters and drags keep for every pair.
        const auto& left = speakers[(size_t) pair.firstIndex];
        const auto& right = speakers[(size_t) pair.secondIndex];
        EXPECT_TRUE (left.isLeft && ! right.isLeft) << expected.name;
        EXPECT_EQ (left.pairIndex, (int) p) << expected.name;
        EXPECT_EQ (right.pairIndex, (int) p) << expected.name;
        EXPECT_EQ (left.azimuthDeg, -right.azimuthDeg) << expected.name;
        EXPECT_EQ (left.levelDb, right.levelDb) << expected.name;
    }

    // Indices 2 and 3 belong to no pair; index 2 is C, which the interaction tests select by that
    // index.
    EXPECT_EQ (speakers[2].pairIndex, -1);
    EXPECT_EQ (speakers[3].pairIndex, -1);
}

TEST (PannerGeometry, DefaultSpeakersSitWhereTheyAreDrawn)
{
    // Worked for L at its default azimuth 30 and -20 dB: the radius is about 139.8, and half the
    // azimuth is the angle from vertical, so x = 362 - 139.8 · sin 15° ≈ 325.8 and y = 312 - 139.8
    // · cos 15° ≈ 177.0.
    const struct { const char* name; float x, y; } expected[] = {
        { "L", 325.8f, 177.0f }, { "R", 398.2f, 177.0f }, { "C", 362.0f, 172.2f },
        { "Ls", 247.5f, 231.8f }, { "Ltf", 332.7f, 241.3f }
    };

    PannerComponent panner;

    for (const auto& e : expected)
    {
        const auto& speaker = panner.getSpeakers()[(size_t) panner.findSpeakerIndex (e.name)];
        const auto position = editorField.speakerPosition (speaker.azimuthDeg, speaker.levelDb);
        EXPECT_NEAR (position.x, e.x, 0.05f) << e.name;
        EXPECT_NEAR (position.y, e.y, 0.05f) << e.name;
    }
}

TEST (PannerGeometry, AzimuthsSpreadOverTheUpperHalf)
{
    // 0 straight up, +180 at the left end of the diameter, -180 at the right end.
    const struct { double azimuthDeg; float x, y; } points[] = {
        { 0.0, 362.0f, 50.0f }, { 180.0, 100.0f, 312.0f }, { -180.0, 624.0f, 312.0f }, { 90.0, 362.0f - 185.26f, 126.74f }
    };

    // Worked for azimuth 90, which is 45° from vertical: at 0 dB the point lies 262 · sin 45° ≈
    // 185.26 units left of the centre and the same distance above it.
    for (const auto& p : points)
    {
        const auto position = editorField.speakerPosition (p.azimuthDeg, 0.0);
        EXPECT_NEAR (position.x, p.x, 0.01f) << p.azimuthDeg;
        EXPECT_NEAR (position.y, p.y, 0.01f) << p.azimuthDeg;
    }

    // At -90 dB the radius is zero, so any azimuth collapses onto the centre.
    EXPECT_EQ (editorField.speakerPosition (75.0, -90.0), juce::Point<float> (362.0f, 312.0f));
}

TEST (PannerGeometry, PointerMapsBackOntoAzimuthAndLevel)
{
    // Covers both halves of the field and levels from near silence to near full scale; each round
    // trip must hold within 1e-3 on both values.
    for (const auto azimuthDeg : { -150.0, -45.0, 0.0, 30.0, 110.0 })
    {
        for (const auto levelDb : { -60.0, -20.0, -1.0 })
        {
            const auto target = editorField.pointerTarget (editorField.speakerPosition (azimuthDeg, levelDb));
            EXPECT_NEAR (target.azimuthDeg, azimuthDeg, 1.0e-3) << azimuthDeg << " / " << levelDb;
            EXPECT_NEAR (target.levelDb, levelDb, 1.0e-3) << azimuthDeg << " / " << levelDb;
        }
    }
}

TEST (PannerGeometry, PointerOutsideTheDisc)
{
    // Below the diameter, and at the exact centre, pointerTarget reports -180 whichever side the
    // pointer is on. The level still follows the straight distance to the centre: (262, 362) is
    // hypot(100, 50) ≈ 111.8 units out. Beyond the rim the level stops at 0 dB while the distance
    // keeps the raw 302.
    const struct { const char* what; juce::Point<float> pointer; double azimuthDeg, levelDb, distance; } cases[] = {
        { "below the diameter, left", { 262.0f, 362.0f }, -180.0, weightDbFromRadius (std::hypot (100.0, 50.0) / 262.0), std::hypot (100.0, 50.0) },
        { "below the diameter, right", { 462.0f, 400.0f }, -180.0, weightDbFromRadius (std::hypot (100.0, 88.0) / 262.0), std::hypot (100.0, 88.0) },
        { "beyond the edge", { 362.0f, 10.0f }, 0.0, 0.0, 302.0 },
        { "at the centre", { 362.0f, 312.0f }, -180.0, -90.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        const auto target = editorField.pointerTarget (c.pointer);
        EXPECT_NEAR (target.azimuthDeg, c.azimuthDeg, 1.0e-9) << c.what;
        EXPECT_NEAR (target.levelDb, c.levelDb, 1.0e-9) << c.what;
        EXPECT_NEAR (target.distance, c.distance, 1.0e-9) << c.what;
    }
}
