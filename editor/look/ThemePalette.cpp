/*
 * The palettes are filled by position, so each colour takes the role of the ThemePalette member at
 * the same place; reordering a list or the struct's members swaps roles without a compile error.
 */
#include "editor/look/ThemePalette.h"

const ThemePalette darkPalette {
    juce::Colour (0xff0e0f13),
    juce::Colour (0xff121319),
    juce::Colour (0xff2e3240),
    juce::Colour (0xffe8e8f0),
    juce::Colour (0xff7c808e),
    juce::Colour (0xff0b0c10),
    juce::Colour (0xff0004fb),
    juce::Colour (0xff00e676)
};

const ThemePalette lightPalette {
    juce::Colour (0xffc6c8d0),
    juce::Colour (0xffd9dae2),
    juce::Colour (0xffa0a3ae),
    juce::Colour (0xff101116),
    juce::Colour (0xff52555f),
    juce::Colour (0xffb8bac3),
    juce::Colour (0xffff9d00),
    juce::Colour (0xff3a48ff)
};

const juce::Colour accentColour (0xff0004fb);
