/*
 * Places every child of the editor in design units for the expanded or collapsed layout. The
 * header controls and the panner keep fixed bounds. Everything in the knob area hangs from
 * knobAreaTop, which rises by collapseShift when collapsed, and knobs are centred in grid columns
 * through gridColumnX. windowBounds scales the design size by designScale and rounds it to whole
 * pixels.
 */
#include "editor/EditorLayout.h"

namespace EditorLayout
{
    int designHeight (bool expanded) noexcept
    {
        return expanded ? expandedDesignHeight : collapsedDesignHeight;
    }

    juce::Rectangle<int> windowBounds (bool expanded) noexcept
    {
        // Both sides are rounded to the nearest pixel, and the rectangle sits at the origin.
        return { juce::roundToInt ((float) designWidth * designScale),
                 juce::roundToInt ((float) designHeight (expanded) * designScale) };
    }

    int knobAreaTop (bool expanded) noexcept
    {
        return expanded ? 388 : 388 - collapseShift;
    }

    int gridColumnX (int column) noexcept
    {
        // The knob is centred in its column by half the column's width left over beyond knobSize.
        return gridLeft + gridColumnWidth * column + (gridColumnWidth - knobSize) / 2;
    }

    juce::Rectangle<int> placeInGrid (int column, int y) noexcept
    {
        return { gridColumnX (column), y, knobSize, knobSize };
    }

    ChildBounds childBounds (bool expanded) noexcept
    {
        const auto p = knobAreaTop (expanded);
        // The three rows are 102 units apart, the same as EditorDecoration's section row spacing.
        const auto firstRow = p + 38;
        const auto secondRow = p + 140;
        const auto thirdRow = p + 242;

        ChildBounds b;

        // The header row and the speaker field keep their places when the field collapses.
        b.presetBox = { 120, 5, 130, 22 };
        b.saveButton = { 254, 5, 50, 22 };
        b.deleteButton = { 308, 5, 58, 22 };
        b.themeButton = { 620, 5, 48, 22 };
        b.settingsButton = { 702, 5, 28, 22 };
        b.panner = { 8, 38, 724, 342 };

        b.collapseButton = { 704, p + 8, 22, 22 };

        b.spreadKnob = placeInGrid (0, firstRow);
        b.tiltKnob = placeInGrid (1, firstRow);
        // The 56-wide toggle is centred in column 2, like a knob there.
        b.keepLRToggle = { gridColumnX (2) + (knobSize - 56) / 2, p + 52, 56, 24 };
        b.heightKnob = placeInGrid (3, firstRow);
        b.lrCorrel = placeInGrid (4, firstRow);
        b.lrWeight = placeInGrid (5, firstRow);
        b.centreWeightKnob = placeInGrid (6, firstRow);

        b.lsRsCorrel = placeInGrid (0, secondRow);
        b.lsRsWeight = placeInGrid (1, secondRow);
        b.lrsRrsCorrel = placeInGrid (2, secondRow);
        b.lrsRrsWeight = placeInGrid (3, secondRow);
        b.ambianceKnob = placeInGrid (4, secondRow);
        b.ltfRtfCorrel = placeInGrid (5, secondRow);
        b.ltfRtfWeight = placeInGrid (6, secondRow);
        b.ltbRtbCorrel = placeInGrid (7, secondRow);
        b.ltbRtbWeight = placeInGrid (8, secondRow);

        b.lfeFreqKnob = placeInGrid (0, thirdRow);
        b.lfeGainKnob = placeInGrid (1, thirdRow);
        // The mode box is aligned with column 2's knob x, but at 148 wide it extends past that
        // column.
        b.lfeModeBox = { gridColumnX (2), p + 258, 148, 20 };

        return b;
    }
}
