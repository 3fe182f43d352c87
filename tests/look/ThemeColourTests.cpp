/*
 * Checks the two theme palettes and how vek::LookAndFeel turns the selected palette into JUCE
 * colour ids. Each expectation comes from a table row carrying a name, which is streamed or traced
 * so a failure names its entry. A theme switch points the look-and-feel's palette at another
 * palette and then calls applyThemeColours. The ids are checked through a dark, light, dark round
 * trip, so values left over from the previous theme would show. Ids the theme does not own are
 * compared with a plain LookAndFeel_V4.
 */
#include <gtest/gtest.h>

#include "editor/look/VekLookAndFeel.h"

namespace
{
    struct PaletteCase
    {
        const char* name;
        // A reference, so each case reads the global palette object itself.
        const ThemePalette& palette;
        // ARGB values in the role order that byRole lists below.
        juce::uint32 expected[8];
    };

    struct ColourIdCase
    {
        const char* name;
        int colourId;
        juce::uint32 dark;
        juce::uint32 light;
    };

    // The palette pointer is set first because applyThemeColours writes the ids from whichever
    // palette it points at.
    void switchTheme (vek::LookAndFeel& lookAndFeel, const ThemePalette& palette)
    {
        lookAndFeel.palette = &palette;
        lookAndFeel.applyThemeColours();
    }
}

TEST (ThemePalette, HoldsItsEightColoursInRoleOrder)
{
    const PaletteCase cases[] {
        { "dark", darkPalette, { 0xff0e0f13, 0xff121319, 0xff2e3240, 0xffe8e8f0, 0xff7c808e, 0xff0b0c10, 0xff0004fb, 0xff00e676 } },
        { "light", lightPalette, { 0xffc6c8d0, 0xffd9dae2, 0xffa0a3ae, 0xff101116, 0xff52555f, 0xffb8bac3, 0xffff9d00, 0xff3a48ff } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& p = c.palette;
        const juce::Colour byRole[] { p.windowBackground, p.panelFill, p.outline, p.text,
                                      p.dimText, p.headerBar, p.accent, p.secondAccent };

        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ (byRole[i].getARGB(), c.expected[i]) << "entry " << i;
    }

    // accentColour is fixed at the dark accent. The light palette's own accent differs, yet its
    // track and tick ids in the next test still expect 0xff0004fb.
    EXPECT_EQ (accentColour.getARGB(), 0xff0004fbu);
    EXPECT_EQ (accentColour, darkPalette.accent);
}

TEST (ThemeColours, EachThemeWritesItsElevenColourIds)
{
    // Three ids are transparent in both themes, and track and tick use the fixed accent in both.
    // Only the remaining ids follow the palette.
    const ColourIdCase cases[] {
        { "window background", juce::ResizableWindow::backgroundColourId, 0xff0e0f13, 0xffc6c8d0 },
        { "label text", juce::Label::textColourId, 0xffe8e8f0, 0xff101116 },
        { "label background", juce::Label::backgroundColourId, 0x00000000, 0x00000000 },
        { "slider text box text", juce::Slider::textBoxTextColourId, 0xffe8e8f0, 0xff101116 },
        { "slider text box background", juce::Slider::textBoxBackgroundColourId, 0x00000000, 0x00000000 },
        { "slider text box outline", juce::Slider::textBoxOutlineColourId, 0x00000000, 0x00000000 },
        { "slider track", juce::Slider::trackColourId, 0xff0004fb, 0xff0004fb },
        { "slider background", juce::Slider::backgroundColourId, 0xff121319, 0xffd9dae2 },
        { "toggle text", juce::ToggleButton::textColourId, 0xffe8e8f0, 0xff101116 },
        { "toggle tick", juce::ToggleButton::tickColourId, 0xff0004fb, 0xff0004fb },
        { "toggle disabled tick", juce::ToggleButton::tickDisabledColourId, 0xff2e3240, 0xffa0a3ae },
    };

    vek::LookAndFeel lookAndFeel;
    // A fresh look-and-feel starts on the dark palette with its ids already written, before any
    // switch.
    EXPECT_EQ (lookAndFeel.palette, &darkPalette);

    for (const auto& c : cases)
        EXPECT_EQ (lookAndFeel.findColour (c.colourId).getARGB(), c.dark) << "dark " << c.name;

    switchTheme (lookAndFeel, lightPalette);

    for (const auto& c : cases)
        EXPECT_EQ (lookAndFeel.findColour (c.colourId).getARGB(), c.light) << "light " << c.name;

    // Switching back proves the ids are rewritten from the palette rather than kept at their light
    // values.
    switchTheme (lookAndFeel, darkPalette);

    for (const auto& c : cases)
        EXPECT_EQ (lookAndFeel.findColour (c.colourId).getARGB(), c.dark) << "dark again " << c.name;
}

TEST (ThemeColours, OtherColourIdsKeepJuceDefaultDarkSchemeInBothThemes)
{
    const std::pair<const char*, int> untouched[] {
        { "popup menu background", juce::PopupMenu::backgroundColourId },
        { "popup menu highlight", juce::PopupMenu::highlightedBackgroundColourId },
        { "text button", juce::TextButton::buttonColourId },
        { "text button text", juce::TextButton::textColourOffId },
        { "combo box background", juce::ComboBox::backgroundColourId },
        { "combo box outline", juce::ComboBox::outlineColourId },
        { "rotary fill", juce::Slider::rotarySliderFillColourId },
        { "thumb", juce::Slider::thumbColourId },
    };

    // Reference values for the untouched ids come from a default LookAndFeel_V4.
    juce::LookAndFeel_V4 juceDefault;
    vek::LookAndFeel lookAndFeel;

    // Light is applied first, so the dark pass checks the untouched ids after a switch back as
    // well.
    for (const auto* palette : { &lightPalette, &darkPalette })
    {
        switchTheme (lookAndFeel, *palette);

        for (const auto& [name, colourId] : untouched)
            EXPECT_EQ (lookAndFeel.findColour (colourId), juceDefault.findColour (colourId))
                << name << (palette == &darkPalette ? " (dark)" : " (light)");
    }
}
