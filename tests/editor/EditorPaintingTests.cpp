#include "EditorTestSupport.h"

#include "editor/EditorDecoration.h"
#include "editor/EditorLayout.h"

using editortest::EditorFixture;

namespace
{
    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }

    ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        if (channelDistance (actual, expected) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "got " << actual.toDisplayString (false) << ", expected "
                                             << expected.toDisplayString (false);
    }

    /** The whole window as the host shows it, children included, magnified so that thin lines
        and small text cover whole pixels. Probes take design units. */
    struct WindowPicture
    {
        static constexpr float magnification = 4.0f;

        explicit WindowPicture (juce::Component& editor)
            : image (editor.createComponentSnapshot (editor.getLocalBounds(), true, magnification))
        {
        }

        juce::Colour at (float designX, float designY) const
        {
            const auto factor = EditorLayout::designScale * magnification;
            return image.getPixelAt ((int) (designX * factor), (int) (designY * factor));
        }

        /** Where text is inked most fully inside a box: the pixel least like the ground. */
        juce::Colour inkIn (juce::Rectangle<float> designBox, juce::Colour ground) const
        {
            const auto pixels = (designBox * (EditorLayout::designScale * magnification)).getSmallestIntegerContainer();
            auto found = ground;
            auto largest = -1;

            for (auto y = pixels.getY(); y < pixels.getBottom(); ++y)
            {
                for (auto x = pixels.getX(); x < pixels.getRight(); ++x)
                {
                    const auto colour = image.getPixelAt (x, y);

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
        const auto p = (float) EditorLayout::knobAreaTop (expanded);

        EXPECT_TRUE (near (picture.at (500.0f, 16.0f), palette.headerBar)) << "header bar";
        EXPECT_TRUE (near (picture.inkIn (EditorDecoration::titleBox, palette.headerBar), palette.text, 6)) << "title";
        EXPECT_TRUE (near (picture.at (650.0f, p + 60.0f), palette.panelFill)) << "knob-area panel";
        EXPECT_TRUE (near (picture.at (3.0f, p + 60.0f), palette.windowBackground)) << "window left of the panel";
        EXPECT_TRUE (near (picture.at (300.0f, p), palette.outline)) << "top outline of the knob-area panel";

        // Separators: the first stops short of the collapse button; tags hide the line behind them.
        EXPECT_TRUE (near (picture.at (690.0f, p + 10.5f), palette.outline)) << "first separator";
        EXPECT_TRUE (near (picture.at (700.0f, p + 10.5f), palette.panelFill)) << "end of the first separator";
        EXPECT_TRUE (near (picture.at (100.0f, p + 10.5f), palette.outline)) << "separator beside GLOBAL";
        EXPECT_TRUE (near (picture.at (20.0f, p + 10.5f), palette.panelFill)) << "GLOBAL tag over its line";
        EXPECT_TRUE (near (picture.at (726.0f, p + 112.5f), palette.panelFill)) << "right end of full-width separators";
        EXPECT_TRUE (near (picture.at (715.0f, p + 112.5f), palette.outline)) << "second separator";
        EXPECT_TRUE (near (picture.at (20.0f, p + 112.5f), palette.panelFill)) << "SURROUND tag over its line";
        EXPECT_TRUE (near (picture.at (90.0f, p + 112.5f), palette.outline)) << "separator beside SURROUND";
        EXPECT_TRUE (near (picture.at (300.0f, p + 214.5f), palette.outline)) << "third separator";

        if (expanded)
        {
            EXPECT_TRUE (near (picture.at (370.0f, 385.0f), palette.windowBackground)) << "gap between the panels";
            EXPECT_TRUE (near (picture.at (7.4f, 200.0f), palette.panelFill)) << "rim of the speaker-field panel";
        }
        else
        {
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
    access.toggleTheme();
    expectDecoration (access, lightPalette);
}

TEST_F (EditorFixture, DecorationFollowsTheKnobsWhenCollapsedInBothThemes)
{
    access.clickCollapse();
    expectDecoration (access, darkPalette);

    access.toggleTheme();
    expectDecoration (access, lightPalette);
}
