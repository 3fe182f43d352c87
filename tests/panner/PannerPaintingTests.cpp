#include <gtest/gtest.h>

#include "tests/panner/PannerTestSupport.h"

namespace
{
    constexpr int width = 724;
    constexpr int height = 342;

    juce::Image paintField (PannerComponent& panner)
    {
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        panner.paint (g);
        return image;
    }

    juce::Colour pixelAt (const juce::Image& image, juce::Point<float> position)
    {
        return image.getPixelAt ((int) position.x, (int) position.y);
    }

    ::testing::AssertionResult coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

        if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
            && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "pixel " << actual.toDisplayString (true) << ", expected "
                                             << expected.toDisplayString (true);
    }

    /** Whether a light-on-dark picture covers the same pixels as a dark-on-light one. JUCE
        thickens light text by up to 1.8 times its coverage, so the first may be more opaque, but
        only by that much; everything else must match exactly.
    */
    bool sameCoverage (const juce::Image& lightOnDark, const juce::Image& darkOnLight)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto thick = (int) lightOnDark.getPixelAt (x, y).getAlpha();
                const auto thin = (int) darkOnLight.getPixelAt (x, y).getAlpha();

                if (thick + 1 < thin || thick > 2 * thin + 2)
                    return false;
            }
        }

        return true;
    }

    /** Whether some pixel of `area` is mostly covered by text of this colour. */
    bool hasTextIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour text)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 128 && coloursMatch (pixel.withAlpha (1.0f), text, 8))
                    return true;

        return false;
    }

    /** The field's colour at `spot`, painted over an opaque background and magnified eight times.
        At 1:1 a stroke of 0.5 units never covers a whole pixel, so its colour mixes with the
        background by coverage; magnified, the pixel on the stroke's centre line is fully covered
        and shows the stroke's own colour over the background.
    */
    juce::Colour magnifiedPixelAt (PannerComponent& panner, juce::Point<float> spot, juce::Colour background)
    {
        constexpr int size = 9;
        juce::Image image (juce::Image::ARGB, size, size, false, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (background);
        g.addTransform (juce::AffineTransform::translation (-spot.x, -spot.y)
                            .scaled (8.0f)
                            .translated ((float) size * 0.5f, (float) size * 0.5f));
        panner.paint (g);
        return image.getPixelAt (size / 2, size / 2);
    }

    bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    class PannerPainting : public ::testing::Test,
                           protected pannertest::EditorSizedPanner
    {
    protected:
        /** Pushes one goniometer point at (mid, side). */
        void pushPoint (float mid, float side)
        {
            const auto left = mid + side;
            const auto right = mid - side;
            panner.pushGoniometerSamples (&left, &right, 1);
        }

        juce::Point<float> goniometerPosition (float mid, float side) const
        {
            const auto scale = 0.9f * geometry.radius;
            return { geometry.centreX - 2.0f * side * scale, geometry.centreY - std::abs (mid) * scale };
        }

        void select (const juce::String& name)
        {
            panner.mouseDown (pannertest::mouseEventAt (panner, positionOf (name)));
            panner.mouseUp (pannertest::mouseEventAt (panner, positionOf (name)));
        }

        PannerComponent untouched; // a second field, for pictures of the default state
    };

    // Off the disc's scales and away from every default speaker and label.
    constexpr float clearMid = 0.4729f;
    constexpr float clearSide = -0.0307f;
}

TEST_F (PannerPainting, LeavesTheBackgroundTransparent)
{
    const auto image = paintField (panner);

    for (const auto corner : { juce::Point<int> (2, 2), juce::Point<int> (721, 2), juce::Point<int> (5, 335), juce::Point<int> (718, 339) })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
}

TEST_F (PannerPainting, DotsSitAtTheirSpeakersPositions)
{
    panner.showMeters = false;
    panner.setCorrel ("Ls/Rs", 0.25f);
    panner.setWeight ("Ltb/Rtb", 0.9f);
    panner.setWeight ("Lrs/Rrs", -1.0f); // -90 dB: both on the centre of the diameter

    for (const auto dark : { true, false })
    {
        panner.darkTheme = dark;
        const auto image = paintField (panner);

        for (const auto& speaker : panner.getSpeakers())
        {
            if (speaker.name == "LFE")
                continue;

            EXPECT_TRUE (coloursMatch (pixelAt (image, positionOf (speaker.name)), speaker.colour)) << speaker.name;
        }

        EXPECT_EQ (positionOf ("Rrs"), juce::Point<float> (362.0f, 312.0f));
    }
}

TEST_F (PannerPainting, LfeIsNeverDrawn)
{
    panner.setWeight ("C", 0.0f);
    const auto lfeAtDefault = paintField (panner);

    for (const auto weight : { 1.0f, 0.5f, 0.0f })
    {
        panner.setWeight ("LFE", weight);
        EXPECT_TRUE (sameImage (paintField (panner), lfeAtDefault)) << weight;
    }

    panner.setWeight ("LFE", 50.0f / 70.0f);
    EXPECT_FALSE (coloursMatch (pixelAt (lfeAtDefault, positionOf ("LFE")), juce::Colour (0xff6666ff), 30));
}

TEST_F (PannerPainting, MeterBarsFillFromTheBottom)
{
    panner.darkTheme = true;
    const juce::Colour background (0x993a3a42);
    const juce::Colour lFill (0xff2a7fff); // 0xff0066ff made brighter by 0.2

    panner.updateSpeakerMeter ("L", 1.0f);
    panner.updateSpeakerMeter ("L", 1.0f); // 0.51: the bar's lower half

    // Spots inside the bars, clear of rings and radial lines.
    const auto l = positionOf ("L");
    const auto c = positionOf ("C");
    const juce::Point<float> lUpper { l.x - 12.0f - 8.0f + 2.0f, l.y - 8.0f }; // outside, left of a left speaker
    const juce::Point<float> lLower { lUpper.x, l.y + 5.0f };
    const juce::Point<float> cUpper { c.x + 12.0f + 4.0f + 2.0f, c.y - 5.0f }; // "C" has its bar on the right
    const juce::Point<float> cLower { cUpper.x, c.y + 2.0f };

    const auto image = paintField (panner);
    EXPECT_TRUE (coloursMatch (pixelAt (image, lUpper), background));
    EXPECT_TRUE (coloursMatch (pixelAt (image, lLower), lFill));
    EXPECT_TRUE (coloursMatch (pixelAt (image, cUpper), background));
    EXPECT_TRUE (coloursMatch (pixelAt (image, cLower), background));

    for (int i = 0; i < 40; ++i)
        panner.updateSpeakerMeter ("L", 1.0f);

    EXPECT_TRUE (coloursMatch (pixelAt (paintField (panner), lUpper), lFill));

    panner.showMeters = false;
    const auto withoutMeters = paintField (panner);

    for (const auto spot : { lUpper, lLower, cUpper, cLower })
        EXPECT_EQ (pixelAt (withoutMeters, spot).getAlpha(), 0) << spot.toString();
}

TEST_F (PannerPainting, TinyMetersShowOnlyTheBarBackground)
{
    const auto silent = paintField (panner);
    panner.updateSpeakerMeter ("L", 0.03f); // smoothed to 0.009

    EXPECT_TRUE (sameImage (paintField (panner), silent));

    panner.updateSpeakerMeter ("L", 0.03f); // 0.0153
    EXPECT_FALSE (sameImage (paintField (panner), silent));
}

TEST_F (PannerPainting, AngleLabelsSitOutsideTheArc)
{
    panner.darkTheme = false;
    const auto image = paintField (panner);
    const juce::Colour text (0xff1c1c1e);

    const auto isEmpty = [&] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    };

    // "C" centred in (355, 26, 14, 14) above the top; "180°" in (622, 306, 40, 14) at the right end.
    EXPECT_TRUE (hasTextIn (image, { 355, 26, 14, 14 }, text));
    EXPECT_TRUE (isEmpty ({ 340, 0, 44, 26 }));
    EXPECT_TRUE (hasTextIn (image, { 622, 306, 40, 14 }, text));
    EXPECT_TRUE (isEmpty ({ 662, 290, 62, 40 }));
}

TEST_F (PannerPainting, ScaleLinesHaveTheirRolesColours)
{
    const juce::Colour background (0xff808080); // mid grey: white and black strokes both show

    const auto radius = (double) geometry.radius;
    const auto onArc = [this] (double angleDeg, double distance)
    {
        return geometry.pointAt (juce::degreesToRadians (angleDeg), distance).toFloat();
    };
    const auto ring = [radius] (double levelDb) { return radius * radiusFromWeightDb (levelDb); };

    // Each spot lies on one line only: between radial lines, between rings, clear of the speakers
    // and of every label.
    const struct { const char* role; juce::Point<float> at; juce::uint32 dark, light; } spots[] = {
        // The 0 dB ring covers the middle of the 2-unit outline; its outer half is the arc alone.
        { "arc", onArc (172.5, radius + 0.75), 0xff3a3a42, 0xffb0b0b8 },
        // Likewise the lower half of the diameter, below the radial lines lying along it.
        { "diameter", { geometry.centreX + 97.0f, geometry.centreY + 0.7f }, 0xff3a3a42, 0xffb0b0b8 },
        { "radial line", onArc (90.0, 56.0), 0x20ffffff, 0x20000000 },
        { "major ring -12", onArc (52.5, ring (-12.0)), 0x80ffffff, 0x80000000 },
        { "labelled minor ring -9", onArc (127.5, ring (-9.0)), 0x40ffffff, 0x40000000 },
        { "other ring -36", onArc (7.5, ring (-36.0)), 0x20ffffff, 0x20000000 },
    };

    for (const auto dark : { true, false })
    {
        panner.darkTheme = dark;

        for (const auto& spot : spots)
            EXPECT_TRUE (coloursMatch (magnifiedPixelAt (panner, spot.at, background),
                                       background.overlaidWith (juce::Colour (dark ? spot.dark : spot.light))))
                << spot.role << (dark ? ", dark" : ", light");
    }
}

TEST_F (PannerPainting, SpeakerNamesSitOnTheInnerSideOfTheirDots)
{
    panner.showMeters = false;

    // Four names well apart; the other speakers wait at the centre, out of the way.
    for (const auto* pair : { "Ls/Rs", "Lrs/Rrs", "Ltf/Rtf" })
        panner.setWeight (pair, -1.0f);

    panner.setCorrel ("L/R", 0.5f);           // L at +90, R at -90
    panner.setWeight ("L/R", 64.0f / 70.0f);  // -6 dB
    panner.setCorrel ("Ltb/Rtb", 1.0f);       // both straight up: azimuth 0 counts as the right side
    panner.setWeight ("Ltb/Rtb", 67.0f / 70.0f); // -3 dB, well above C

    enum class Side { rightOfDot, leftOfDot, below };
    const char* const sideNames[] = { "right of the dot", "left of the dot", "below the dot" };

    // Where the name of an unselected dot goes on each side.
    const auto nameBox = [] (juce::Point<float> dot, Side side) -> juce::Rectangle<int>
    {
        if (side == Side::rightOfDot)
            return { (int) (dot.x + 17.0f), (int) (dot.y - 7.0f), 40, 14 };

        if (side == Side::leftOfDot)
            return { (int) (dot.x - 57.0f), (int) (dot.y - 7.0f), 40, 14 };

        return { (int) (dot.x - 10.0f), (int) (dot.y + 14.0f), 20, 14 };
    };

    const struct { const char* speaker; Side side; } names[] = {
        { "L", Side::rightOfDot },
        { "R", Side::leftOfDot },
        { "Ltb", Side::leftOfDot },
        { "C", Side::below },
    };

    for (const auto dark : { true, false })
    {
        panner.darkTheme = dark;
        const auto image = paintField (panner);
        const juce::Colour text (dark ? 0xffefeef7 : 0xff1c1c1e);

        for (const auto& name : names)
            for (const auto side : { Side::rightOfDot, Side::leftOfDot, Side::below })
                EXPECT_EQ (hasTextIn (image, nameBox (positionOf (name.speaker), side), text), side == name.side)
                    << name.speaker << ", " << sideNames[(int) side] << (dark ? ", dark" : ", light");
    }
}

TEST_F (PannerPainting, RightSpeakersHaveTheirBarOnTheRight)
{
    const auto rs = positionOf ("Rs");
    const juce::Point<float> right { rs.x + 12.0f + 4.0f + 2.0f, rs.y };
    const juce::Point<float> left { rs.x - 12.0f - 8.0f + 2.0f, rs.y };

    const auto withMeters = paintField (panner);
    panner.showMeters = false;
    const auto withoutMeters = paintField (panner);

    EXPECT_NE (pixelAt (withMeters, right), pixelAt (withoutMeters, right));
    EXPECT_EQ (pixelAt (withMeters, left), pixelAt (withoutMeters, left));
}

TEST_F (PannerPainting, SelectedSpeakerIsLargerAndRinged)
{
    panner.showMeters = false;
    panner.darkTheme = true;
    select ("Ls");

    const auto ls = positionOf ("Ls");
    const auto image = paintField (panner);

    EXPECT_TRUE (coloursMatch (pixelAt (image, { ls.x + 14.5f, ls.y }), juce::Colour (0xff9966ff)));
    EXPECT_TRUE (coloursMatch (pixelAt (image, { ls.x, ls.y - 17.6f }), juce::Colour (0xffefeef7), 40));
    EXPECT_TRUE (coloursMatch (pixelAt (paintField (untouched), { ls.x, ls.y - 17.6f }), juce::Colour(), 40));
}

TEST_F (PannerPainting, GoniometerPointsShowWhileSwitchedOnAndBright)
{
    untouched.setSize (width, height);
    const auto empty = paintField (untouched);
    const auto at = goniometerPosition (clearMid, clearSide);

    pushPoint (clearMid, clearSide);
    pushPoint (0.1f, 0.7f); // outside the disc: never drawn

    panner.darkTheme = true;
    EXPECT_TRUE (coloursMatch (pixelAt (paintField (panner), at), juce::Colour (0xffffffff).withAlpha ((juce::uint8) 89), 4));
    panner.darkTheme = false;
    const auto light = paintField (panner);
    EXPECT_TRUE (coloursMatch (pixelAt (light, at), juce::Colour (0xff0004fb).withAlpha ((juce::uint8) 89), 4));
    EXPECT_EQ (pixelAt (light, goniometerPosition (0.1f, 0.7f)).getAlpha(), 0);

    panner.showGoniometer = false;
    EXPECT_TRUE (sameImage (paintField (panner), empty));

    panner.showGoniometer = true;

    for (int tick = 0; tick < 58; ++tick)
        panner.timerCallback();

    EXPECT_GT (pixelAt (paintField (panner), at).getAlpha(), 0);

    panner.timerCallback();
    EXPECT_TRUE (sameImage (paintField (panner), empty));
}

TEST_F (PannerPainting, ThemeSwitchChangesColoursOnly)
{
    select ("Ltf");

    for (int i = 0; i < 5; ++i)
        panner.updateSpeakerMeter ("Ltf", 0.8f);

    pushPoint (clearMid, clearSide);
    pushPoint (0.2f, 0.1f);

    panner.darkTheme = true;
    const auto dark = paintField (panner);
    panner.darkTheme = false;
    const auto light = paintField (panner);

    EXPECT_TRUE (sameCoverage (dark, light));
    EXPECT_FALSE (sameImage (dark, light));

    const auto ltf = positionOf ("Ltf");
    EXPECT_EQ (pixelAt (dark, ltf), pixelAt (light, ltf));
    EXPECT_EQ (pixelAt (dark, ltf), juce::Colour (0xffff66cc));
}
