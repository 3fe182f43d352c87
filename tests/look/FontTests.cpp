/*
 * Checks the editor look-and-feel's fonts: each one asks for the Mulish family at an expected
 * height and style. Labels and combo boxes keep their size but take none of the style. Where
 * Mulish is installed, its faces must lay text out differently from the default sans-serif face.
 * Where a family is missing, text must still be drawn. inkedColour renders white text on black and
 * returns the pixel that differs most from black, so anything near white means glyphs were drawn.
 */
#include <gtest/gtest.h>

#include "TestCanvas.h"
#include "editor/look/VekLookAndFeel.h"

namespace
{
    // One expected font: the name labels a failing case, and height and bold are the values its
    // font must show.
    struct FontCase
    {
        const char* name;
        juce::Font font;
        float height;
        bool bold;
    };

    juce::Colour inkedColour (const juce::Font& font)
    {
        TestCanvas canvas (80, 20, juce::Colours::black, 1);
        canvas.draw ([&] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::white);
            g.setFont (font);
            // The word is drawn centred in the whole 80 by 20 canvas, so its glyphs fall inside
            // the searched rectangle.
            g.drawText ("Mulish", juce::Rectangle<float> (0.0f, 0.0f, 80.0f, 20.0f), juce::Justification::centred, false);
        });
        return canvas.mostDifferentFrom (juce::Colours::black, { 0.0f, 0.0f, 80.0f, 20.0f });
    }
}

TEST (LookFonts, EveryFontIsMulishAtItsHeightAndStyle)
{
    vek::LookAndFeel lookAndFeel;
    juce::Label label;
    label.setFont (juce::Font (15.0f));
    juce::TextButton button;
    juce::Slider slider;
    juce::ComboBox box;

    // The text button's 12.1 is 0.55 of the 22-pixel height passed in. The label case reads the
    // label's own 15-unit font.
    const FontCase cases[] {
        { "makeFont plain", vek::LookAndFeel::makeFont (9.5f, juce::Font::plain), 9.5f, false },
        { "makeFont bold", vek::LookAndFeel::makeFont (15.0f, juce::Font::bold), 15.0f, true },
        { "label", lookAndFeel.getLabelFont (label), 15.0f, false },
        { "22-high text button", lookAndFeel.getTextButtonFont (button, 22), 12.1f, true },
        { "slider pop-up", lookAndFeel.getSliderPopupFont (slider), 13.0f, true },
        { "combo box", lookAndFeel.getComboBoxFont (box), 11.0f, false },
        { "popup menu", lookAndFeel.getPopupMenuFont(), 12.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.font.getTypefaceName(), juce::String ("Mulish"));
        EXPECT_NEAR (c.font.getHeight(), c.height, 1.0e-5f);
        EXPECT_EQ (c.font.isBold(), c.bold);
        EXPECT_FALSE (c.font.isItalic());
    }
}

TEST (LookFonts, LabelFontFollowsTheLabelsHeightOnly)
{
    vek::LookAndFeel lookAndFeel;
    juce::Label label;
    // The label's serif family, bold and italic must all be dropped; only its 21-unit height
    // carries over.
    label.setFont (juce::Font ("Serif", 21.0f, juce::Font::bold | juce::Font::italic));

    const auto font = lookAndFeel.getLabelFont (label);
    EXPECT_EQ (font.getTypefaceName(), juce::String ("Mulish"));
    EXPECT_FLOAT_EQ (font.getHeight(), 21.0f);
    EXPECT_FALSE (font.isBold());
    EXPECT_FALSE (font.isItalic());
}

TEST (LookFonts, ComboBoxTextSitsLeftOfTheArrowInMulish)
{
    vek::LookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setSize (148, 20);
    juce::Label label;

    lookAndFeel.positionComboBoxText (box, label);

    // A 148-wide box puts the text at x 8, 126 wide, so it ends at 134 and leaves the last 14
    // pixels for the arrow.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (8, 0, 126, 20));
    EXPECT_EQ (label.getFont().getTypefaceName(), juce::String ("Mulish"));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 11.0f);
    EXPECT_FALSE (label.getFont().isBold());
}

TEST (LookFonts, MulishResolvesToItsOwnFacesWhenInstalled)
{
    // Skips instead of failing, because both Regular and Bold faces are needed for the checks
    // below.
    if (! juce::Font::findAllTypefaceNames().contains ("Mulish"))
        GTEST_SKIP() << "Mulish is not installed here; texts draw in the fallback face";

    const auto styles = juce::Font::findAllTypefaceStyles ("Mulish");
    EXPECT_TRUE (styles.contains ("Regular")) << styles.joinIntoString (", ");
    EXPECT_TRUE (styles.contains ("Bold")) << styles.joinIntoString (", ");

    // Laid out in Mulish rather than the fallback face, the same text takes another width.
    const juce::String text ("VEK Upmix Divergence");

    // Runs once for plain and once for bold, comparing against the default sans-serif face at the
    // same 40-unit size; equal widths would mean Mulish fell back.
    for (const auto style : { juce::Font::plain, juce::Font::bold })
    {
        const juce::Font fallback (juce::Font::getDefaultSansSerifFontName(), 40.0f, style);
        EXPECT_NE (vek::LookAndFeel::makeFont (40.0f, style).getStringWidthFloat (text),
                   fallback.getStringWidthFloat (text)) << "style " << style;
    }
}

TEST (LookFonts, TextStillDrawsWhenTheFamilyIsMissing)
{
    // The same path the product takes on a machine without Mulish: a family that nothing provides.
    EXPECT_TRUE (coloursNear (inkedColour (juce::Font ("No Such Family VEK", 14.0f, juce::Font::plain)),
                              juce::Colours::white, 40));
    // A bold font from makeFont must draw too, whether or not Mulish is present.
    EXPECT_TRUE (coloursNear (inkedColour (vek::LookAndFeel::makeFont (14.0f, juce::Font::bold)),
                              juce::Colours::white, 40));
}
