/*
 * Computes, in design units, the rectangles where the editor paints panels, separators, section
 * tags and captions. Every vertical position in the knob area derives from
 * EditorLayout::knobAreaTop, so the knob panel, section rows and separators move together between
 * the two layouts, while the speaker-field panel keeps fixed bounds.
 */
#include "editor/EditorDecoration.h"

#include "editor/EditorLayout.h"

namespace EditorDecoration
{
    namespace
    {
        constexpr int captionOffset = 20;
        constexpr int captionHeight = 10;
        constexpr int subLabelHeight = 9;
        constexpr int captionWidening = 6;
        constexpr int sectionColumnSpacing = 312;
        constexpr int sectionRowSpacing = 102;
        constexpr int separatorDrop = 6;
    }

    juce::Rectangle<int> speakerFieldPanel() noexcept
    {
        // The panel spans y 36..382 and x 6..734, which encloses the panner at y 38..380 and x
        // 8..732.
        return { panelX, 36, panelWidth, 346 };
    }

    juce::Rectangle<int> knobAreaPanel (bool expanded) noexcept
    {
        const auto p = EditorLayout::knobAreaTop (expanded);
        // The height ends 6 units above the window's bottom: expanded, with P at 388, the height
        // is designHeight minus 394.
        return { panelX, p, panelWidth, EditorLayout::designHeight (expanded) - p - 6 };
    }

    int sectionRowY (bool expanded, int row) noexcept
    {
        // Rows are 102 apart, the same spacing as the layout's knob rows. Expanded, row 1 lies at
        // 388 + 4 + 102 = 494.
        return EditorLayout::knobAreaTop (expanded) + 4 + sectionRowSpacing * row;
    }

    int sectionColumnX (int column) noexcept
    {
        // Column 1 lies at 18 + 312 = 330.
        return separatorLeft + sectionColumnSpacing * column;
    }

    juce::Rectangle<int> separatorLine (int y, int right) noexcept
    {
        if (right <= 0)
            right = separatorFullRight;

        if (right <= separatorLeft)
            return {};

        // The line is 1 unit high and sits 6 below the row's y. At full width it starts at x 18
        // and is 704 wide.
        return { separatorLeft, y + separatorDrop, right - separatorLeft, 1 };
    }

    juce::Rectangle<int> sectionTagBox (int x, int y, const juce::String& title) noexcept
    {
        // A three-character title gives a box 29 wide. The text box starts 4 in and is 25 wide, so
        // both end at the same right edge.
        return { x, y, 7 * title.length() + 8, sectionTagHeight };
    }

    juce::Rectangle<float> sectionTagTextBox (int x, int y, const juce::String& title) noexcept
    {
        return { (float) (x + 4), (float) y, (float) (7 * title.length() + 4), (float) sectionTagHeight };
    }

    juce::Rectangle<float> knobCaptionBox (juce::Rectangle<int> knob) noexcept
    {
        // The caption sits 20 above the knob and is 10 high. A knob at y 426 gives a caption at
        // 406..416.
        return { (float) (knob.getX() - captionWidening), (float) (knob.getY() - captionOffset),
                 (float) (knob.getWidth() + 2 * captionWidening), (float) captionHeight };
    }

    juce::Rectangle<float> knobSubLabelBox (juce::Rectangle<int> knob) noexcept
    {
        // The sub-label starts where the caption ends and is 9 high. For a knob at y 426 it covers
        // 416..425, one unit above the knob.
        return { (float) (knob.getX() - captionWidening), (float) (knob.getY() - captionOffset + captionHeight),
                 (float) (knob.getWidth() + 2 * captionWidening), (float) subLabelHeight };
    }

    juce::Rectangle<float> pairCaptionBox (juce::Rectangle<int> correlKnob, juce::Rectangle<int> weightKnob) noexcept
    {
        // The caption runs from the correl knob's left edge to the weight knob's right edge.
        return { (float) correlKnob.getX(), (float) (correlKnob.getY() - captionOffset),
                 (float) (weightKnob.getRight() - correlKnob.getX()), (float) captionHeight };
    }

    juce::Rectangle<float> modeLabelBox (juce::Rectangle<int> modeBox) noexcept
    {
        // The label is 9 high and starts 11 above the box, so it ends 2 units above the box.
        return { (float) modeBox.getX(), (float) (modeBox.getY() - 11), (float) modeBox.getWidth(), (float) subLabelHeight };
    }
}
