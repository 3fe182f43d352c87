#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's fixed layout. Everything is placed in design units and drawn at designScale, so
    one table serves the children's bounds, the painted decoration and the window size.
*/
namespace EditorLayout
{
    constexpr float designScale = 0.9f;
    constexpr int designWidth = 740;
    constexpr int expandedDesignHeight = 706;
    constexpr int collapsedDesignHeight = 354;

    /** How far the knob area moves up when the speaker field is collapsed. */
    constexpr int collapseShift = 352;

    constexpr int knobSize = 66;
    constexpr int gridLeft = 16;
    constexpr int gridColumnWidth = 78;

    int designHeight (bool expanded) noexcept;

    /** The window in pixels: the design size at designScale, rounded to whole pixels. */
    juce::Rectangle<int> windowBounds (bool expanded) noexcept;

    /** Top edge P of the knob-area panel; the whole knob area hangs from it. */
    int knobAreaTop (bool expanded) noexcept;

    /** x of a knob centred in grid column `column`. */
    int gridColumnX (int column) noexcept;

    /** A knob in grid column `column` with its top at `y`. */
    juce::Rectangle<int> placeInGrid (int column, int y) noexcept;

    /** The bounds of every child of the editor, in design units. */
    struct ChildBounds
    {
        juce::Rectangle<int> presetBox, saveButton, deleteButton, themeButton, settingsButton;
        juce::Rectangle<int> panner, collapseButton;
        juce::Rectangle<int> spreadKnob, tiltKnob, keepLRToggle, heightKnob;
        juce::Rectangle<int> lrCorrel, lrWeight, centreWeightKnob;
        juce::Rectangle<int> lsRsCorrel, lsRsWeight, lrsRrsCorrel, lrsRrsWeight, ambianceKnob;
        juce::Rectangle<int> ltfRtfCorrel, ltfRtfWeight, ltbRtbCorrel, ltbRtbWeight;
        juce::Rectangle<int> lfeFreqKnob, lfeGainKnob, lfeModeBox;
    };

    ChildBounds childBounds (bool expanded) noexcept;
}
