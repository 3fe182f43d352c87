/*
 * Checks the look-and-feel's rotary knob two ways. makeKnobGeometry's numbers are compared with
 * worked tables. Pixels drawn by drawRotarySlider into a TestCanvas are read back at points taken
 * from that same geometry. KnobFixture owns a look-and-feel and a slider that uses it, and render
 * draws a 66 by 66 knob on the palette's window background. Angles count clockwise from twelve
 * o'clock: a point lies at centre plus radius times (sin a, −cos a).
 */
#include <gtest/gtest.h>

#include "TestCanvas.h"
#include "editor/look/VekLookAndFeel.h"
#include "editor/look/WidgetGeometry.h"

namespace
{
    // With that convention the range runs from 1.2π to 2.8π, so 2π is straight up and the gap of
    // 0.4π is centred on π, the bottom.
    constexpr float pi = juce::MathConstants<float>::pi;

    // JUCE's default rotary range, which the editor's knobs keep.
    constexpr float startAngle = 1.2f * pi;
    constexpr float endAngle = 2.8f * pi;

    const juce::Colour knobColour (0xff9a86f5);

    struct KnobFixture : public ::testing::Test
    {
        KnobFixture()
        {
            slider.setLookAndFeel (&lookAndFeel);
            slider.setColour (juce::Slider::rotarySliderFillColourId, knobColour);
        }

        // Detaches the slider from lookAndFeel before either member is destroyed, so the slider
        // holds no pointer to a look-and-feel that is gone.
        ~KnobFixture() override
        {
            slider.setLookAndFeel (nullptr);
        }

        TestCanvas render (float position)
        {
            // The slider passed in supplies only its fill colour; the position and the angles come
            // straight from the arguments.
            TestCanvas canvas (66, 66, lookAndFeel.palette->windowBackground);
            canvas.draw ([&] (juce::Graphics& g)
            {
                lookAndFeel.drawRotarySlider (g, 0, 0, 66, 66, position, startAngle, endAngle, slider);
            });
            return canvas;
        }

        /** The colour on the middle of the arcs' stroke at a rotary angle. */
        static juce::Colour arcAt (const TestCanvas& canvas, float angle)
        {
            // Position 0 is passed because the arc radius and the centre do not depend on the
            // value.
            const auto knob = makeKnobGeometry (0, 0, 66, 66, 0.0f, startAngle, endAngle);
            return canvas.at (knob.centre.x + knob.arcRadius * std::sin (angle),
                              knob.centre.y - knob.arcRadius * std::cos (angle));
        }

        vek::LookAndFeel lookAndFeel;
        juce::Slider slider;
    };

    struct GeometryCase
    {
        const char* name;
        int x, y, width, height;
        float cx, cy, thickness, arcRadius, bodyRadius, pointerRadius;
    };
}

TEST (KnobGeometry, SizesFollowTheSmallerSideWithFloorsForSmallKnobs)
{
    // The rows fit these relations: arcRadius is half the smaller side, less half the thickness,
    // less 3, e.g. 33 − 3.3 − 3 = 26.7. bodyRadius is arcRadius less half the thickness, less 2,
    // e.g. 26.7 − 3.3 − 2 = 21.4. pointerRadius is 0.155 × bodyRadius, e.g. 3.317. The 30-pixel
    // knob stops at a thickness of 3 and a dot radius of 2.
    const GeometryCase cases[] {
        { "66 x 66 editor knob", 0, 0, 66, 66, 33.0f, 33.0f, 6.6f, 26.7f, 21.4f, 3.317f },
        { "wide and offset", 10, 20, 80, 50, 50.0f, 45.0f, 4.84f, 19.58f, 15.16f, 2.3498f },
        { "small: thickness and dot at their floors", 0, 0, 30, 30, 15.0f, 15.0f, 3.0f, 10.5f, 7.0f, 2.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto knob = makeKnobGeometry (c.x, c.y, c.width, c.height, 0.5f, startAngle, endAngle);
        EXPECT_NEAR (knob.centre.x, c.cx, 1.0e-4f);
        EXPECT_NEAR (knob.centre.y, c.cy, 1.0e-4f);
        EXPECT_NEAR (knob.lineThickness, c.thickness, 1.0e-4f);
        EXPECT_NEAR (knob.arcRadius, c.arcRadius, 1.0e-4f);
        EXPECT_NEAR (knob.bodyRadius, c.bodyRadius, 1.0e-4f);
        EXPECT_NEAR (knob.pointerRadius, c.pointerRadius, 1.0e-4f);
        EXPECT_NEAR (knob.pointerCentre.getDistanceFrom (knob.centre), 0.62f * c.bodyRadius, 1.0e-4f);
    }
}

TEST (KnobGeometry, PointerSitsAtTheValueAngle)
{
    // valueAngle is start + position × 1.6π, so 0.5 gives 2π. The dot sits 0.62 × 21.4 = 13.268
    // from the centre (33, 33). At 1.2π that is x 33 − 13.268 × 0.5878 = 25.201 and y 33 + 13.268
    // × 0.809 = 43.734. At 2π it is (33, 19.732).
    const struct { float position, angle, x, y; } cases[] {
        { 0.0f, startAngle, 25.2013f, 43.7340f },
        { 0.5f, 2.0f * pi, 33.0f, 19.732f },
        { 1.0f, endAngle, 40.7987f, 43.7340f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        const auto knob = makeKnobGeometry (0, 0, 66, 66, c.position, startAngle, endAngle);
        EXPECT_NEAR (knob.valueAngle, c.angle, 1.0e-5f);
        EXPECT_NEAR (knob.pointerCentre.x, c.x, 1.0e-3f);
        EXPECT_NEAR (knob.pointerCentre.y, c.y, 1.0e-3f);
    }
}

TEST_F (KnobFixture, ValueArcRunsFromTheStartToTheValueOverTheOutlineArc)
{
    const auto outline = lookAndFeel.palette->outline;

    const auto half = render (0.5f);
    // 1.5π puts the sample at nine o'clock, left of the centre; 2.5π puts it at three o'clock.
    EXPECT_TRUE (coloursNear (arcAt (half, 1.5f * pi), knobColour)) << "nine o'clock, below the value";
    EXPECT_TRUE (coloursNear (arcAt (half, 2.5f * pi), outline)) << "three o'clock, above the value";

    const auto minimum = render (0.0f);
    EXPECT_TRUE (coloursNear (arcAt (minimum, 1.5f * pi), outline));
    EXPECT_TRUE (coloursNear (arcAt (minimum, 2.5f * pi), outline));

    const auto maximum = render (1.0f);
    // 1.25π and 2.75π lie just inside the two ends of the range, so a full value must fill the arc
    // to both ends.
    EXPECT_TRUE (coloursNear (arcAt (maximum, 1.25f * pi), knobColour));
    EXPECT_TRUE (coloursNear (arcAt (maximum, 2.75f * pi), knobColour));

    // The bottom of the knob stays open.
    EXPECT_TRUE (coloursNear (arcAt (maximum, pi), lookAndFeel.palette->windowBackground));
}

TEST_F (KnobFixture, BodyHasShadowGradientOutlineAndPointerDot)
{
    const auto& p = *lookAndFeel.palette;

    for (const auto position : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (position);
        const auto canvas = render (position);
        const auto knob = makeKnobGeometry (0, 0, 66, 66, position, startAngle, endAngle);

        EXPECT_TRUE (coloursNear (canvas.at (knob.pointerCentre.x, knob.pointerCentre.y), knobColour));

        const auto top = p.panelFill.interpolatedWith (p.text, 0.12f);
        const auto bottom = p.panelFill.interpolatedWith (juce::Colours::black, 0.24f);
        // A vertical gradient from top to bottom gives their midpoint at the body's centre; the
        // tolerance of 2 allows for rounding in the gradient.
        EXPECT_TRUE (coloursNear (canvas.at (33.0f, 33.0f), top.interpolatedWith (bottom, 0.5f), 2)) << "body centre";

        EXPECT_TRUE (coloursNear (canvas.at (33.0f + knob.bodyRadius, 33.0f),
                                  p.panelFill.interpolatedWith (juce::Colours::black, 0.42f))) << "body outline";

        // Just below the body, inside the shadow moved 2 units down.
        EXPECT_TRUE (coloursNear (canvas.at (33.0f, 33.0f + knob.bodyRadius + 1.2f),
                                  p.windowBackground.overlaidWith (juce::Colour (0x66000000)))) << "shadow";
    }
}

TEST_F (KnobFixture, OnlyAFullyTransparentBlackFillFallsBackToTheAccent)
{
    const auto knob = makeKnobGeometry (0, 0, 66, 66, 0.5f, startAngle, endAngle);

    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    const auto accented = render (0.5f);
    // Only alpha 0 with all channels 0, as transparentBlack is, switches to the accent colour.
    EXPECT_TRUE (coloursNear (arcAt (accented, 1.5f * pi), accentColour));
    EXPECT_TRUE (coloursNear (accented.at (knob.pointerCentre.x, knob.pointerCentre.y), accentColour));

    // Invisible red is still the caller's colour: nothing shows over the outline arc and the body.
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x00ff0000));
    const auto invisible = render (0.5f);
    EXPECT_TRUE (coloursNear (arcAt (invisible, 1.5f * pi), lookAndFeel.palette->outline));
    EXPECT_FALSE (coloursNear (invisible.at (knob.pointerCentre.x, knob.pointerCentre.y), accentColour, 60));
    EXPECT_FALSE (coloursNear (invisible.at (knob.pointerCentre.x, knob.pointerCentre.y), juce::Colours::red, 60));
}

TEST_F (KnobFixture, LightThemeRedrawsArcAndBodyFromTheLightPalette)
{
    lookAndFeel.palette = &lightPalette;
    // The knob's colours are reapplied after the palette is swapped. The arc's fill still comes
    // from the slider's own colour, which the light palette leaves alone.
    lookAndFeel.applyThemeColours();

    const auto canvas = render (0.5f);
    EXPECT_TRUE (coloursNear (arcAt (canvas, 2.5f * pi), lightPalette.outline));
    EXPECT_TRUE (coloursNear (arcAt (canvas, 1.5f * pi), knobColour));

    const auto top = lightPalette.panelFill.interpolatedWith (lightPalette.text, 0.12f);
    const auto bottom = lightPalette.panelFill.interpolatedWith (juce::Colours::black, 0.24f);
    EXPECT_TRUE (coloursNear (canvas.at (33.0f, 33.0f), top.interpolatedWith (bottom, 0.5f), 2));
}
