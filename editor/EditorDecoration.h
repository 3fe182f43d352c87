#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the editor paints its own decoration (panels, separators, section tags, captions), in
    design units. Captions and sub-labels hang from the bounds of the knobs they name, so they
    follow the knob area when the speaker field collapses.
*/
namespace EditorDecoration
{
    constexpr int headerHeight = 32;
    constexpr int panelX = 6;
    constexpr int panelWidth = 728;
    constexpr float panelCorner = 12.0f;
    constexpr int separatorLeft = 18;
    constexpr int separatorFullRight = 722;
    constexpr int sectionTagHeight = 13;

    const juce::Rectangle<float> titleBox { 16.0f, 0.0f, 110.0f, 32.0f };

    /** The panel behind the speaker field; painted only while the field is shown. */
    juce::Rectangle<int> speakerFieldPanel() noexcept;

    /** The panel behind the knob area, from P down to 6 units above the window's bottom. */
    juce::Rectangle<int> knobAreaPanel (bool expanded) noexcept;

    /** y of the three section rows (0..2) below P; their separators lie 6 units lower. */
    int sectionRowY (bool expanded, int row) noexcept;

    /** x of a section tag in column 0 (left) or 1 (right). */
    int sectionColumnX (int column) noexcept;

    /** The line of a separator drawn for section row y; a right end of 0 or less is the full width.
        Empty when the right end does not lie past the left end.
    */
    juce::Rectangle<int> separatorLine (int y, int right) noexcept;

    /** A section tag's filled box at (x, y): 7 units per character plus 8. */
    juce::Rectangle<int> sectionTagBox (int x, int y, const juce::String& title) noexcept;
    juce::Rectangle<float> sectionTagTextBox (int x, int y, const juce::String& title) noexcept;

    /** Caption and sub-label boxes of a single knob: 6 units wider than the knob on each side. */
    juce::Rectangle<float> knobCaptionBox (juce::Rectangle<int> knob) noexcept;
    juce::Rectangle<float> knobSubLabelBox (juce::Rectangle<int> knob) noexcept;

    /** One caption spanning both knobs of a pair, without the single knob's widening. */
    juce::Rectangle<float> pairCaptionBox (juce::Rectangle<int> correlKnob, juce::Rectangle<int> weightKnob) noexcept;

    /** The "MODE" label above the LFE mode box. */
    juce::Rectangle<float> modeLabelBox (juce::Rectangle<int> modeBox) noexcept;
}
