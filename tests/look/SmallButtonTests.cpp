/*
 * Checks the colour rule that small buttons share, and the two buttons that use it.
 * stateAdjustedFill gives the fill for the hover and press states. makeCollapseTriangle and
 * makeDotsButtonLayout supply the geometry, which is checked against worked corners and centres.
 * Painting tests draw through JUCE's own paint path in each state and sample pixels at points
 * taken from that geometry. Only the disc or pill follows the state; triangle, dots and outline
 * keep their colours.
 */
#include <gtest/gtest.h>

#include "TestCanvas.h"
#include "editor/look/ButtonStateColour.h"
#include "editor/look/CollapseButton.h"
#include "editor/look/DotsButton.h"

namespace
{
    // A dark backdrop, distinct from every fill under test, so a transparent fill shows up as this
    // colour.
    const juce::Colour background (0xff0e0f13);

    /** Paints a button through JUCE's own paint call, in the mouse state given. */
    TestCanvas paintInState (juce::Button& button, juce::Button::ButtonState state)
    {
        button.setState (state);
        TestCanvas canvas (button.getWidth(), button.getHeight(), background);
        canvas.draw ([&] (juce::Graphics& g) { button.paintEntireComponent (g, false); });
        // The state is set back to normal so that the next case, or the next call on the same
        // button, starts from rest.
        button.setState (juce::Button::buttonNormal);
        return canvas;
    }

    // Averages the vertices seen before the first closePath. A path that never closes returns the
    // unaveraged sum.
    juce::Point<float> centroid (const juce::Path& triangle)
    {
        juce::Point<float> sum;
        juce::Path::Iterator corners (triangle);

        for (auto count = 0; corners.next();)
        {
            if (corners.elementType == juce::Path::Iterator::closePath)
                return sum / (float) count;

            sum += { corners.x1, corners.y1 };
            ++count;
        }

        return sum;
    }

    // Each move or line element gives one corner at x1, y1; the closing element is skipped, so a
    // closed triangle gives three.
    std::vector<juce::Point<float>> cornersOf (const juce::Path& triangle)
    {
        std::vector<juce::Point<float>> corners;
        juce::Path::Iterator it (triangle);

        while (it.next())
            if (it.elementType != juce::Path::Iterator::closePath)
                corners.push_back ({ it.x1, it.y1 });

        return corners;
    }
}

TEST (SmallButtonState, DownDarkensHoverBrightensAndAlphaStays)
{
    // A held button darkens whether or not it is hovered, so down overrides highlighted. The alpha
    // byte passes through unchanged, 0x80 and 0x00 included, while the RGB still changes.
    const struct { const char* name; juce::uint32 fill; bool highlighted, down; juce::uint32 expected; } cases[] {
        { "normal", 0xff2e3240, false, false, 0xff2e3240 },
        { "hovered: brighter by 0.15", 0xff2e3240, true, false, 0xff494c58 },
        { "held: darker by 0.25", 0xff2e3240, true, true, 0xff242833 },
        { "down without hover still darker", 0xff2e3240, false, true, 0xff242833 },
        { "light outline hovered", 0xffa0a3ae, true, false, 0xffacafb8 },
        { "light outline held", 0xffa0a3ae, true, true, 0xff80828b },
        { "half-transparent keeps its alpha", 0x80a0a3ae, true, false, 0x80acafb8 },
        { "invisible stays invisible", 0x00a0a3ae, true, true, 0x0080828b },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stateAdjustedFill (juce::Colour (c.fill), c.highlighted, c.down).getARGB(), c.expected) << c.name;
}

//==============================================================================
TEST (CollapseButtonTriangle, PointsUpWhenExpandedAndDownWhenCollapsed)
{
    // For 22 by 22 the centre is (11, 11). The base is 8.4 wide, from 6.8 to 15.2, and 5.2 high.
    // The expanded centroid's y is (2 × 12.7333 + 7.5333) / 3 = 11, and the collapsed one gives (2
    // × 9.2667 + 14.4667) / 3 = 11.
    const struct { bool expanded; std::vector<juce::Point<float>> corners; } cases[] {
        { true, { { 6.8f, 12.7333f }, { 15.2f, 12.7333f }, { 11.0f, 7.5333f } } },
        { false, { { 6.8f, 9.2667f }, { 15.2f, 9.2667f }, { 11.0f, 14.4667f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expanded ? "expanded" : "collapsed");
        const auto triangle = makeCollapseTriangle (22.0f, 22.0f, c.expanded);
        const auto corners = cornersOf (triangle);
        ASSERT_EQ (corners.size(), 3u);

        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR (corners[i].x, c.corners[i].x, 1.0e-3f) << "corner " << i;
            EXPECT_NEAR (corners[i].y, c.corners[i].y, 1.0e-3f) << "corner " << i;
        }
    }
}

TEST (CollapseButtonTriangle, FlippingKeepsSizeAndCentre)
{
    for (const auto& [width, height] : { std::pair { 22.0f, 22.0f }, std::pair { 40.0f, 18.0f } })
    {
        const auto up = makeCollapseTriangle (width, height, true);
        const auto down = makeCollapseTriangle (width, height, false);
        // The centre of the area inset by one unit on each side, which works out to half the width
        // and half the height.
        const juce::Point<float> centre ((width - 2.0f) / 2.0f + 1.0f, (height - 2.0f) / 2.0f + 1.0f);

        EXPECT_NEAR (centroid (up).getDistanceFrom (centre), 0.0f, 1.0e-4f);
        EXPECT_NEAR (centroid (down).getDistanceFrom (centre), 0.0f, 1.0e-4f);
        EXPECT_NEAR (up.getBounds().getWidth(), down.getBounds().getWidth(), 1.0e-4f);
        EXPECT_NEAR (up.getBounds().getHeight(), down.getBounds().getHeight(), 1.0e-4f);
    }
}

TEST (CollapseButtonPainting, DiscTakesTheStateColourAndTheTriangleNever)
{
    CollapseButton button ("collapse");
    button.setSize (22, 22);
    button.fillColour = juce::Colour (0xff2e3240);
    button.triangleColour = juce::Colour (0xffe8e8f0);

    const struct { const char* name; juce::Button::ButtonState state; juce::uint32 disc; } cases[] {
        { "normal", juce::Button::buttonNormal, 0xff2e3240 },
        { "hovered", juce::Button::buttonOver, 0xff494c58 },
        { "held", juce::Button::buttonDown, 0xff242833 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = paintInState (button, c.state);
        // The samples read the disc at (4, 11), the triangle's middle, and points just inside and
        // outside the expanded base at y 12.73. (1.5, 1.5) is the corner, outside the round disc.
        EXPECT_TRUE (coloursNear (canvas.at (4.0f, 11.0f), juce::Colour (c.disc)));
        EXPECT_TRUE (coloursNear (canvas.at (11.0f, 11.0f), button.triangleColour));
        EXPECT_TRUE (coloursNear (canvas.at (11.0f, 12.0f), button.triangleColour)) << "near the base";
        EXPECT_TRUE (coloursNear (canvas.at (11.0f, 13.5f), juce::Colour (c.disc))) << "below the base";
        EXPECT_TRUE (coloursNear (canvas.at (1.5f, 1.5f), background)) << "outside the disc";
    }

    button.expanded = false;
    const auto collapsed = paintInState (button, juce::Button::buttonNormal);
    // Collapsed, the base moves up to y 9.27, so y 10 is inside the triangle and 8.5 is above it.
    EXPECT_TRUE (coloursNear (collapsed.at (11.0f, 10.0f), button.triangleColour)) << "near the base";
    EXPECT_TRUE (coloursNear (collapsed.at (11.0f, 8.5f), button.fillColour)) << "above the base";
}

TEST (CollapseButtonPainting, InvisibleDiscStillShowsTheTriangle)
{
    CollapseButton button ("collapse");
    button.setSize (22, 22);
    button.fillColour = juce::Colour (0x00ffffff);

    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        const auto canvas = paintInState (button, state);
        EXPECT_TRUE (coloursNear (canvas.at (4.0f, 11.0f), background)) << "state " << (int) state;
        // 0xffefeef7 is the default triangle colour, which this button never changed.
        EXPECT_TRUE (coloursNear (canvas.at (11.0f, 11.0f), juce::Colour (0xffefeef7))) << "state " << (int) state;
    }
}

//==============================================================================
TEST (DotsButtonLayout, PillAndThreeDotsAcrossTheMiddle)
{
    // The pill is inset by 1, with a corner of half its 20-unit height. The dots sit at
    // mid-height, 3.4 radii apart: 1.7 × 3.4 = 5.78 either side of x 14.
    const auto layout = makeDotsButtonLayout (28.0f, 22.0f);

    EXPECT_EQ (layout.pill, juce::Rectangle<float> (1.0f, 1.0f, 26.0f, 20.0f));
    EXPECT_FLOAT_EQ (layout.cornerSize, 10.0f);
    EXPECT_NEAR (layout.dotRadius, 1.7f, 1.0e-5f);

    const float expectedX[] { 8.22f, 14.0f, 19.78f };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR (layout.dotCentres[i].x, expectedX[i], 1.0e-4f);
        EXPECT_FLOAT_EQ (layout.dotCentres[i].y, 11.0f);
    }
}

TEST (DotsButtonLayout, DotsKeepARadiusOfOneHoweverSmall)
{
    for (const auto& [width, height] : { std::pair { 10.0f, 6.0f }, std::pair { 3.0f, 1.0f }, std::pair { 0.0f, 0.0f } })
    {
        const auto layout = makeDotsButtonLayout (width, height);
        EXPECT_FLOAT_EQ (layout.dotRadius, 1.0f) << width << " x " << height;
        // The spacing keeps its 3.4 ratio at the minimum radius, and a zero-sized button still
        // yields a pill of non-negative size.
        EXPECT_FLOAT_EQ (layout.dotCentres[2].x - layout.dotCentres[1].x, 3.4f);
        EXPECT_GE (layout.pill.getWidth(), 0.0f);
        EXPECT_GE (layout.pill.getHeight(), 0.0f);
    }
}

TEST (DotsButtonPainting, PillTakesTheStateColourWhileDotsAndOutlineStay)
{
    DotsButton button ("settings");
    button.setSize (28, 22);
    button.fillColour = juce::Colour (0xff2e3240);
    button.dotColour = juce::Colour (0xffe8e8f0);
    button.outlineColour = juce::Colour (0xff7c808e);

    const struct { const char* name; juce::Button::ButtonState state; juce::uint32 pill; } cases[] {
        { "normal", juce::Button::buttonNormal, 0xff2e3240 },
        { "hovered", juce::Button::buttonOver, 0xff494c58 },
        { "held", juce::Button::buttonDown, 0xff242833 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = paintInState (button, c.state);
        // 11.1 lies in the gap between the left dot, which ends at 9.92, and the middle one, which
        // starts at 12.3. y 1 is the pill's top edge and y 0.3 lies outside it.
        EXPECT_TRUE (coloursNear (canvas.at (11.1f, 11.0f), juce::Colour (c.pill))) << "between the dots";
        EXPECT_TRUE (coloursNear (canvas.at (14.0f, 11.0f), button.dotColour));
        EXPECT_TRUE (coloursNear (canvas.at (8.22f, 11.0f), button.dotColour));
        EXPECT_TRUE (coloursNear (canvas.at (19.78f, 11.0f), button.dotColour));
        EXPECT_TRUE (coloursNear (canvas.at (14.0f, 1.0f), button.outlineColour)) << "outline";
        EXPECT_TRUE (coloursNear (canvas.at (14.0f, 0.3f), background));
    }

    // Pressed with an invisible fill, the pill's inside shows the backdrop while the dots and the
    // outline keep their colours.
    button.fillColour = juce::Colour (0x00ffffff);
    const auto invisible = paintInState (button, juce::Button::buttonDown);
    EXPECT_TRUE (coloursNear (invisible.at (11.1f, 11.0f), background));
    EXPECT_TRUE (coloursNear (invisible.at (14.0f, 11.0f), button.dotColour));
    EXPECT_TRUE (coloursNear (invisible.at (14.0f, 1.0f), button.outlineColour));
}

TEST (SmallButtons, DefaultColoursBeforeTheEditorSetsThem)
{
    const CollapseButton collapse ("collapse");
    EXPECT_TRUE (collapse.expanded);
    // These are the colours each button has until the editor assigns its own; a collapse button
    // also starts expanded.
    EXPECT_EQ (collapse.fillColour.getARGB(), 0xff2e2e36u);
    EXPECT_EQ (collapse.triangleColour.getARGB(), 0xffefeef7u);
    EXPECT_EQ (collapse.getName(), juce::String ("collapse"));

    const DotsButton dots ("settings");
    EXPECT_EQ (dots.fillColour.getARGB(), 0xff1c1c22u);
    EXPECT_EQ (dots.dotColour.getARGB(), 0xffefeef7u);
    EXPECT_EQ (dots.outlineColour.getARGB(), 0xff2e2e36u);
    EXPECT_EQ (dots.getName(), juce::String ("settings"));
}
