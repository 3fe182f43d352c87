/*
 * Checks what the editor paints, not only where its children go. One group snapshots the whole
 * window, magnified, and reads colours at design-unit points: header, panels, separators and the
 * most inked pixel of each text, in both themes and both states. Another group compares the
 * editor's own paint() output, pixel for pixel inside each text box, with that text drawn alone in
 * its expected case, font, colours and justification. WideMulish temporarily widens the Mulish
 * face so that the texts run out of room, which shows they are cut with an ellipsis the same way.
 */
#include "EditorTestSupport.h"

#include <cmath>

#include "editor/EditorDecoration.h"
#include "editor/EditorLayout.h"

using editortest::EditorFixture;

namespace
{
    // The largest difference over red, green and blue, with alpha ignored. For example, (10, 20,
    // 30) against (12, 25, 30) gives 5.
    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }

    ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        // The tolerance absorbs anti-aliasing and colour rounding. On failure, both colours are
        // printed without alpha.
        if (channelDistance (actual, expected) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "got " << actual.toDisplayString (false) << ", expected "
                                             << expected.toDisplayString (false);
    }

    /** The whole window as the host shows it, children included, magnified so that thin lines
        and small text cover whole pixels. Probes take design units. */
    struct WindowPicture
    {
        // With the 0.9 design scale, one design unit covers 3.6 pixels, so a 1-unit line covers
        // whole pixels and a probe at its middle lands inside it.
        static constexpr float magnification = 4.0f;

        explicit WindowPicture (juce::Component& editor)
            : image (editor.createComponentSnapshot (editor.getLocalBounds(), true, magnification))
        {
        }

        juce::Colour at (float designX, float designY) const
        {
            const auto factor = EditorLayout::designScale * magnification;
            // Coordinates are scaled by 3.6 and truncated: design (500, 16) reads pixel (1800,
            // 57).
            return image.getPixelAt ((int) (designX * factor), (int) (designY * factor));
        }

        /** Where text is inked most fully inside a box: the pixel least like the ground. */
        juce::Colour inkIn (juce::Rectangle<float> designBox, juce::Colour ground) const
        {
            // The box is scaled to pixels and widened to whole pixels. Because largest starts at
            // -1, the first pixel always wins at first, so a box with no ink returns the ground
            // colour.
            const auto pixels = (designBox * (EditorLayout::designScale * magnification)).getSmallestIntegerContainer();
            auto found = ground;
            auto largest = -1;

            for (auto y = pixels.getY(); y < pixels.getBottom(); ++y)
            {
                for (auto x = pixels.getX(); x < pixels.getRight(); ++x)
                {
                    const auto colour = image.getPixelAt (x, y);

                    // Strictly greater keeps the first of equally distant pixels.
                    if (channelDistance (colour, ground) > largest)
                    {
                        largest = channelDistance (colour, ground);
                        found = colour;
                    }
                }
            }

            return found;
        }

        juce::Image image;
    };

    /** One text the editor paints: as it must read on screen, where, in which font and colours. */
    struct PaintedText
    {
        const char* drawn;
        juce::Rectangle<float> box;
        float fontHeight;
        bool bold;
        juce::Justification justification;
        juce::Colour ink;
        juce::Colour ground;
    };

    /** Every text the window paints: tags and sub-labels in capitals, the rest as written. */
    std::vector<PaintedText> paintedTexts (EditorTestAccess& a, const ThemePalette& palette)
    {
        using namespace EditorDecoration;
        const juce::Justification left (juce::Justification::centredLeft);
        const juce::Justification centred (juce::Justification::centred);
        const auto text = palette.text;
        const auto dim = palette.dimText;
        const auto panel = palette.panelFill;

        // A tag's box is sized from the title as written, such as "Global", while the row's first
        // field is its capitals as drawn.
        const auto tag = [&a] (int column, int row, const char* title)
        {
            return sectionTagTextBox (sectionColumnX (column), sectionRowY (a.isExpanded(), row), title);
        };
        // Boxes come from the live knob bounds, so the list follows the editor's current state.
        const auto caption = [] (const juce::Component& knob) { return knobCaptionBox (knob.getBounds()); };
        const auto sub = [] (const juce::Component& knob) { return knobSubLabelBox (knob.getBounds()); };
        const auto pair = [] (const PairKnobs& knobs)
        {
            return pairCaptionBox (knobs.correl.getBounds(), knobs.weight.getBounds());
        };

        return {
            { "VEK Upmix", titleBox, 15.0f, true, left, text, palette.headerBar },
            { "GLOBAL", tag (0, 0, "Global"), 9.0f, true, left, dim, panel },
            { "FRONT", tag (1, 0, "Front"), 9.0f, true, left, dim, panel },
            { "SURROUND", tag (0, 1, "Surround"), 9.0f, true, left, dim, panel },
            { "HEIGHT", tag (1, 1, "Height"), 9.0f, true, left, dim, panel },
            { "LFE", tag (0, 2, "LFE"), 9.0f, true, left, dim, panel },
            { "Divergence", caption (a.spreadKnob()), 9.5f, true, centred, text, panel },
            { "GLOBAL", sub (a.spreadKnob()), 7.5f, false, centred, dim, panel },
            { "Tilt", caption (a.tiltKnob()), 9.5f, true, centred, text, panel },
            { "GLOBAL", sub (a.tiltKnob()), 7.5f, false, centred, dim, panel },
            { "Height", caption (a.heightKnob()), 9.5f, true, centred, text, panel },
            { "LEVEL", sub (a.heightKnob()), 7.5f, false, centred, dim, panel },
            { "L/R", pair (a.lrKnobs()), 9.5f, true, centred, juce::Colour (0xff0066ff), panel },
            { "CORREL", sub (a.lrKnobs().correl), 7.5f, false, centred, dim, panel },
            { "WEIGHT", sub (a.lrKnobs().weight), 7.5f, false, centred, dim, panel },
            { "C", caption (a.centreWeightKnob()), 9.5f, true, centred, juce::Colour (0xff3366ff), panel },
            { "WEIGHT", sub (a.centreWeightKnob()), 7.5f, false, centred, dim, panel },
            { "Ls/Rs", pair (a.lsRsKnobs()), 9.5f, true, centred, juce::Colour (0xff9966ff), panel },
            { "CORREL", sub (a.lsRsKnobs().correl), 7.5f, false, centred, dim, panel },
            { "WEIGHT", sub (a.lsRsKnobs().weight), 7.5f, false, centred, dim, panel },
            { "Lrs/Rrs", pair (a.lrsRrsKnobs()), 9.5f, true, centred, juce::Colour (0xffcc66ff), panel },
            { "CORREL", sub (a.lrsRrsKnobs().correl), 7.5f, false, centred, dim, panel },
            { "WEIGHT", sub (a.lrsRrsKnobs().weight), 7.5f, false, centred, dim, panel },
            { "Ambiance", caption (a.ambianceKnob()), 9.5f, true, centred, text, panel },
            { "HEIGHT", sub (a.ambianceKnob()), 7.5f, false, centred, dim, panel },
            { "Ltf/Rtf", pair (a.ltfRtfKnobs()), 9.5f, true, centred, juce::Colour (0xffff66cc), panel },
            { "CORREL", sub (a.ltfRtfKnobs().correl), 7.5f, false, centred, dim, panel },
            { "WEIGHT", sub (a.ltfRtfKnobs().weight), 7.5f, false, centred, dim, panel },
            { "Ltb/Rtb", pair (a.ltbRtbKnobs()), 9.5f, true, centred, juce::Colour (0xffff6699), panel },
            { "CORREL", sub (a.ltbRtbKnobs().correl), 7.5f, false, centred, dim, panel },
            { "WEIGHT", sub (a.ltbRtbKnobs().weight), 7.5f, false, centred, dim, panel },
            { "Cutoff", caption (a.lfeFreqKnob()), 9.5f, true, centred, text, panel },
            { "LFE", sub (a.lfeFreqKnob()), 7.5f, false, centred, dim, panel },
            { "Gain", caption (a.lfeGainKnob()), 9.5f, true, centred, text, panel },
            { "LFE", sub (a.lfeGainKnob()), 7.5f, false, centred, dim, panel },
            { "MODE", modeLabelBox (a.lfeModeBox().getBounds()), 7.5f, false, left, dim, panel },
        };
    }

    juce::Font fontOf (const PaintedText& text)
    {
        // Uses the same makeFont as the look-and-feel, so both sides pick up the same face,
        // including the widened one while WideMulish lives.
        return vek::LookAndFeel::makeFont (text.fontHeight, text.bold ? juce::Font::bold : juce::Font::plain);
    }

    /** Pictures at the window's size, magnified so that the small texts cover whole pixels. */
    constexpr int textMagnification = 2;

    template <typename PaintFunction>
    juce::Image paintAtWindowSize (const juce::Component& editor, PaintFunction&& paint)
    {
        // The image starts transparent, and the transform doubles every coordinate, so callers
        // paint in window pixels.
        juce::Image image (juce::Image::ARGB, editor.getWidth() * textMagnification,
                           editor.getHeight() * textMagnification, true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) textMagnification));
        paint (g);
        return image;
    }

    /** The text alone, drawn as the editor must draw it: on its ground, in design units at 0.9. */
    juce::Image expectedPicture (const juce::Component& editor, const PaintedText& text)
    {
        // The comparison is exact, so the ground is filled first: anti-aliased text edges blend
        // with it exactly as they blend with the editor's own fill. The design-scale transform
        // maps design units to window pixels, and the true argument lets drawText end a too-wide
        // text in an ellipsis.
        return paintAtWindowSize (editor, [&text] (juce::Graphics& g)
        {
            g.fillAll (text.ground);
            g.addTransform (juce::AffineTransform::scale (EditorLayout::designScale));
            g.setColour (text.ink);
            g.setFont (fontOf (text));
            g.drawText (text.drawn, text.box, text.justification, true);
        });
    }

    /** How many pixels differ between the two pictures inside a box. Only whole pixels inside
        the box count: the box's edges share pixels with the texts next to it. */
    int differencesInside (const juce::Image& actual, const juce::Image& expected, juce::Rectangle<float> designBox)
    {
        // Edges are rounded inward. Caption (16, 406, 78, 10) at 1.8 pixels per unit spans x 28.8
        // to 169.2, so columns 29 to 168 are counted.
        const auto box = designBox * (EditorLayout::designScale * (float) textMagnification);
        auto differences = 0;

        for (auto y = (int) std::ceil (box.getY()); y < (int) std::floor (box.getBottom()); ++y)
            for (auto x = (int) std::ceil (box.getX()); x < (int) std::floor (box.getRight()); ++x)
                if (actual.getPixelAt (x, y) != expected.getPixelAt (x, y))
                    ++differences;

        return differences;
    }

    /** The editor's own painting, without its children, against each text drawn alone. */
    void expectTextsAsDrawnAlone (NorlithAudioProcessorEditor& editor, const std::vector<PaintedText>& texts)
    {
        // Calling paint() directly leaves out every child, so no child covers the texts.
        const auto painted = paintAtWindowSize (editor, [&editor] (juce::Graphics& g) { editor.paint (g); });

        for (const auto& text : texts)
            EXPECT_EQ (differencesInside (painted, expectedPicture (editor, text), text.box), 0)
                << "\"" << text.drawn << "\" in " << text.box.toString();
    }

    /** JUCE reuses the layout of a recent drawText call with the same text, box and font, and it
        tells fonts apart by name, style and height, not by face. Laying out as many other texts
        as it keeps (128) forgets the layouts made with another face. */
    void forgetCachedTextLayouts()
    {
        juce::Image scratch (juce::Image::ARGB, 1, 1, true);
        juce::Graphics g (scratch);

        // Each i gives a different string, so every call makes a new layout and pushes an older
        // one out.
        for (int i = 0; i < 128; ++i)
            g.drawText (juce::String (i), juce::Rectangle<float> (1.0f, 1.0f), juce::Justification::centred, false);
    }

    /** While it lives, "Mulish" has the same glyphs stretched, as a wider fallback face would be
        when the typeface is missing. JUCE looks fonts up through the default look-and-feel. */
    class WideMulish : public juce::LookAndFeel_V4
    {
    public:
        explicit WideMulish (float stretch)
            : plain (stretched (juce::Font::plain, stretch)),
              bold (stretched (juce::Font::bold, stretch))
        {
            // The faces are built in the initialiser list, before this look-and-feel becomes the
            // default. Installing it and then clearing both caches makes later Mulish lookups
            // reach getTypefaceForFont instead of reusing faces or layouts with normal glyphs. The
            // destructor undoes this in the same order.
            juce::LookAndFeel::setDefaultLookAndFeel (this);
            juce::Typeface::clearTypefaceCache();
            forgetCachedTextLayouts();
        }

        ~WideMulish() override
        {
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
            forgetCachedTextLayouts();
        }

        juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
        {
            // Only the Mulish name is replaced, chosen by weight. Other fonts keep the standard
            // lookup.
            if (font.getTypefaceName() == "Mulish")
                return font.isBold() ? bold : plain;

            return juce::LookAndFeel_V4::getTypefaceForFont (font);
        }

    private:
        static juce::Typeface::Ptr stretched (int styleFlags, float stretch)
        {
            const auto source = juce::Typeface::createSystemTypefaceFor (juce::Font ("Mulish", 10.0f, styleFlags));
            const juce::ReferenceCountedObjectPtr<juce::CustomTypeface> wide (new juce::CustomTypeface());
            wide->setCharacteristics ("Mulish", source->getAscent(), (styleFlags & juce::Font::bold) != 0, false, ' ');

            // Copies the 95 printable ASCII characters from space to tilde, with space as the
            // fallback character. Each outline is stretched horizontally only, and offsets[1], the
            // position after the first glyph, is its advance, scaled by the same factor.
            for (auto c = (juce::juce_wchar) ' '; c <= (juce::juce_wchar) '~'; ++c)
            {
                juce::Array<int> glyphs;
                juce::Array<float> offsets;
                source->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);

                juce::Path outline;
                source->getOutlineForGlyph (glyphs.getFirst(), outline);
                outline.applyTransform (juce::AffineTransform::scale (stretch, 1.0f));
                wide->addGlyph (c, outline, offsets[1] * stretch);
            }

            return wide.get();
        }

        const juce::Typeface::Ptr plain, bold;
    };

    /** Whether the text, laid out in its box's width, is cut and ends in "...". */
    bool endsInEllipsis (const PaintedText& text)
    {
        juce::GlyphArrangement line;
        // The line is laid out in the box's width with ellipses allowed. A final '.' marks a cut,
        // since no drawn text here ends in a full stop.
        line.addCurtailedLineOfText (fontOf (text), text.drawn, 0.0f, 0.0f, text.box.getWidth(), true);
        const auto numGlyphs = line.getNumGlyphs();
        return numGlyphs > 0 && line.getGlyph (numGlyphs - 1).getCharacter() == '.';
    }

    struct CaptionProbe
    {
        const char* what;
        juce::Rectangle<float> box;
        juce::Colour colour;
    };

    /** The painted texts of the knob area, with the colour each must be inked in. */
    std::vector<CaptionProbe> knobAreaTexts (EditorTestAccess& a, const ThemePalette& palette)
    {
        using namespace EditorDecoration;
        // Boxes come from live bounds and sectionRowY of the current state, so the same list
        // serves expanded and collapsed. Tags use the column x values 18 and 330.
        return {
            { "Divergence", knobCaptionBox (a.spreadKnob().getBounds()), palette.text },
            { "GLOBAL under Divergence", knobSubLabelBox (a.spreadKnob().getBounds()), palette.dimText },
            { "Height", knobCaptionBox (a.heightKnob().getBounds()), palette.text },
            { "Ambiance", knobCaptionBox (a.ambianceKnob().getBounds()), palette.text },
            { "Gain", knobCaptionBox (a.lfeGainKnob().getBounds()), palette.text },
            { "LFE under Gain", knobSubLabelBox (a.lfeGainKnob().getBounds()), palette.dimText },
            { "L/R", pairCaptionBox (a.lrKnobs().correl.getBounds(), a.lrKnobs().weight.getBounds()), juce::Colour (0xff0066ff) },
            { "CORREL under L/R", knobSubLabelBox (a.lrKnobs().correl.getBounds()), palette.dimText },
            { "C", knobCaptionBox (a.centreWeightKnob().getBounds()), juce::Colour (0xff3366ff) },
            { "Ls/Rs", pairCaptionBox (a.lsRsKnobs().correl.getBounds(), a.lsRsKnobs().weight.getBounds()), juce::Colour (0xff9966ff) },
            { "Lrs/Rrs", pairCaptionBox (a.lrsRrsKnobs().correl.getBounds(), a.lrsRrsKnobs().weight.getBounds()), juce::Colour (0xffcc66ff) },
            { "Ltf/Rtf", pairCaptionBox (a.ltfRtfKnobs().correl.getBounds(), a.ltfRtfKnobs().weight.getBounds()), juce::Colour (0xffff66cc) },
            { "Ltb/Rtb", pairCaptionBox (a.ltbRtbKnobs().correl.getBounds(), a.ltbRtbKnobs().weight.getBounds()), juce::Colour (0xffff6699) },
            { "WEIGHT under Ltb/Rtb", knobSubLabelBox (a.ltbRtbKnobs().weight.getBounds()), palette.dimText },
            { "MODE", modeLabelBox (a.lfeModeBox().getBounds()), palette.dimText },
            { "GLOBAL tag", sectionTagTextBox (18, sectionRowY (a.isExpanded(), 0), "Global"), palette.dimText },
            { "SURROUND tag", sectionTagTextBox (18, sectionRowY (a.isExpanded(), 1), "Surround"), palette.dimText },
            { "HEIGHT tag", sectionTagTextBox (330, sectionRowY (a.isExpanded(), 1), "Height"), palette.dimText },
            { "LFE tag", sectionTagTextBox (18, sectionRowY (a.isExpanded(), 2), "LFE"), palette.dimText },
        };
    }

    void expectDecoration (EditorTestAccess& a, const ThemePalette& palette)
    {
        const WindowPicture picture (a.editor);
        const auto expanded = a.isExpanded();
        // Every knob-area probe is an offset from p, so one set of checks covers both states. Rows
        // start at p + 4 and separators 6 below, so p + 10.5, p + 112.5 and p + 214.5 hit the
        // middles of the three lines.
        const auto p = (float) EditorLayout::knobAreaTop (expanded);

        EXPECT_TRUE (near (picture.at (500.0f, 16.0f), palette.headerBar)) << "header bar";
        EXPECT_TRUE (near (picture.inkIn (EditorDecoration::titleBox, palette.headerBar), palette.text, 6)) << "title";
        EXPECT_TRUE (near (picture.at (650.0f, p + 60.0f), palette.panelFill)) << "knob-area panel";
        EXPECT_TRUE (near (picture.at (3.0f, p + 60.0f), palette.windowBackground)) << "window left of the panel";
        EXPECT_TRUE (near (picture.at (300.0f, p), palette.outline)) << "top outline of the knob-area panel";

        // Separators: the first stops short of the collapse button; tags hide the line behind them.
        EXPECT_TRUE (near (picture.at (690.0f, p + 10.5f), palette.outline)) << "first separator";
        // The first separator ends at 696, before the collapse button. The full-width ones end at
        // 722, so x 726 is panel fill.
        EXPECT_TRUE (near (picture.at (700.0f, p + 10.5f), palette.panelFill)) << "end of the first separator";
        EXPECT_TRUE (near (picture.at (100.0f, p + 10.5f), palette.outline)) << "separator beside GLOBAL";
        // The GLOBAL tag covers x 18 to 68 and SURROUND 18 to 82, so x 20 is under a tag while x
        // 100 and x 90 lie past them.
        EXPECT_TRUE (near (picture.at (20.0f, p + 10.5f), palette.panelFill)) << "GLOBAL tag over its line";
        EXPECT_TRUE (near (picture.at (726.0f, p + 112.5f), palette.panelFill)) << "right end of full-width separators";
        EXPECT_TRUE (near (picture.at (715.0f, p + 112.5f), palette.outline)) << "second separator";
        EXPECT_TRUE (near (picture.at (20.0f, p + 112.5f), palette.panelFill)) << "SURROUND tag over its line";
        EXPECT_TRUE (near (picture.at (90.0f, p + 112.5f), palette.outline)) << "separator beside SURROUND";
        EXPECT_TRUE (near (picture.at (300.0f, p + 214.5f), palette.outline)) << "third separator";

        if (expanded)
        {
            // The speaker-field panel ends at 382 and the knob-area panel starts at 388, so y 385
            // is bare window. x 7.4 lies in the 2-unit rim between 6 and 8.
            EXPECT_TRUE (near (picture.at (370.0f, 385.0f), palette.windowBackground)) << "gap between the panels";
            EXPECT_TRUE (near (picture.at (7.4f, 200.0f), palette.panelFill)) << "rim of the speaker-field panel";
        }
        else
        {
            // Collapsed, the knob-area panel spans 36 to 348, so y 351 is window below it.
            EXPECT_TRUE (near (picture.at (370.0f, 351.0f), palette.windowBackground)) << "below the panel";
        }

        for (const auto& text : knobAreaTexts (a, palette))
            EXPECT_TRUE (near (picture.inkIn (text.box, palette.panelFill), text.colour, 8)) << text.what;
    }
}

TEST_F (EditorFixture, PaintsDecorationInTheDarkTheme)
{
    expectDecoration (access, darkPalette);
}

TEST_F (EditorFixture, PaintsDecorationInTheLightTheme)
{
    // Toggling before the snapshot makes the light palette the one to expect.
    access.toggleTheme();
    expectDecoration (access, lightPalette);
}

TEST_F (EditorFixture, DecorationFollowsTheKnobsWhenCollapsedInBothThemes)
{
    // The collapse button lifts the knob area into the speaker field's place, and both themes are
    // checked there.
    access.clickCollapse();
    expectDecoration (access, darkPalette);

    access.toggleTheme();
    expectDecoration (access, lightPalette);
}

TEST_F (EditorFixture, PaintsEachTextInItsCaseFontAndPlace)
{
    expectTextsAsDrawnAlone (*editor, paintedTexts (access, darkPalette));
}

TEST_F (EditorFixture, TextsTooWideForTheirBoxesEndInAnEllipsis)
{
    // Gathers, over both widths, every text whose layout ended in an ellipsis.
    const auto texts = paintedTexts (access, darkPalette);
    juce::StringArray cut;

    // Four times as wide, the title, tags, captions and sub-labels run out of room; nine times,
    // the pair captions and "MODE" too. JUCE ends a cut text in "..." once three letters fit.
    for (const auto stretch : { 4.0f, 9.0f })
    {
        SCOPED_TRACE (testing::Message() << "Mulish " << stretch << " times as wide");
        // Lives for this pass only. Its destructor restores the normal lookup before the next
        // width or test.
        const WideMulish wideFace (stretch);

        for (const auto& text : texts)
            if (endsInEllipsis (text))
                cut.addIfNotAlreadyThere (text.drawn);

        // Even when cut, the editor's painting must match the same text drawn alone, ellipsis
        // included.
        expectTextsAsDrawnAlone (*editor, texts);
    }

    // One text of each kind must be cut at some width: the title, a tag, a caption, a pair
    // caption, a sub-label and the mode label.
    for (const char* drawn : { "VEK Upmix", "SURROUND", "Divergence", "Lrs/Rrs", "CORREL", "MODE" })
        EXPECT_TRUE (cut.contains (drawn)) << drawn << " never ran out of room";
}
