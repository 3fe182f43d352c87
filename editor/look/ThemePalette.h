#pragma once

#include <juce_graphics/juce_graphics.h>

/** The eight colours of one editor theme, by role. */
struct ThemePalette
{
    juce::Colour windowBackground;
    juce::Colour panelFill;      // panels and controls: buttons, boxes, slider track, menus, knob body
    juce::Colour outline;        // outlines, tracks, separators, the knobs' background arc
    juce::Colour text;
    juce::Colour dimText;        // secondary and inactive text, the combo-box arrow
    juce::Colour headerBar;
    juce::Colour accent;         // kept with the record; the controls draw accentColour instead
    juce::Colour secondAccent;
};

extern const ThemePalette darkPalette;
extern const ThemePalette lightPalette;

/** The accent of every control in both themes: the dark theme's blue, so a light editor keeps it. */
extern const juce::Colour accentColour;
