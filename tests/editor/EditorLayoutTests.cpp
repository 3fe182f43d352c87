/*
 * Pins the editor's geometry to exact numbers. EditorLayout gives the window size and every
 * child's rectangle in design units, expanded and collapsed. EditorDecoration derives panels,
 * separators, section tags, captions and labels from those rectangles, so several tests pass
 * childBounds results straight into decoration calls. A table of expected rectangles drives the
 * child checks. Collapsing keeps each child's x, width and height and changes only its top.
 */
#include <gtest/gtest.h>

#include "editor/EditorDecoration.h"
#include "editor/EditorLayout.h"

namespace
{
    using Rect = juce::Rectangle<int>;
    using RectF = juce::Rectangle<float>;

    // Each row's pointer-to-member picks the same field out of any ChildBounds, so one loop checks
    // both states. Collapsing lifts the knob area by 352 units (collapseButton 396 to 44,
    // spreadKnob 426 to 74), while the header row keeps its tops.
    struct NamedBounds
    {
        const char* name;
        Rect EditorLayout::ChildBounds::* member;
        Rect expanded;
        int collapsedY;
    };

    // Every child's place in design units, expanded, and its top when the speaker field is collapsed.
    const NamedBounds childTable[] = {
        { "presetBox", &EditorLayout::ChildBounds::presetBox, { 120, 5, 130, 22 }, 5 },
        { "saveButton", &EditorLayout::ChildBounds::saveButton, { 254, 5, 50, 22 }, 5 },
        { "deleteButton", &EditorLayout::ChildBounds::deleteButton, { 308, 5, 58, 22 }, 5 },
        { "themeButton", &EditorLayout::ChildBounds::themeButton, { 620, 5, 48, 22 }, 5 },
        { "settingsButton", &EditorLayout::ChildBounds::settingsButton, { 702, 5, 28, 22 }, 5 },
        { "panner", &EditorLayout::ChildBounds::panner, { 8, 38, 724, 342 }, 38 },
        { "collapseButton", &EditorLayout::ChildBounds::collapseButton, { 704, 396, 22, 22 }, 44 },
        { "spreadKnob", &EditorLayout::ChildBounds::spreadKnob, { 22, 426, 66, 66 }, 74 },
        { "tiltKnob", &EditorLayout::ChildBounds::tiltKnob, { 100, 426, 66, 66 }, 74 },
        { "keepLRToggle", &EditorLayout::ChildBounds::keepLRToggle, { 183, 440, 56, 24 }, 88 },
        { "heightKnob", &EditorLayout::ChildBounds::heightKnob, { 256, 426, 66, 66 }, 74 },
        { "lrKnobs.correl", &EditorLayout::ChildBounds::lrCorrel, { 334, 426, 66, 66 }, 74 },
        { "lrKnobs.weight", &EditorLayout::ChildBounds::lrWeight, { 412, 426, 66, 66 }, 74 },
        { "centreWeightKnob", &EditorLayout::ChildBounds::centreWeightKnob, { 490, 426, 66, 66 }, 74 },
        { "lsRsKnobs.correl", &EditorLayout::ChildBounds::lsRsCorrel, { 22, 528, 66, 66 }, 176 },
        { "lsRsKnobs.weight", &EditorLayout::ChildBounds::lsRsWeight, { 100, 528, 66, 66 }, 176 },
        { "lrsRrsKnobs.correl", &EditorLayout::ChildBounds::lrsRrsCorrel, { 178, 528, 66, 66 }, 176 },
        { "lrsRrsKnobs.weight", &EditorLayout::ChildBounds::lrsRrsWeight, { 256, 528, 66, 66 }, 176 },
        { "ambianceKnob", &EditorLayout::ChildBounds::ambianceKnob, { 334, 528, 66, 66 }, 176 },
        { "ltfRtfKnobs.correl", &EditorLayout::ChildBounds::ltfRtfCorrel, { 412, 528, 66, 66 }, 176 },
        { "ltfRtfKnobs.weight", &EditorLayout::ChildBounds::ltfRtfWeight, { 490, 528, 66, 66 }, 176 },
        { "ltbRtbKnobs.correl", &EditorLayout::ChildBounds::ltbRtbCorrel, { 568, 528, 66, 66 }, 176 },
        { "ltbRtbKnobs.weight", &EditorLayout::ChildBounds::ltbRtbWeight, { 646, 528, 66, 66 }, 176 },
        { "lfeFreqKnob", &EditorLayout::ChildBounds::lfeFreqKnob, { 22, 630, 66, 66 }, 278 },
        { "lfeGainKnob", &EditorLayout::ChildBounds::lfeGainKnob, { 100, 630, 66, 66 }, 278 },
        { "lfeModeBox", &EditorLayout::ChildBounds::lfeModeBox, { 178, 646, 148, 20 }, 294 },
    };
}

TEST (EditorLayout, WindowIsTheDesignSpaceAtNineTenths)
{
    // 666 pixels is 740 design units at 0.9. The collapsed window is 316 pixels shorter, which is
    // the 352-unit lift times 0.9 (316.8) after rounding.
    EXPECT_EQ (EditorLayout::windowBounds (true), Rect (0, 0, 666, 635));
    EXPECT_EQ (EditorLayout::windowBounds (false), Rect (0, 0, 666, 319));
}

TEST (EditorLayout, EveryChildHasItsPlaceInBothStates)
{
    const auto expanded = EditorLayout::childBounds (true);
    const auto collapsed = EditorLayout::childBounds (false);

    for (const auto& row : childTable)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (expanded.*row.member, row.expanded);
        // The collapsed expectation is the expanded rectangle with only y replaced, so any change
        // to a child's x or size must hold in both states.
        EXPECT_EQ (collapsed.*row.member, row.expanded.withY (row.collapsedY));
    }
}

TEST (EditorLayout, KnobAreaFitsInsideTheWindowInBothStates)
{
    for (const auto isExpanded : { true, false })
    {
        const auto b = EditorLayout::childBounds (isExpanded);
        const Rect design (0, 0, EditorLayout::designWidth, EditorLayout::designHeight (isExpanded));

        for (const auto& row : childTable)
        {
            // Collapsed, the panner keeps its expanded rectangle (38 + 342 = 380), which reaches
            // past the shorter design height, so it is left out.
            if (! isExpanded && juce::String (row.name) == "panner")
                continue; // hidden while collapsed

            SCOPED_TRACE (row.name);
            EXPECT_TRUE (design.contains (b.*row.member));
        }
    }
}

TEST (EditorDecoration, PanelsHugTheFieldAndTheKnobArea)
{
    // The speaker-field panel is the panner grown by 2 on every side. Collapsed, the knob-area
    // panel takes that panel's top of 36, the same 352-unit lift as the knobs.
    EXPECT_EQ (EditorDecoration::speakerFieldPanel(), Rect (6, 36, 728, 346));
    EXPECT_EQ (EditorDecoration::knobAreaPanel (true), Rect (6, 388, 728, 312));
    EXPECT_EQ (EditorDecoration::knobAreaPanel (false), Rect (6, 36, 728, 312));

    // The 2-unit rim round the speaker field.
    EXPECT_EQ (EditorDecoration::speakerFieldPanel().reduced (2), EditorLayout::childBounds (true).panner);
}

TEST (EditorDecoration, SeparatorsAndSectionTags)
{
    // A separator sits 6 below its row top, 1 unit high, from x 18 to the given end: 696 gives
    // width 678, 8 short of the collapse button at 704. An end of zero or below runs to 722, and
    // an end of 18 leaves nothing.
    EXPECT_EQ (EditorDecoration::separatorLine (392, 696), Rect (18, 398, 678, 1));
    EXPECT_EQ (EditorDecoration::separatorLine (494, 0), Rect (18, 500, 704, 1));
    EXPECT_EQ (EditorDecoration::separatorLine (494, -5), Rect (18, 500, 704, 1));
    EXPECT_TRUE (EditorDecoration::separatorLine (494, 18).isEmpty());

    // Rows start 4 below the knob-area top and lie 102 apart: 388 + 4 = 392, then 494. Collapsed
    // row 2 is 36 + 4 + 2 × 102 = 244.
    EXPECT_EQ (EditorDecoration::sectionRowY (true, 0), 392);
    EXPECT_EQ (EditorDecoration::sectionRowY (true, 1), 494);
    EXPECT_EQ (EditorDecoration::sectionRowY (false, 2), 244);
    EXPECT_EQ (EditorDecoration::sectionColumnX (0), 18);
    EXPECT_EQ (EditorDecoration::sectionColumnX (1), 330);

    const std::pair<const char*, int> tagWidths[] = { { "Global", 50 }, { "Front", 43 }, { "Surround", 64 },
                                                      { "Height", 50 }, { "LFE", 29 } };

    for (const auto& [title, width] : tagWidths)
    {
        SCOPED_TRACE (title);
        // Tags are 13 high, and each title has its own width. The text box is the tag box less 4
        // units on the left, so text starts at 22.
        EXPECT_EQ (EditorDecoration::sectionTagBox (18, 392, title), Rect (18, 392, width, 13));
        EXPECT_EQ (EditorDecoration::sectionTagTextBox (18, 392, title), RectF (22.0f, 392.0f, (float) width - 4.0f, 13.0f));
    }
}

TEST (EditorDecoration, CaptionsAndSubLabelsSitAboveTheirKnobs)
{
    const auto b = EditorLayout::childBounds (true);

    struct CaptionRow
    {
        const char* widget;
        Rect knob;
        RectF caption;
        RectF subLabel;
    };

    // A caption overhangs its knob by 6 on each side (78 for 66) and sits 20 above it, 10 high.
    // The sub-label fills the 9 rows below, ending 1 above the knob. For example, spreadKnob at
    // (22, 426) gives the caption (16, 406) and the sub-label (16, 416).
    const CaptionRow singles[] = {
        { "spreadKnob", b.spreadKnob, { 16, 406, 78, 10 }, { 16, 416, 78, 9 } },
        { "tiltKnob", b.tiltKnob, { 94, 406, 78, 10 }, { 94, 416, 78, 9 } },
        { "heightKnob", b.heightKnob, { 250, 406, 78, 10 }, { 250, 416, 78, 9 } },
        { "centreWeightKnob", b.centreWeightKnob, { 484, 406, 78, 10 }, { 484, 416, 78, 9 } },
        { "ambianceKnob", b.ambianceKnob, { 328, 508, 78, 10 }, { 328, 518, 78, 9 } },
        { "lfeFreqKnob", b.lfeFreqKnob, { 16, 610, 78, 10 }, { 16, 620, 78, 9 } },
        { "lfeGainKnob", b.lfeGainKnob, { 94, 610, 78, 10 }, { 94, 620, 78, 9 } },
    };

    for (const auto& row : singles)
    {
        SCOPED_TRACE (row.widget);
        EXPECT_EQ (EditorDecoration::knobCaptionBox (row.knob), row.caption);
        EXPECT_EQ (EditorDecoration::knobSubLabelBox (row.knob), row.subLabel);
    }

    // A pair caption has no overhang and runs from the correl knob's left to the weight knob's
    // right: 334 to 478 for L/R.
    EXPECT_EQ (EditorDecoration::pairCaptionBox (b.lrCorrel, b.lrWeight), RectF (334, 406, 144, 10));
    EXPECT_EQ (EditorDecoration::pairCaptionBox (b.lsRsCorrel, b.lsRsWeight), RectF (22, 508, 144, 10));
    EXPECT_EQ (EditorDecoration::pairCaptionBox (b.lrsRrsCorrel, b.lrsRrsWeight), RectF (178, 508, 144, 10));
    EXPECT_EQ (EditorDecoration::pairCaptionBox (b.ltfRtfCorrel, b.ltfRtfWeight), RectF (412, 508, 144, 10));
    EXPECT_EQ (EditorDecoration::pairCaptionBox (b.ltbRtbCorrel, b.ltbRtbWeight), RectF (568, 508, 144, 10));
    EXPECT_EQ (EditorDecoration::knobSubLabelBox (b.ltbRtbWeight), RectF (640, 518, 78, 9));
    // The mode label keeps the box's x and width, 9 high, with its top 11 above the box: 646 - 11
    // = 635.
    EXPECT_EQ (EditorDecoration::modeLabelBox (b.lfeModeBox), RectF (178, 635, 148, 9));

    // Collapsed, the whole knob area's decoration moves up with the knobs.
    const auto c = EditorLayout::childBounds (false);
    // Collapsed, spreadKnob's top is 74, so its caption sits at 54. lfeModeBox at 294 puts its
    // label at 283.
    EXPECT_EQ (EditorDecoration::knobCaptionBox (c.spreadKnob), RectF (16, 54, 78, 10));
    EXPECT_EQ (EditorDecoration::modeLabelBox (c.lfeModeBox), RectF (178, 283, 148, 9));
}
