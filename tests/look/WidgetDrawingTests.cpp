/*
 * Renders widgets through vek::LookAndFeel into a TestCanvas and probes colours at chosen points
 * in widget units. The fixture owns one look-and-feel and makes canvases filled with its current
 * palette's window background, so an unpainted point reads that colour. Most tests loop over both
 * palettes by reassigning only the palette pointer before drawing. Expected colours come from the
 * palette, from accentColour, or from a reference drawing made with the same font and box. Probes
 * sit deep inside a shape or a fraction of a unit either side of an edge, so a small shift of any
 * edge fails.
 */
#include <gtest/gtest.h>

#include "TestCanvas.h"
#include "editor/look/VekLookAndFeel.h"
#include "editor/look/WidgetGeometry.h"

namespace
{
    struct LookFixture : public ::testing::Test
    {
        void useLightTheme()
        {
            lookAndFeel.palette = &lightPalette;
            lookAndFeel.applyThemeColours();
        }

        TestCanvas canvas (int width, int height)
        {
            // Reads the palette at call time, so a canvas made after a palette switch starts on
            // that palette's background.
            return TestCanvas (width, height, lookAndFeel.palette->windowBackground);
        }

        vek::LookAndFeel lookAndFeel;
    };

    juce::Colour over (juce::Colour background, juce::Colour colour)
    {
        // Composites a translucent colour over an opaque background, giving the colour a
        // translucent fill shows once drawn.
        return background.overlaidWith (colour);
    }

    /** A caption as the buttons should show it: capitals in bold 12, centred 2 units inside. */
    void drawCapitals (juce::Graphics& g, const juce::String& capitals, juce::Colour colour, int width, int height)
    {
        // Reference drawing that captions are compared with pixel for pixel. Font, size, the
        // 2-unit inset and the justification must match the look-and-feel's caption drawing
        // exactly.
        g.setColour (colour);
        g.setFont (vek::LookAndFeel::makeFont (12.0f, juce::Font::bold));
        g.drawText (capitals, juce::Rectangle<float> (2.0f, 2.0f, (float) width - 4.0f, (float) height - 4.0f),
                    juce::Justification::centred, false);
    }
}

//==============================================================================
TEST_F (LookFixture, LinearSliderShowsTrackValueBarAndRingThumb)
{
    juce::Slider slider;

    for (const auto* palette : { &darkPalette, &lightPalette })
    {
        // Only the pointer changes, with no applyThemeColours. Each probe below expects a colour
        // taken from the palette or from accentColour.
        lookAndFeel.palette = palette;
        auto c = canvas (220, 30);
        c.draw ([&] (juce::Graphics& g)
        {
            // The slider spans x 10 to 210, with minimum 10, maximum 210 and thumb at 110. The
            // value bar therefore runs from 10 to 110 and the bare track from 110 to 210.
            lookAndFeel.drawLinearSlider (g, 10, 0, 200, 30, 110.0f, 10.0f, 210.0f,
                                          juce::Slider::LinearHorizontal, slider);
        });

        EXPECT_TRUE (coloursNear (c.at (50.0f, 15.0f), accentColour)) << "value bar";
        EXPECT_TRUE (coloursNear (c.at (160.0f, 15.0f), palette->panelFill)) << "track";
        // An outline at y 10.1 with background at y 8 puts the track's top edge between those
        // heights.
        EXPECT_TRUE (coloursNear (c.at (160.0f, 10.1f), palette->outline)) << "track outline";
        EXPECT_TRUE (coloursNear (c.at (160.0f, 8.0f), palette->windowBackground)) << "above the track";
        // With an 18-unit thumb centred at y 15, its ring spans about 6 to 24. So 7.5 and 23.6
        // fall on the ring and 24.3 just outside it.
        EXPECT_TRUE (coloursNear (c.at (110.0f, 7.5f), accentColour)) << "thumb ring";
        EXPECT_TRUE (coloursNear (c.at (110.0f, 23.6f), accentColour)) << "thumb ring, 18 across";
        EXPECT_TRUE (coloursNear (c.at (110.0f, 24.3f), palette->windowBackground)) << "below the thumb";
        EXPECT_TRUE (coloursNear (c.at (110.0f, 15.0f), palette->panelFill)) << "thumb centre";
        // x 3 lies left of the slider's x of 10, where nothing is drawn.
        EXPECT_TRUE (coloursNear (c.at (3.0f, 15.0f), palette->windowBackground)) << "left of the slider";
    }
}

TEST_F (LookFixture, LinearSliderWithoutRoomForABarAndInAnyStyleDrawsAcross)
{
    juce::Slider slider;

    const auto render = [&] (float position, juce::Slider::SliderStyle style)
    {
        auto c = canvas (220, 30);
        c.draw ([&] (juce::Graphics& g)
        {
            lookAndFeel.drawLinearSlider (g, 10, 0, 200, 30, position, 10.0f, 210.0f, style, slider);
        });
        return c;
    };

    // Position 11 is one unit past the minimum of 10, too little for a value bar. Both x 60 and
    // the thumb centre at x 11 read panel fill.
    const auto atStart = render (11.0f, juce::Slider::LinearHorizontal);
    EXPECT_TRUE (coloursNear (atStart.at (60.0f, 15.0f), lookAndFeel.palette->panelFill));
    EXPECT_TRUE (coloursNear (atStart.at (11.0f, 15.0f), lookAndFeel.palette->panelFill)) << "thumb centre";

    // Expects a vertical style to give exactly the pixels of a horizontal one with the same
    // geometry.
    EXPECT_TRUE (render (80.0f, juce::Slider::LinearVertical).isSameImageAs (render (80.0f, juce::Slider::LinearHorizontal)));
}

//==============================================================================
TEST_F (LookFixture, TextButtonPillTakesTheStateAdjustedColourAndDownWins)
{
    juce::TextButton button ("Save");
    button.setSize (50, 22);

    // Expected fills for accentColour 0xff0004fb: hovering brightens, pressing darkens, and
    // pressing overrides hovering. Each outline is a darker shade of its own fill.
    const struct { const char* name; bool highlighted, down; juce::uint32 fill, outline; } cases[] {
        { "normal", false, false, 0xff0004fb, 0xff0003da },
        { "hovered: brighter by 0.1", true, false, 0xff171afb, 0xff1416da },
        { "pressed: darker by 0.25", false, true, 0xff0003c8, 0xff0002ad },
        { "pressed and hovered: still darker", true, true, 0xff0003c8, 0xff0002ad },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto image = canvas (50, 22);
        image.draw ([&] (juce::Graphics& g)
        {
            lookAndFeel.drawButtonBackground (g, button, accentColour, c.highlighted, c.down);
        });

        EXPECT_TRUE (coloursNear (image.at (25.0f, 11.0f), juce::Colour (c.fill)));
        // y 1.5 lies on the outline and y 0.5 outside it. The point (2.5, 2.5) is inside the
        // bounding box yet must stay background, which only a rounded corner allows.
        EXPECT_TRUE (coloursNear (image.at (25.0f, 1.5f), juce::Colour (c.outline))) << "outline";
        EXPECT_TRUE (coloursNear (image.at (25.0f, 0.5f), lookAndFeel.palette->windowBackground));
        EXPECT_TRUE (coloursNear (image.at (2.5f, 2.5f), lookAndFeel.palette->windowBackground)) << "rounded corner";
    }
}

TEST_F (LookFixture, InvisibleTextButtonStillShowsThePaletteOutline)
{
    juce::TextButton button;
    button.setSize (50, 22);

    for (const auto* palette : { &darkPalette, &lightPalette })
    {
        lookAndFeel.palette = palette;
        auto image = canvas (50, 22);
        image.draw ([&] (juce::Graphics& g)
        {
            // A fully transparent red with highlighting on leaves the background visible inside,
            // while the outline still takes the palette's outline colour.
            lookAndFeel.drawButtonBackground (g, button, juce::Colour (0x00ff0000), true, false);
        });

        EXPECT_TRUE (coloursNear (image.at (25.0f, 11.0f), palette->windowBackground));
        EXPECT_TRUE (coloursNear (image.at (25.0f, 1.5f), palette->outline));
    }
}

TEST_F (LookFixture, CaptionsAreDrawnInCapitalsInTheButtonsTextColour)
{
    const auto renderButton = [&] (const juce::String& text, bool toggled)
    {
        juce::TextButton button (text);
        button.setSize (50, 22);
        // Distinct off and on colours let the probes tell which one the caption used.
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        button.setColour (juce::TextButton::textColourOnId, juce::Colours::yellow);
        button.setToggleState (toggled, juce::dontSendNotification);

        auto image = canvas (50, 22);
        image.draw ([&] (juce::Graphics& g) { lookAndFeel.drawButtonText (g, button, false, false); });
        return image;
    };

    const auto mixedCase = renderButton ("Save", false);
    auto capitals = canvas (50, 22);
    capitals.draw ([] (juce::Graphics& g) { drawCapitals (g, "SAVE", juce::Colours::white, 50, 22); });
    // A pixel-for-pixel match with "SAVE" from drawCapitals shows the mixed-case caption is
    // upper-cased and drawn in the off colour when not toggled.
    EXPECT_TRUE (mixedCase.isSameImageAs (capitals));

    // The same box drawCapitals uses: inset 2 units inside the 50 by 22 button.
    const auto textArea = juce::Rectangle<float> (2.0f, 2.0f, 46.0f, 18.0f);
    EXPECT_TRUE (coloursNear (mixedCase.mostDifferentFrom (lookAndFeel.palette->windowBackground, textArea),
                              juce::Colours::white));
    // When toggled on, the most inked pixel must be yellow, the on colour.
    EXPECT_TRUE (coloursNear (renderButton ("Save", true).mostDifferentFrom (lookAndFeel.palette->windowBackground, textArea),
                              juce::Colours::yellow));
}

TEST_F (LookFixture, ToggleIsAPillInAccentWhenOnAndPanelColoursWhenOff)
{
    for (const auto* palette : { &darkPalette, &lightPalette })
    {
        lookAndFeel.palette = palette;
        // The caption's region inside a 56 by 24 toggle, clear of the pill's edges, where the most
        // inked pixel is sought.
        const juce::Rectangle<float> textArea (14.0f, 4.0f, 28.0f, 16.0f);

        const auto render = [&] (const juce::String& text, bool isOn)
        {
            juce::ToggleButton toggle (text);
            toggle.setSize (56, 24);
            toggle.setToggleState (isOn, juce::dontSendNotification);

            auto image = canvas (56, 24);
            // Both states are drawn highlighted and down, so the only input that differs between
            // them is the toggle state.
            image.draw ([&] (juce::Graphics& g) { lookAndFeel.drawToggleButton (g, toggle, true, true); });
            return image;
        };

        const auto on = render ("lr", true);
        EXPECT_TRUE (coloursNear (on.at (8.0f, 12.0f), accentColour));
        EXPECT_TRUE (coloursNear (on.at (28.0f, 1.5f), accentColour)) << "outline";
        // A caption on the accent fill is white.
        EXPECT_TRUE (coloursNear (on.mostDifferentFrom (accentColour, textArea), juce::Colours::white));

        const auto off = render ("lr", false);
        EXPECT_TRUE (coloursNear (off.at (8.0f, 12.0f), palette->panelFill));
        EXPECT_TRUE (coloursNear (off.at (28.0f, 1.5f), palette->outline)) << "outline";
        // The off caption is the palette text at alpha 0xbf, composited over the panel fill.
        EXPECT_TRUE (coloursNear (off.mostDifferentFrom (palette->panelFill, textArea),
                                  over (palette->panelFill, palette->text.withAlpha ((juce::uint8) 0xbf))));

        // An on toggle with empty text, plus "LR" from drawCapitals, must match the "lr" toggle
        // exactly. The caption is therefore upper-cased, white and placed in drawCapitals' box.
        auto capitals = render ({}, true);
        capitals.draw ([] (juce::Graphics& g) { drawCapitals (g, "LR", juce::Colours::white, 56, 24); });
        EXPECT_TRUE (on.isSameImageAs (capitals));
    }
}

//==============================================================================
TEST (ComboBoxArrow, IsASmallDownwardTriangleCentredOnTheMiddle)
{
    // For a 148 by 20 box, the expected bounds give a triangle 6.4 wide and 4 tall, centred at x
    // 133 and about y 10.67.
    const auto arrow = makeComboBoxArrow (148, 20);
    const auto bounds = arrow.getBounds();

    EXPECT_NEAR (bounds.getX(), 129.8f, 1.0e-4f);
    EXPECT_NEAR (bounds.getRight(), 136.2f, 1.0e-4f);
    EXPECT_NEAR (bounds.getY(), 8.0f + 2.0f / 3.0f, 1.0e-4f);
    EXPECT_NEAR (bounds.getBottom(), 12.0f + 2.0f / 3.0f, 1.0e-4f);

    // The tip is at the bottom: the lower edge is narrower than the upper.
    EXPECT_TRUE (arrow.contains (133.0f, 12.4f));
    // x 130.5 is 0.7 in from the left edge. It lies inside the triangle near the top, at y 8.8,
    // but outside near the bottom, at y 12.4.
    EXPECT_FALSE (arrow.contains (130.5f, 12.4f));
    EXPECT_TRUE (arrow.contains (130.5f, 8.8f));
}

TEST_F (LookFixture, ComboBoxIsAPanelPillWithADimArrow)
{
    juce::ComboBox box;
    // The box's red background id goes unused: the expectations take the fill from the palette.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::red);

    for (const auto* palette : { &darkPalette, &lightPalette })
    {
        lookAndFeel.palette = palette;
        auto image = canvas (148, 20);
        // The box fills the whole 148 by 20 canvas. The arrow probe at x 133 is the centre of
        // makeComboBoxArrow's triangle for that size.
        image.draw ([&] (juce::Graphics& g) { lookAndFeel.drawComboBox (g, 148, 20, true, 0, 0, 148, 20, box); });

        EXPECT_TRUE (coloursNear (image.at (40.0f, 10.0f), palette->panelFill));
        EXPECT_TRUE (coloursNear (image.at (40.0f, 1.0f), palette->outline)) << "outline";
        // Outline at y 1 and background at y 0.3 place the pill's edge within the first unit.
        EXPECT_TRUE (coloursNear (image.at (40.0f, 0.3f), palette->windowBackground));
        EXPECT_TRUE (coloursNear (image.at (133.0f, 10.0f), palette->dimText)) << "arrow";
    }
}

//==============================================================================
TEST_F (LookFixture, PopupMenuBackgroundIsPanelFillInAnOutline)
{
    auto image = canvas (120, 60);
    // No palette change is made, so the fixture's initial dark palette applies.
    image.draw ([&] (juce::Graphics& g) { lookAndFeel.drawPopupMenuBackground (g, 120, 60); });

    EXPECT_TRUE (coloursNear (image.at (60.0f, 30.0f), darkPalette.panelFill));
    // The outline is probed half a unit inside the left edge and the bottom edge.
    EXPECT_TRUE (coloursNear (image.at (0.5f, 30.0f), darkPalette.outline));
    EXPECT_TRUE (coloursNear (image.at (60.0f, 59.5f), darkPalette.outline));
}

TEST_F (LookFixture, PopupSeparatorIsAnInsetOutlineLineAndVanishesWhenNarrow)
{
    const auto render = [&] (juce::Rectangle<int> area)
    {
        auto image = canvas (120, 30);
        image.draw ([&] (juce::Graphics& g)
        {
            // The first flag marks a separator. Although the item is also active and highlighted,
            // neither a highlight nor the "Hidden" text may appear.
            lookAndFeel.drawPopupMenuItem (g, area, true, true, true, false, false, "Hidden", {}, nullptr, nullptr);
        });
        return image;
    };

    const auto background = darkPalette.windowBackground;
    // The area spans x 10 to 110 and y 5 to 14. The line sits at its vertical centre 9.5 and runs
    // from 14 to 106, 4 units in from each side, thin enough that y 8.8 and 10.2 stay background.
    const auto separator = render ({ 10, 5, 100, 9 });
    EXPECT_TRUE (coloursNear (separator.at (60.0f, 9.5f), darkPalette.outline));
    EXPECT_TRUE (coloursNear (separator.at (14.2f, 9.5f), darkPalette.outline)) << "starts 4 in";
    EXPECT_TRUE (coloursNear (separator.at (13.8f, 9.5f), background));
    EXPECT_TRUE (coloursNear (separator.at (105.8f, 9.5f), darkPalette.outline)) << "ends 4 before the right";
    EXPECT_TRUE (coloursNear (separator.at (106.2f, 9.5f), background));
    EXPECT_TRUE (coloursNear (separator.at (60.0f, 8.8f), background)) << "no highlight, no text";
    EXPECT_TRUE (coloursNear (separator.at (60.0f, 10.2f), background));

    // An area only 8 wide leaves the canvas identical to a fresh one, so nothing is drawn.
    EXPECT_TRUE (render ({ 10, 5, 8, 9 }).isSameImageAs (canvas (120, 30)));
}

TEST_F (LookFixture, PopupItemHighlightAndTextColourFollowItsState)
{
    const juce::Rectangle<int> area (0, 0, 160, 22);
    const juce::Rectangle<float> textArea (10.0f, 0.0f, 140.0f, 22.0f);

    const auto render = [&] (bool isActive, bool isHighlighted)
    {
        auto image = canvas (160, 22);
        image.draw ([&] (juce::Graphics& g)
        {
            // A ticked item with a submenu, a shortcut and a red text colour argument. The
            // expectations take the text colour from the palette instead of that red.
            lookAndFeel.drawPopupMenuItem (g, area, false, isActive, isHighlighted, true, true,
                                           "Goniometer: ON", "Ctrl+G", nullptr, &juce::Colours::red);
        });
        return image;
    };

    for (const auto* palette : { &darkPalette, &lightPalette })
    {
        lookAndFeel.palette = palette;
        const auto background = palette->windowBackground;
        // accentColour's RGB at alpha 0x4c over the background gives the expected highlight.
        const auto highlight = over (background, juce::Colour (0x4c0004fb));

        for (const auto isActive : { true, false })
        {
            SCOPED_TRACE (isActive ? "active" : "inactive");
            // Inactive items expect dimText whether highlighted or not.
            const auto textColour = isActive ? palette->text : palette->dimText;

            const auto highlighted = render (isActive, true);
            EXPECT_TRUE (coloursNear (highlighted.at (155.0f, 11.0f), highlight)) << "highlight";
            // A tolerance of 6 allows the strongest text pixel more drift than the flat areas
            // probed with 3.
            EXPECT_TRUE (coloursNear (highlighted.mostDifferentFrom (highlight, textArea), textColour, 6));

            const auto plain = render (isActive, false);
            EXPECT_TRUE (coloursNear (plain.at (155.0f, 11.0f), background));
            EXPECT_TRUE (coloursNear (plain.mostDifferentFrom (background, textArea), textColour, 6));
        }
    }
}

//==============================================================================
TEST_F (LookFixture, LabelDrawsItsTextAtHalfAlphaWhenDisabled)
{
    juce::Label label ({}, "Divergence");
    label.setSize (100, 20);
    // Explicit colours on the label make the expected colours independent of the palette.
    label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    const juce::Rectangle<float> area (0.0f, 0.0f, 100.0f, 20.0f);

    const auto render = [&]
    {
        auto image = canvas (100, 20);
        image.draw ([&] (juce::Graphics& g) { lookAndFeel.drawLabel (g, label); });
        return image;
    };

    const auto enabled = render();
    EXPECT_TRUE (coloursNear (enabled.at (1.0f, 1.0f), juce::Colours::black));
    EXPECT_TRUE (coloursNear (enabled.mostDifferentFrom (juce::Colours::black, area), juce::Colours::white));

    // Disabling the parent disables the label without touching the label's own settings. The
    // expected 0xff808080 is white at about half alpha over black.
    juce::Component parent;
    parent.addAndMakeVisible (label);
    parent.setEnabled (false);

    const auto disabled = render();
    EXPECT_TRUE (coloursNear (disabled.mostDifferentFrom (juce::Colours::black, area), juce::Colour (0xff808080)));
    // Detaches the label from the parent before either stack object is destroyed.
    parent.removeChildComponent (&label);
}

TEST_F (LookFixture, LabelKeepsItsBorderAndTransparentBackground)
{
    juce::Label label ({}, "LFE");
    label.setSize (100, 30);
    // A 60-unit left border, so the text may only appear in the remaining 40 units.
    label.setBorderSize ({ 0, 60, 0, 0 });
    label.setJustificationType (juce::Justification::centredLeft);
    // Lets the label's colour lookups reach the theme's ids. The text is then expected in
    // darkPalette.text, since the label sets no text colour itself.
    label.setLookAndFeel (&lookAndFeel);

    auto image = canvas (100, 30);
    image.draw ([&] (juce::Graphics& g) { lookAndFeel.drawLabel (g, label); });

    const auto background = darkPalette.windowBackground;
    // The most different pixel in the border area equals the background, so nothing at all, not
    // even a fill, is drawn there.
    EXPECT_TRUE (coloursNear (image.mostDifferentFrom (background, { 0.0f, 0.0f, 60.0f, 30.0f }), background))
        << "nothing inside the left border";
    EXPECT_TRUE (coloursNear (image.mostDifferentFrom (background, { 60.0f, 0.0f, 40.0f, 30.0f }), darkPalette.text, 6));
    // Clears the label's pointer to the fixture's look-and-feel before the label goes out of
    // scope.
    label.setLookAndFeel (nullptr);
}

TEST_F (LookFixture, LabelBeingEditedShowsOnlyItsBackground)
{
    juce::Label label ({}, "Preset name");
    label.setSize (100, 20);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    label.setEditable (true);
    // The label is made editable first. isBeingEdited confirms the editor is open before drawing.
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());

    auto image = canvas (100, 20);
    image.draw ([&] (juce::Graphics& g) { lookAndFeel.drawLabel (g, label); });
    // With a tolerance of 0, every pixel must be exactly red: no text is drawn while editing.
    EXPECT_TRUE (coloursNear (image.mostDifferentFrom (juce::Colours::red, { 0.0f, 0.0f, 100.0f, 20.0f }), juce::Colours::red, 0));

    // Closes the editor, discarding its contents, before the label is destroyed.
    label.hideEditor (true);
}
